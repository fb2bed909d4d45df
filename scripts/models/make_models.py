#!/usr/bin/env python3
"""Writes the game's character models to assets/models/*.glb. Run it again after a change:
    python3 scripts/models/make_models.py
Each character has a body and four limbs pivoting at the shoulders and hips, so its animations
(Idle, Walk, Hold, Carry, Sit, Eat, Stretch, Pay, Cheer, Frown, Chop) swing them. Parts painted with the material "Shirt" take the colour the
game gives them (customers come in the service data's colours); the rest keep their own."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from glb import Animation, Node, Part, quat_mul, quat_x, quat_z, write_glb  # noqa: E402
import restaurant_props  # noqa: E402
import sea_models  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "models")

SKIN = (1.0, 0.82, 0.68)
SKIN_DARK = (0.78, 0.56, 0.40)
EYE = (0.12, 0.10, 0.12)
CHEEK = (1.0, 0.62, 0.6)
MOUTH = (0.7, 0.25, 0.25)
WHITE = (0.97, 0.97, 0.98)
BLACK = (0.13, 0.13, 0.16)
RED = (0.86, 0.14, 0.2)
MATERIALS = {"Base": (1.0, 1.0, 1.0, 1.0), "Shirt": (1.0, 1.0, 1.0, 1.0)}


def face(part, y, front, skin=SKIN, width=1.0):
    """Eyes, cheeks and a smile on the front of a head of radius ~0.25 at height y."""
    for side in (-1, 1):
        part.box((0.085 * side * width, y + 0.03, front), (0.05, 0.07, 0.03), EYE)
        part.box((0.075 * side * width, y + 0.055, front - 0.005), (0.022, 0.022, 0.035), WHITE)
        part.box((0.14 * side * width, y - 0.05, front - 0.02), (0.06, 0.035, 0.02), CHEEK)
    part.box((0.0, y - 0.075, front - 0.005), (0.09, 0.025, 0.02), MOUTH)


class Build:
    """Proportions of a figure."""

    def __init__(self, width=1.0, height=1.0, belly=1.0):
        self.width, self.height, self.belly = width, height, belly

    @property
    def hip(self):
        return 0.72 * self.height

    @property
    def shoulder(self):
        return 1.32 * self.height

    @property
    def head(self):
        return 1.66 * self.height


def figure(name, build, torso_color, leg_color, shoe_color, hand_color=SKIN,
           shirt_torso=False, shirt_arms=False, extras=None):
    """A figure whose root stands on y = 0 facing +z."""
    w, b = build.width, build.belly
    body = Node("Body")
    base, shirt = Part(), Part()
    trunk = shirt if shirt_torso else base
    torso_h = build.shoulder - build.hip + 0.08
    trunk.box((0, build.hip + torso_h / 2 - 0.04, 0), (0.56 * w * b, torso_h, 0.38 * b), torso_color,
              taper=0.82 / b)
    base.box((0, build.shoulder + 0.07, 0), (0.14, 0.1, 0.14), SKIN)  # neck
    base.sphere((0, build.head, 0), 0.27, SKIN, segments=10, rings=7, scale=(1.0, 1.0, 0.95))
    face(base, build.head, 0.255)
    if extras:
        extras(base, shirt, build)
    body.add("Base", base)
    if shirt.positions:
        body.add("Shirt", shirt)
    root = Node(name, children=[body])
    for side, label in ((1, "L"), (-1, "R")):
        arm = Node("Arm" + label, translation=(0.33 * w * b * side, build.shoulder - 0.04, 0))
        sleeve = Part()
        sleeve.box((0.02 * side, -0.24, 0), (0.15, 0.5, 0.16), torso_color, taper=1.1)
        hand = Part()
        hand.sphere((0.02 * side, -0.55, 0), 0.085, hand_color, segments=8, rings=5)
        arm.add("Shirt" if shirt_arms else "Base", sleeve).add("Base", hand)
        leg = Node("Leg" + label, translation=(0.13 * w * side, build.hip, 0))
        legs = Part()
        legs.box((0, -build.hip / 2 + 0.04, 0), (0.2 * w, build.hip - 0.06, 0.22), leg_color)
        legs.box((0, -build.hip + 0.05, 0.05), (0.21 * w, 0.1, 0.32), shoe_color)
        leg.add("Base", legs)
        root.children += [arm, leg]
    return root


def animations():
    """Every clip moves all four limbs, so a blend between any two settles them. Walking clips
    start from the neutral pose, so a walk that begins from standing does not jump."""
    def swing(anim, times, arm, leg, arm_roll=0.0):
        # Left and right swing opposite ways; the roll spreads the arms out from the body.
        for label, sign in (("L", 1), ("R", -1)):
            anim.rotate("Arm" + label, times,
                        [quat_mul(quat_x(a * sign), quat_z(arm_roll * sign)) for a in arm])
            anim.rotate("Leg" + label, times, [quat_x(a * sign) for a in leg])
        return anim

    def held(anim, times, arms, legs):
        # Both sides alike: arms forward under a stack, legs bent to sit.
        for label in ("L", "R"):
            anim.rotate("Arm" + label, times, [quat_x(a) for a in arms])
            anim.rotate("Leg" + label, times, [quat_x(a) for a in legs])
        return anim

    step = [0.0, 0.15, 0.3, 0.45, 0.6]
    bounce = [(0, 0, 0), (0, 0.05, 0), (0, 0, 0), (0, 0.05, 0), (0, 0, 0)]
    idle = swing(Animation("Idle"), [0.0, 1.0, 2.0], [0, 3, 0], [0, 0, 0], arm_roll=4)
    walk = swing(Animation("Walk"), step, [0, -28, 0, 28, 0], [0, 30, 0, -30, 0]).move("Body", step, bounce)
    hold = held(Animation("Hold"), [0.0, 1.0, 2.0], [-75, -72, -75], [0, 0, 0])
    carry = Animation("Carry")
    for label, sign in (("L", 1), ("R", -1)):
        carry.rotate("Arm" + label, step, [quat_x(-75 + 4 * s) for s in (0, 1, 0, -1, 0)])
        carry.rotate("Leg" + label, step, [quat_x(a * sign) for a in (0, 30, 0, -30, 0)])
    carry.move("Body", step, bounce)
    sit = held(Animation("Sit"), [0.0, 1.0], [-35, -35], [-85, -85])
    eat = Animation("Eat")
    bite = [0.0, 0.3, 0.6, 0.9, 1.2]
    for label, sign in (("L", 1), ("R", -1)):
        lift = [-35, -110, -35, -35, -35] if sign > 0 else [-35, -35, -35, -110, -35]
        eat.rotate("Arm" + label, bite, [quat_mul(quat_x(a), quat_z(-12 * sign if a < -60 else 0)) for a in lift])
        eat.rotate("Leg" + label, bite, [quat_x(-85)] * 5)
    cheer = held(Animation("Stretch"), [0.0, 0.75, 1.5], [-170, -150, -170], [0, 0, 0])
    clips = [idle, walk, hold, carry, sit, eat, cheer] + leaving(step, bounce) + [chop()]
    return settled(clips)


def leaving(step, bounce):
    """How a guest walks out: paying on the first stride (one arm held out with the money),
    then cheering (both arms up, waving) when served, or stomping off with the arms crossed
    when not. Each walks, so it plays at the walker's speed."""
    legs = [0, 30, 0, -30, 0]
    pay = Animation("Pay")
    for label, sign in (("L", 1), ("R", -1)):
        arm = [-80, -84, -80, -84, -80] if sign > 0 else [0, -20, 0, 20, 0]
        pay.rotate("Arm" + label, step, [quat_mul(quat_x(a), quat_z(-10 * sign if sign > 0 else 0))
                                         for a in arm])
        pay.rotate("Leg" + label, step, [quat_x(a * sign) for a in legs])
    pay.move("Body", step, bounce)
    cheer = Animation("Cheer")
    for label, sign in (("L", 1), ("R", -1)):
        wave = [18, -12, 18, -12, 18] if sign > 0 else [-12, 18, -12, 18, -12]
        cheer.rotate("Arm" + label, step, [quat_mul(quat_x(-160), quat_z(w * sign)) for w in wave])
        cheer.rotate("Leg" + label, step, [quat_x(a * sign) for a in legs])
    cheer.move("Body", step, [(0, 0, 0), (0, 0.08, 0), (0, 0, 0), (0, 0.08, 0), (0, 0, 0)])
    frown = Animation("Frown")
    stomp = [0, 22, 0, -22, 0]
    for label, sign in (("L", 1), ("R", -1)):
        # Rolled in, then raised: the forearms cross in front of the chest.
        frown.rotate("Arm" + label, step, [quat_mul(quat_x(-68), quat_z(-58 * sign))] * 5)
        frown.rotate("Leg" + label, step, [quat_x(a * sign) for a in stomp])
    frown.move("Body", step, [(0, 0, 0), (0, 0.02, 0), (0, -0.02, 0), (0, 0.02, 0), (0, 0, 0)])
    return [pay, cheer, frown]


def chop():
    """The kitchen cook at the board: the knife hand ("ArmR") chops, the other holds the fish."""
    beat = [0.0, 0.12, 0.24]
    anim = Animation("Chop")
    anim.rotate("ArmR", beat, [quat_x(a) for a in (-50, -88, -50)])
    anim.rotate("ArmL", beat, [quat_mul(quat_x(-70), quat_z(-15))] * 3)
    for label in ("L", "R"):
        anim.rotate("Leg" + label, beat, [quat_x(0)] * 3)
    anim.move("Body", beat, [(0, 0, 0), (0, -0.015, 0), (0, 0, 0)])
    return anim


def settled(clips):
    """Every clip keys every channel any clip moves, holding the rest pose where it has none, so
    blending into any clip brings each limb, and the body's bounce, back where it belongs."""
    used = []
    for clip in clips:
        for node, path, _, _ in clip.channels:
            if (node, path) not in used:
                used.append((node, path))
    for clip in clips:
        have = {(node, path) for node, path, _, _ in clip.channels}
        end = max(times[-1] for _, _, times, _ in clip.channels)
        for node, path in used:
            if (node, path) in have:
                continue
            # Only the body is moved, and it rests at the figure's root.
            rest = (0.0, 0.0, 0.0, 1.0) if path == "rotation" else (0.0, 0.0, 0.0)
            clip.channels.append((node, path, [0.0, end], [rest, rest]))
    return clips


def cook_extras(base, shirt, build):
    h = build.head
    base.cylinder((0, h + 0.27, 0), 0.2, 0.08, WHITE, segments=10)        # hat band
    base.cylinder((0, h + 0.42, 0), 0.24, 0.24, WHITE, segments=10, top_radius=0.3)
    base.sphere((0, h + 0.56, 0), 0.29, WHITE, segments=10, rings=5, scale=(1, 0.45, 1))
    base.box((0, build.hip + 0.2, 0.19), (0.44, 0.62, 0.04), RED)        # apron
    base.box((0, build.shoulder - 0.04, 0.2), (0.3, 0.06, 0.03), RED)   # apron strap
    for y in (0.0, 0.14):
        base.box((0.12, build.hip + 0.44 - y, 0.19), (0.05, 0.05, 0.04), BLACK)  # buttons


def kitchen_cook_extras(base, shirt, build):
    h = build.head
    base.cylinder((0, h + 0.1, 0), 0.285, 0.09, WHITE, segments=10)        # a headband
    base.box((0.2, h + 0.12, -0.22), (0.06, 0.14, 0.05), WHITE)           # its knot
    base.sphere((0, h + 0.12, -0.02), 0.27, (0.12, 0.1, 0.1), segments=10, rings=4,
                scale=(1.0, 0.55, 1.0))                                     # hair
    base.box((0, build.hip + 0.2, 0.19), (0.44, 0.62, 0.04), (0.2, 0.35, 0.7))  # a blue apron
    base.box((0, build.shoulder - 0.04, 0.2), (0.3, 0.06, 0.03), (0.2, 0.35, 0.7))


def with_knife(root):
    """Puts a kitchen knife in the figure's right hand, in line with the arm."""
    arm = next(c for c in root.children if c.name == "ArmR")
    knife = Part()
    knife.box((-0.02, -0.66, 0.0), (0.03, 0.12, 0.04), BLACK)               # the handle
    knife.box((-0.02, -0.86, 0.02), (0.015, 0.28, 0.07), (0.85, 0.87, 0.9))  # the blade
    arm.add("Base", knife)
    return root


def waiter_extras(base, shirt, build):
    base.box((0, build.shoulder - 0.18, 0.19), (0.18, 0.3, 0.04), WHITE)  # shirt front
    for side in (-1, 1):
        base.box((0.07 * side, build.shoulder - 0.04, 0.215), (0.12, 0.09, 0.04), RED,
                 taper=0.5)  # bow wings
    base.box((0, build.shoulder - 0.04, 0.225), (0.05, 0.05, 0.04), RED)
    base.sphere((0, build.head + 0.1, -0.02), 0.28, BLACK, segments=10, rings=5,
                scale=(1.0, 0.6, 1.0))  # slicked hair


def hair_short(color):
    def extras(base, shirt, build):
        base.sphere((0, build.head + 0.07, -0.03), 0.285, color, segments=10, rings=5,
                    scale=(1.0, 0.75, 1.0))
    return extras


def hair_bun(color):
    def extras(base, shirt, build):
        base.sphere((0, build.head + 0.06, -0.03), 0.285, color, segments=10, rings=5,
                    scale=(1.0, 0.8, 1.0))
        base.sphere((0, build.head + 0.3, -0.12), 0.13, color, segments=8, rings=5)
    return extras


def cap(color, brim):
    def extras(base, shirt, build):
        base.sphere((0, build.head + 0.1, 0), 0.28, color, segments=10, rings=4,
                    scale=(1.0, 0.6, 1.0))
        base.box((0, build.head + 0.12, 0.25), (0.3, 0.04, 0.2), brim)
    return extras


def table():
    """A round table on one pedestal, its top 0.83 m high; "Top" and "Leg" take the floor's
    colours."""
    top = Part()
    top.cylinder((0, 0.75, 0), 0.75, 0.16, WHITE, segments=16)
    top.cylinder((0, 0.84, 0), 0.68, 0.02, (0.92, 0.92, 0.88), segments=16)  # a lighter inlay
    leg = Part()
    leg.cylinder((0, 0.37, 0), 0.1, 0.66, WHITE, segments=8)
    leg.cylinder((0, 0.03, 0), 0.4, 0.06, WHITE, segments=12, top_radius=0.3)
    runner = Part().box((0, 0.855, 0), (0.3, 0.012, 1.2), (0.75, 0.15, 0.18))  # a red runner
    body = Node("Table", scale=(1.0, 1.0, 0.733))
    body.add("Top", top).add("Leg", leg).add("Base", runner)
    return Node("Table Root", children=[body])


def stool():
    """A stool with a low back, the seat 0.5 m high; the back is towards -z, behind the guest."""
    seat = Part()
    seat.box((0, 0.47, 0), (0.56, 0.08, 0.5), WHITE)
    seat.box((0, 0.8, -0.22), (0.5, 0.36, 0.07), WHITE)
    legs = Part()
    for x in (-0.22, 0.22):
        for z in (-0.19, 0.19):
            legs.box((x, 0.22, z), (0.06, 0.44, 0.06), (0.35, 0.25, 0.18))
    cushion = Part().box((0, 0.525, 0.02), (0.46, 0.04, 0.4), (0.95, 0.85, 0.6))
    node = Node("Stool").add("Seat", seat).add("Base", legs).add("Base", cushion)
    return Node("Stool Root", children=[node])


def kitchen():
    """A kitchen in the floor's own frame (the cook stands at -z): a counter 3 x 1 x 1.3 m with a
    tiled front, a cutting board at the fish tray's end where the kitchen cook stands, a stove
    with two pots under the steam, plates at the dish end, and a hood on two posts. glTF's +x is
    the game's -x: the board lies at +x here to sit by the fish tray at the game's -x."""
    wood, top, steel, dark = (0.82, 0.36, 0.22), (0.94, 0.92, 0.88), (0.72, 0.74, 0.78), (0.2, 0.2, 0.22)
    p = Part()
    p.box((0, 0.46, 0.2), (3.0, 0.92, 1.3), wood)
    for x in (-1.0, 0.0, 1.0):  # door panels on the cook's side
        p.box((x, 0.46, -0.455), (0.84, 0.7, 0.02), (0.9, 0.45, 0.3))
        p.box((x + 0.3, 0.5, -0.47), (0.06, 0.14, 0.02), steel)
    p.box((0, 0.95, 0.2), (3.08, 0.06, 1.38), top)
    p.box((1.15, 0.99, 0.5), (0.5, 0.03, 0.5), (0.85, 0.65, 0.4))    # the cutting board
    p.box((-0.1, 1.03, 0.45), (0.8, 0.1, 0.55), dark)                   # stove
    for x, r, h in ((-0.27, 0.16, 0.2), (0.09, 0.13, 0.14)):
        p.cylinder((x, 1.08 + h / 2, 0.45), r, h, steel, segments=10)
        p.cylinder((x, 1.09 + h, 0.45), r + 0.01, 0.02, (0.55, 0.56, 0.6), segments=10)
    p.cylinder((0.09 + 0.2, 1.17, 0.45), 0.015, 0.2, dark, segments=6, axis="x")  # pan handle
    for i in range(3):  # plates stacked at the dish end
        p.cylinder((-1.25, 1.0 + 0.025 * i, 0.65), 0.15, 0.02, (0.98, 0.98, 0.98), segments=12)
    for x in (-1.45, 1.45):  # the hood's posts
        p.box((x, 1.75, 0.8), (0.08, 1.5, 0.08), steel)
    p.box((0, 2.5, 0.7), (3.0, 0.3, 0.6), steel, taper=0.85)
    p.box((0, 2.36, 0.42), (3.0, 0.04, 0.06), (0.86, 0.2, 0.22))        # a red trim
    return Node("Kitchen Model").add("Base", p)


def boat():
    """The studio's boat, bow along +z: a white hull with a pointed bow and a red stripe, a wooden
    deck, a small blue cabin at the stern, a mast and a yellow sail."""
    hull_outline = [(-0.7, -1.7), (0.7, -1.7), (0.7, 0.8), (0.35, 1.6), (0.0, 1.95), (-0.35, 1.6), (-0.7, 0.8)]
    p = Part()
    p.prism([(x * 0.85, z * 0.95) for x, z in hull_outline], -0.05, 0.3, WHITE, top_scale=1.0)
    p.prism(hull_outline, 0.3, 0.42, RED)
    p.prism(hull_outline, 0.42, 0.5, WHITE)
    p.prism([(x * 0.88, z * 0.9) for x, z in hull_outline], 0.5, 0.53, (0.72, 0.5, 0.3))  # deck
    p.box((0, 0.85, -1.05), (1.0, 0.64, 0.8), (0.25, 0.5, 0.85))        # cabin
    p.box((0, 1.2, -1.05), (1.12, 0.08, 0.92), WHITE)                   # its roof
    for x in (-0.51, 0.51):
        p.box((x, 0.9, -0.95), (0.02, 0.24, 0.36), (0.75, 0.9, 1.0))    # windows
    p.cylinder((0, 1.6, 0.2), 0.05, 2.2, (0.45, 0.3, 0.2), segments=8)  # mast
    sail = [(0.0, 0.75, 0.25), (0.0, 2.6, 0.25), (0.0, 0.75, 1.3)]
    for side in (-0.02, 0.02):
        a, b, c = [(x + side, y, z) for x, y, z in sail]
        p.tri(a, b, c, (1.0, 0.82, 0.2)) if side > 0 else p.tri(a, c, b, (1.0, 0.82, 0.2))
    p.cylinder((0, 0.75, 0.77), 0.03, 1.05, (0.45, 0.3, 0.2), segments=6, axis="z")  # boom
    return Node("Boat Model").add("Base", p)


def test_rig(path):
    """The loader tests' model: a root with a body of two materials and an arm one metre to
    its side, whose "Wave" raises it a quarter turn about z and lifts it half a metre."""
    body = Node("Body")
    body.add("Red", Part().box((0, 0.5, 0), (1, 1, 1), (1, 1, 1)))
    body.add("Blue", Part().box((0, 1.25, 0), (0.5, 0.5, 0.5), (0.5, 0.5, 0.5)))
    arm = Node("Arm", translation=(1, 1, 0))
    arm.add("Red", Part().box((0.5, 0, 0), (1, 0.2, 0.2), (1, 1, 1)))
    root = Node("Rig", children=[body, arm])
    wave = Animation("Wave").rotate("Arm", [0.0, 1.0], [quat_z(0), quat_z(90)])
    wave.move("Arm", [0.0, 1.0], [(1, 1, 0), (1, 1.5, 0)])
    write_glb(path, root, {"Red": (1.0, 0.0, 0.0, 1.0), "Blue": (0.0, 0.0, 1.0, 0.5)}, [wave])


def main():
    os.makedirs(OUT, exist_ok=True)
    fixtures = os.path.join(os.path.dirname(__file__), "..", "..", "tests", "data", "models")
    os.makedirs(fixtures, exist_ok=True)
    test_rig(os.path.join(fixtures, "rig.glb"))
    clips = animations()
    models = {
        "cook": figure("Cook", Build(1.05, 1.0, 1.05), WHITE, (0.25, 0.25, 0.32), BLACK,
                       extras=cook_extras),
        # The cook behind each kitchen's counter, who cuts the fish while it cooks.
        "kitchen_cook": with_knife(figure("Kitchen Cook", Build(1.0, 0.98, 1.1), WHITE,
                                          (0.25, 0.25, 0.32), BLACK, extras=kitchen_cook_extras)),
        # The suit is "Shirt": the service data gives the waiters' colour.
        "waiter": figure("Waiter", Build(0.95, 1.02), WHITE, BLACK, (0.3, 0.12, 0.08),
                         shirt_torso=True, shirt_arms=True, extras=waiter_extras),
        # Customers: three builds with their own hair; the shirt takes the service data's colour.
        "customer_slim": figure("Customer", Build(0.9, 1.04), WHITE, (0.22, 0.3, 0.5),
                                (0.9, 0.9, 0.9), shirt_torso=True, shirt_arms=True,
                                extras=hair_short((0.32, 0.2, 0.1))),
        "customer_round": figure("Customer", Build(1.05, 0.94, 1.25), WHITE, (0.35, 0.3, 0.25),
                                 (0.25, 0.18, 0.12), hand_color=SKIN_DARK, shirt_torso=True,
                                 shirt_arms=True, extras=cap((0.2, 0.45, 0.85), (0.95, 0.95, 0.95))),
        "customer_tall": figure("Customer", Build(0.95, 1.1), WHITE, (0.15, 0.15, 0.18),
                                (0.8, 0.3, 0.3), shirt_torso=True, shirt_arms=True,
                                extras=hair_bun((0.95, 0.75, 0.3))),
    }
    for name, root in models.items():
        write_glb(os.path.join(OUT, name + ".glb"), root, MATERIALS, clips)
        print("wrote", os.path.normpath(os.path.join(OUT, name + ".glb")))
    white = (1.0, 1.0, 1.0, 1.0)
    furniture = {"table": (table(), {"Top": white, "Leg": white, "Base": white}),
                 "stool": (stool(), {"Seat": white, "Base": white}),
                 "kitchen": (kitchen(), {"Base": white}),
                 "boat": (boat(), {"Base": white})}
    for name, (root, materials) in furniture.items():
        write_glb(os.path.join(OUT, name + ".glb"), root, materials)
        print("wrote", os.path.normpath(os.path.join(OUT, name + ".glb")))
    for path in restaurant_props.write_all(OUT):
        print("wrote", os.path.normpath(path))
    for path in sea_models.write_all(OUT, os.path.join(OUT, "..", "sea_life.json")):
        print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    main()
