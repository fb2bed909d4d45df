#!/usr/bin/env python3
"""Writes first_service.jsonl beside it: an input script that plays the restaurant's first
minutes from a fresh save, as a person would, through taps, stick drags and the fish aid (the
secondary button).

    kaiyo --headless --data-dir /tmp/fresh --script scripts/service/first_service.jsonl \
          --seconds 420 --summary summary.json

The cook collects the first cash pile, builds the first kitchen and table, cooks the tuna of
the fish aid and serves the customers who come; with their money it builds the second table
and the waiter's station, and the hired waiter carries dishes on its own from then on.

The script is open loop: every drag lasts as long as the walk takes at full stick, and the cook
walks against the left wall and the first kitchen's counter on each round, so small errors never
add up. Screen points are in the 1080 x 1920 reference frame.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from floor_script import STICK, FloorScript  # noqa: E402

MENU_ENTRY = (414, 1020)  # the add button of the menu's first entry
WALL_X = -10.55         # the cook against the left wall
COUNTER_Z = 3.15        # the cook against the first kitchen's counter
KITCHEN = (-4.0, 2.65)  # in the first kitchen's zone, clear of the counter
LANE_Z = 0.8            # in front of the kitchens, clear of their zones and sites
DROP_ROW_Z = -3.05      # the front tables' drop zones


class Script(FloorScript):
    def fish_aid(self, clicks):
        for _ in range(clicks):
            self.event(self.t, pointer="down", x=100, y=300, button=1)
            self.event(self.t + 0.04, pointer="up", button=1)
            self.t += 0.08

    def at_kitchen(self, wait):
        # A free kitchen shows its menu, on arrival or once its last dish is taken: cook what
        # is in stock. With the menu closed the taps are short presses of the stick.
        self.wait(0.6)
        self.tap(*MENU_ENTRY)
        self.wait(wait)
        self.tap(*MENU_ENTRY)
        self.wait(0.5)

    def anchor(self):
        """Against the left wall, then the kitchen's counter: the cook is where we think."""
        self.walk((-12.0, self.pos[1]))
        self.pos = [WALL_X, self.pos[1]]
        self.walk((WALL_X, LANE_Z), (-4.0, LANE_Z), (-4.0, 4.2))
        self.pos = [-4.0, COUNTER_Z]
        self.walk(KITCHEN)
        self.at_kitchen(0.0)

    def serve_table_1(self):
        self.walk((-4.0, LANE_Z), (-1.6, LANE_Z), (-1.6, DROP_ROW_Z), (-2.65, DROP_ROW_Z))
        self.wait(1.0)
        self.walk((-4.35, DROP_ROW_Z))
        self.wait(1.5)

    def serve_table_2(self):
        self.walk((2.65, DROP_ROW_Z))
        self.wait(1.0)
        self.walk((4.35, DROP_ROW_Z))
        self.wait(1.5)


def main():
    s = Script()
    s.t = 3.0
    s.tap()
    s.wait(0.9)
    s.tap()                          # the first press opens the restaurant
    s.wait(0.5)
    s.walk((1.2, -3.0))              # the first cash pile
    s.wait(0.5)
    s.walk((-4.0, 3.0))              # the first kitchen's site
    s.wait(6.0)                      # five notes; the camera shows the table's site
    s.walk((-3.5, -2.3))             # the first table's site
    s.wait(7.0)                      # built; the camera shows the upgrade site
    s.fish_aid(40)                   # 40 tuna and 40 tang
    s.walk((-1.6, -2.9), (-1.6, LANE_Z))
    s.anchor()                       # the menu opens; cook the tuna
    s.wait(9.0)                      # the fish go in; the camera shows the first customer
    s.walk((-4.0, LANE_Z))           # off the kitchen's zone and on again: the dishes come
    s.wait(3.0)
    s.walk(KITCHEN)
    for _ in range(6):
        s.at_kitchen(3.0)
        s.serve_table_1()
        s.anchor()
    s.walk((3.5, -2.3))              # stand on the second table's site until it is built
    s.wait(9.0)
    s.anchor()
    for _ in range(6):
        s.at_kitchen(3.0)
        s.serve_table_1()
        s.serve_table_2()
        s.anchor()
    s.walk((-4.0, LANE_Z), (9.0, LANE_Z), (9.0, 1.3))  # the waiter's station
    s.wait(12.0)
    s.walk((9.0, LANE_Z))
    s.anchor()
    for _ in range(4):
        s.at_kitchen(3.0)
        s.serve_table_1()
        s.serve_table_2()
        s.anchor()
    s.wait(2.0)
    here = os.path.dirname(os.path.abspath(__file__))
    s.save(os.path.join(here, "first_service.jsonl"))


if __name__ == "__main__":
    main()
