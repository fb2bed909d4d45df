"""The input-script writer the scripted runs share: taps, waits and walks by stick drags.

Times are seconds since start; pointer coordinates are in the portrait reference frame
1080 x 1920, y downwards. Walks are straight stick drags from where the cook is believed to be.
"""

import json
import math

SPEED = 6.4          # the cook's metres per second at full stick
STICK = (540, 1500)  # where a drag starts: open floor, below the interface


class FloorScript:
    def __init__(self):
        self.lines = []
        self.t = 0.0
        self.pos = [0.0, -4.0]  # where the cook starts

    def event(self, t, **fields):
        line = {"t": round(t, 3)}
        line.update(fields)
        self.lines.append(line)

    def wait(self, seconds):
        self.t += seconds

    def tap(self, x=540, y=1200):
        self.event(self.t, pointer="down", x=x, y=y)
        self.event(self.t + 0.05, pointer="up")
        self.t += 0.1

    def walk(self, *points):
        """Straight drags through the points on the floor, each as long as the walk takes."""
        for x, z in points:
            dx, dz = x - self.pos[0], z - self.pos[1]
            dist = math.hypot(dx, dz)
            if dist < 1e-3:
                continue
            ux, uz = dx / dist, dz / dist
            # Screen y grows downwards; the stick's up is the floor's +z.
            self.event(self.t, pointer="down", x=STICK[0], y=STICK[1])
            self.event(self.t + 0.02, pointer="move", x=round(STICK[0] + 170 * ux, 1),
                       y=round(STICK[1] - 170 * uz, 1))
            duration = dist / SPEED
            self.event(self.t + 0.02 + duration, pointer="up")
            self.t += 0.07 + duration
            self.pos = [x, z]

    def save(self, path):
        with open(path, "w") as out:
            for line in self.lines:
                out.write(json.dumps(line) + "\n")
