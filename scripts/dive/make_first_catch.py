#!/usr/bin/env python3
"""Writes first_catch.jsonl beside it: an input script that plays one dive from the saved
restaurant in saved_restaurant/ (the first kitchen and table built, no fish in stock), as a
person would, through taps and stick drags only.

    cp -r scripts/dive/saved_restaurant /tmp/dive
    kaiyo --headless --data-dir /tmp/dive --script scripts/dive/first_catch.jsonl \
          --seconds 75 --summary summary.json

The cook walks to the jetty and stands in the sail zone; the boat takes him out. On the boat he
buys nothing and dives. In the water he swims down to the tangs, holds the touch while steering
at them so the aim finds one, lets go to throw, and the harpoon holds the fish until it dies and
brings it into the bag; he catches a few more the same way, then waits until the oxygen runs
out and the diver surfaces. From the dive log he goes back; the boat brings him to the jetty,
the catch is in the stock, and at the first kitchen he orders the caught tangs cooked.

Screen points are in the 1080 x 1920 reference frame; the script is open loop.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from floor_script import STICK, FloorScript  # noqa: E402

DIVE_BUTTON = (540, 1750)
BACK_BUTTON = (540, 1660)
MENU_ENTRY = (414, 1020)  # the add button of the menu's first entry
SAIL_ZONE = (9.3, -13.6)
LANDING = (9.0, -11.0)  # where the boat puts the cook back on the jetty
LANE_Z = 0.8            # in front of the kitchens, clear of their zones and sites
KITCHEN = (-4.0, 2.65)  # in the first kitchen's zone
# Stick directions of the throws: the first flock of tangs swims to the diver's left.
AIMS = [(-0.35, -0.1), (-0.35, 0.0), (-0.3, -0.15), (0.35, -0.1), (-0.35, 0.05)]
OXYGEN_LEFT = 14.0


class Script(FloorScript):
    def swim(self, dx, dy, seconds, release=True):
        """Holds the touch and steers the diver: (dx, dy) on the stick, y up the screen."""
        self.event(self.t, pointer="down", x=STICK[0], y=STICK[1] - 300)
        self.event(self.t + 0.03, pointer="move", x=round(STICK[0] + 150 * dx, 1),
                   y=round(STICK[1] - 300 - 150 * dy, 1))
        self.t += 0.03 + seconds
        if release:
            self.event(self.t, pointer="up")
            self.t += 0.05


def main():
    s = Script()
    s.t = 3.5
    s.tap()                          # open the restaurant
    s.wait(0.5)
    s.walk((SAIL_ZONE[0], s.pos[1]), SAIL_ZONE)
    s.wait(9.0)                      # the gauge fills, the boat sails out, the upgrade screen
    s.tap(*DIVE_BUTTON)              # buy nothing: dive
    s.wait(4.5)                      # the jump; fishing starts
    s.swim(0.0, -1.0, 0.6)           # down to the first tangs
    # Steer gently at the flock with the touch held, so the aim sweeps it; let go to throw,
    # and the harpoon flies out, holds until the fish dies and comes back with it.
    for dx, dy in AIMS:
        s.swim(dx, dy, 0.8)
        s.wait(1.5)
    s.wait(OXYGEN_LEFT)              # the cylinder runs out; the diver surfaces
    s.tap(*BACK_BUTTON)              # from the dive log back to the restaurant
    s.wait(8.0)                      # the boat brings the cook to the jetty
    s.pos = list(LANDING)
    s.walk((LANDING[0], LANE_Z), (KITCHEN[0], LANE_Z), KITCHEN)
    s.wait(0.8)                      # the kitchen's menu: the caught fish come first
    s.tap(*MENU_ENTRY)               # cook them
    s.wait(6.0)                      # the cook hands them over and the kitchen cooks
    here = os.path.dirname(os.path.abspath(__file__))
    s.save(os.path.join(here, "first_catch.jsonl"))


if __name__ == "__main__":
    main()
