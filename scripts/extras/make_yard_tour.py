#!/usr/bin/env python3
"""Writes yard_tour.jsonl: a walk through every station of the extras yard, by input alone.

The yard's camera circles the player at a steady rate, and the stick walks relative to the
view, so each drag is aimed with the camera's heading at that moment; taps on the ground are
placed by projecting world points through the same camera. Run it again after changing the
yard's layout:  python3 scripts/extras/make_yard_tour.py
"""
import json
import math
import os

# The yard's camera (game/content/extras_scene.cpp) and the stick (engine/ui/joystick.h).
ORBIT_START_YAW = 180.0
ORBIT_RATE = 6.0  # degrees per second
ORBIT_PITCH = -55.0
ORBIT_DISTANCE = 17.0
FIELD_OF_VIEW = 50.0
SCREEN_W, SCREEN_H = 1080.0, 1920.0
STICK_RANGE = 140.0
STICK_ORIGIN = (540.0, 1150.0)
WALK_SPEED = 4.0  # metres per second at full stick
STEP = 0.1  # seconds between stick updates

# Panel buttons: the panel's bottom row (the panel stands 40 px up, its buttons 30 px up in it).
BUTTON_Y = 1920.0 - 40.0 - 30.0 - 65.0


def button_x(index, count):
    gap = 20.0
    width = min(230.0, (980.0 - (count - 1) * gap) / count)
    span = count * width + (count - 1) * gap
    return 540.0 - span / 2.0 + width / 2.0 + index * (width + gap)


class Tour:
    def __init__(self):
        self.t = 1.0
        self.pos = [0.0, 0.0]  # the player on the ground (x, z)
        self.lines = []

    def yaw(self, t):
        return math.radians(ORBIT_START_YAW + ORBIT_RATE * t + 180.0)

    def emit(self, **event):
        event = {"t": round(self.t, 3), **event}
        self.lines.append(json.dumps(event))

    def wait(self, seconds):
        self.t += seconds

    def walk_to(self, x, z):
        """Holds the stick towards (x, z), re-aimed as the camera turns, until it is reached."""
        self.emit(pointer="down", x=STICK_ORIGIN[0], y=STICK_ORIGIN[1])
        self.t += 0.05
        while True:
            dx, dz = x - self.pos[0], z - self.pos[1]
            dist = math.hypot(dx, dz)
            if dist < 0.05:
                break
            step = min(STEP, dist / WALK_SPEED)
            yaw = self.yaw(self.t)
            fwd = (math.sin(yaw), math.cos(yaw))
            right = (fwd[1], -fwd[0])
            wx, wz = dx / dist, dz / dist
            v = wx * fwd[0] + wz * fwd[1]
            h = wx * right[0] + wz * right[1]
            # A shorter last step: the stick pushed part way.
            scale = step / STEP
            self.emit(pointer="move", x=round(STICK_ORIGIN[0] + h * STICK_RANGE * scale, 1),
                      y=round(STICK_ORIGIN[1] - v * STICK_RANGE * scale, 1))
            self.pos[0] += wx * WALK_SPEED * step
            self.pos[1] += wz * WALK_SPEED * step
            self.t += STEP
        self.emit(pointer="up")
        self.t += 0.3

    def screen_of(self, world, t=None):
        """Where a world point shows on the screen, through the orbiting camera at time t."""
        t = self.t if t is None else t
        yaw = math.radians(ORBIT_START_YAW + ORBIT_RATE * t)
        pitch = math.radians(ORBIT_PITCH)
        # Rotation (pitch about x, then yaw about y) of (0, 0, distance).
        oy = -math.sin(pitch) * ORBIT_DISTANCE
        oz = math.cos(pitch) * ORBIT_DISTANCE
        ox, oz = oz * math.sin(yaw), oz * math.cos(yaw)
        target = (self.pos[0], 0.0, self.pos[1])
        cam = (target[0] + ox, oy, target[2] + oz)
        f = [target[i] - cam[i] for i in range(3)]
        n = math.sqrt(sum(c * c for c in f))
        f = [c / n for c in f]
        r = [f[2], 0.0, -f[0]]  # up x forward, left-handed
        rn = math.hypot(r[0], r[2])
        r = [r[0] / rn, 0.0, r[2] / rn]
        u = [f[1] * r[2] - f[2] * r[1], f[2] * r[0] - f[0] * r[2], f[0] * r[1] - f[1] * r[0]]
        d = [world[i] - cam[i] for i in range(3)]
        cx = sum(d[i] * r[i] for i in range(3))
        cy = sum(d[i] * u[i] for i in range(3))
        cz = sum(d[i] * f[i] for i in range(3))
        half = math.tan(math.radians(FIELD_OF_VIEW) / 2.0)
        aspect = SCREEN_W / SCREEN_H
        sx = SCREEN_W / 2.0 * (1.0 + cx / (cz * half * aspect))
        sy = SCREEN_H / 2.0 * (1.0 - cy / (cz * half))
        return round(sx, 1), round(sy, 1)

    def tap(self, x, y):
        self.emit(pointer="down", x=x, y=y)
        self.t += 0.1
        self.emit(pointer="up", x=x, y=y)
        self.t += 0.4

    def tap_world(self, world):
        self.tap(*self.screen_of(world))

    def press_button(self, index, count):
        self.tap(round(button_x(index, count), 1), BUTTON_Y)

    def stroke(self, points, seconds=1.2):
        """Drags the pointer through world points, as a brush stroke."""
        steps = 12
        self.emit(pointer="down", x=self.screen_of(points[0])[0], y=self.screen_of(points[0])[1])
        for k in range(1, steps + 1):
            s = k / steps * (len(points) - 1)
            i = min(int(s), len(points) - 2)
            a = s - i
            p = [points[i][c] + (points[i + 1][c] - points[i][c]) * a for c in range(3)]
            self.t += seconds / steps
            x, y = self.screen_of(p)
            self.emit(pointer="move", x=x, y=y)
        self.emit(pointer="up")
        self.t += 0.3


def main():
    tour = Tour()
    marks = {}

    # Painting: the grid under the player and the easel beside it.
    tour.walk_to(-8.5, 6.9)
    tour.press_button(1, 5)  # Paint
    tour.stroke([(-10.2, 0.05, 6.4), (-8.5, 0.05, 8.6), (-6.8, 0.05, 6.4)])
    tour.stroke([(-10.0, 0.05, 8.4), (-7.0, 0.05, 8.4)])
    tour.stroke([(-5.2, 1.0, 9.4), (-4.6, 1.8, 9.2), (-4.0, 1.0, 9.0)])
    tour.stroke([(-5.2, 1.5, 9.4), (-4.0, 1.5, 9.0)])
    tour.press_button(2, 5)  # Split
    for p in [(-9.8, 0.05, 8.6), (-7.6, 0.05, 8.7), (-9.9, 0.05, 6.4)]:
        tour.tap_world(p)
    tour.press_button(3, 5)  # Cut
    for p in [(-7.0, 0.05, 6.3), (-10.2, 0.05, 7.4)]:
        tour.tap_world(p)
    marks["painting"] = tour.t
    tour.press_button(0, 5)  # Walk

    # The range: fire the gun and swing the sword until dummies fall.
    tour.walk_to(0.0, 6.5)
    tour.walk_to(9.0, 6.6)
    tour.press_button(0, 2)  # Fire
    tour.press_button(1, 2)  # Swing
    tour.wait(3.0)
    marks["range"] = tour.t
    tour.wait(1.5)
    tour.press_button(0, 2)  # Hold
    tour.press_button(1, 2)  # Rest

    # The motion extras: fill the ground bar.
    tour.walk_to(8.0, 0.0)
    tour.walk_to(4.6, -7.4)
    tour.press_button(0, 1)  # Fill
    tour.wait(0.4)
    marks["motion"] = tour.t
    tour.wait(1.0)
    tour.press_button(0, 1)  # Fill again

    # The helpers: pop balls out of the pool.
    tour.walk_to(0.0, -7.4)
    tour.walk_to(-6.5, -7.4)
    for _ in range(3):
        tour.press_button(0, 3)  # Pop!
    for _ in range(2):
        tour.press_button(1, 3)  # Rise
    marks["helpers"] = tour.t
    tour.wait(1.5)

    # The watcher: walk into its view and be seen.
    tour.walk_to(-2.0, -2.0)
    tour.walk_to(-5.0, 0.0)
    tour.walk_to(-7.6, 0.0)
    tour.wait(1.0)
    marks["watcher"] = tour.t
    tour.wait(0.5)
    tour.tap(540.0, 1920.0 * 0.6)  # Try again
    tour.wait(2.0)
    marks["end"] = tour.t

    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "yard_tour.jsonl"), "w") as f:
        f.write("\n".join(tour.lines) + "\n")
    for name, t in marks.items():
        print(f"{name}: {t:.1f} s")


if __name__ == "__main__":
    main()
