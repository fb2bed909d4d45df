"""The sea's models: the ten fish kinds, the diver, and the floor's rocks, coral and kelp.

Each fish is sized by its kind's "look" in assets/sea_life.json (the same sizes its collider is
made from) and painted as the real fish is. It is a body with its side and back fins and a
"Tail" node that pivots where the tail starts, so "Swim" beats the tail and bends the body and
"Struggle" thrashes both. The diver lies along +z, head first and back up, as a swimmer does:
a torso with the cylinder, the mask and the hood, two legs with fins that kick from the hips, and
two arms from the shoulders, the right one holding the harpoon gun. Low-poly and flat-shaded, one primitive per node, painted by vertex colour."""
import json
import math
import os

from glb import Animation, Node, Part, _normal, quat_mul, quat_x, quat_y, quat_z, write_glb

WHITE = (0.97, 0.97, 0.98)
BLACK = (0.08, 0.08, 0.1)
EYE_WHITE = (0.96, 0.96, 0.92)
MATERIALS = {"Base": (1.0, 1.0, 1.0, 1.0)}


def _mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _shade(c, k):
    return tuple(min(1.0, x * k) for x in c)


def _hex(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def flat(part, points, x, color, gap=0.006):
    """A thin fin: a convex outline [(y, z), ...] in the plane x, drawn as two faces a hair
    apart, so it is lit from whichever side it is seen."""
    for side in (-1, 1):
        pts = [(x + side * gap, y, z) for y, z in points]
        for i in range(1, len(pts) - 1):
            a, b, c = pts[0], pts[i], pts[i + 1]
            n = _normal(a, b, c)
            if n[0] * side >= 0:
                part.tri(a, b, c, color)
            else:
                part.tri(a, c, b, color)


def side_fin(part, root, tip_back, tip_low, side, color):
    """A pectoral fin on one side: a triangle from the root swept back and out."""
    (x, y, z) = root
    a = (x, y, z)
    b = (x + side * tip_back[0], y + tip_back[1], z + tip_back[2])
    c = (x + side * tip_low[0], y + tip_low[1], z + tip_low[2])
    for flip in (False, True):
        off = 0.004 * (1 if flip else -1)
        p = [(q[0], q[1] + off, q[2]) for q in (a, b, c)]
        n = _normal(*p)
        if (n[1] >= 0) != flip:
            part.tri(p[0], p[1], p[2], color)
        else:
            part.tri(p[0], p[2], p[1], color)


# ---------------------------------------------------------------- fish

class Kind:
    """How one kind looks beyond its sizes: its body's profile, its paint and its fins."""

    def __init__(self, paint, fins, tail="fork", profile=None, eye=1.0, finlets=None):
        self.paint = paint      # (s 0 nose .. 1 tail root, up -1 belly .. 1 back) -> colour
        self.fins = fins        # dorsal, anal, pectoral, tail colours
        self.tail = tail        # "fork", "lunate", "round" or "square"
        self.profile = profile or [(0.0, 0.18), (0.1, 0.68), (0.25, 0.95), (0.42, 1.0),
                                   (0.58, 0.86), (0.72, 0.55), (0.86, 0.3), (1.0, 0.22)]
        self.eye = eye          # eye size relative to the head
        self.finlets = finlets  # small fins along the tail's top and bottom


def _band(s, centre, half):
    return abs(s - centre) < half


# The paint functions see a face by its place along the body, s (0 the nose, 1 the tail root),
# and around it, up: 1 the back, about 0.7 the upper side, 0 the flank, -1 the belly.

def blue_tang(s, up):
    # Royal blue, the black "palette" sweep along the upper side, a yellow tail.
    if 0.28 < s < 0.86 and 0.3 < up < 0.9:
        return (0.05, 0.06, 0.12)
    return (0.12, 0.35, 0.92) if up > -0.4 else (0.2, 0.45, 0.95)


def bluefin_tuna(s, up):
    # A dark blue back, a silver belly and a thin pale line between them.
    if up > 0.25:
        return (0.14, 0.17, 0.36)
    if up > 0.05:
        return (0.55, 0.62, 0.78)
    return (0.82, 0.85, 0.9)


def rainbow_wrasse(s, up):
    # Orange with turquoise stripes along the body and a green head.
    if s < 0.2:
        return (0.3, 0.75, 0.45)
    if 0.3 < abs(up) < 0.9:
        return (0.2, 0.78, 0.85)
    return (0.95, 0.52, 0.16)


def ornate_wrasse(s, up):
    # Green with magenta bands and a pink-striped head.
    if s < 0.25 and abs(up) < 0.5 and int(s * 24) % 2 == 0:
        return (0.92, 0.3, 0.55)
    if 0.3 < up < 0.9 and int(s * 12) % 2 == 0:
        return (0.9, 0.25, 0.55)
    return (0.3, 0.78, 0.42)


def blackspot_seabream(s, up):
    # Silvery pink-grey with the black spot above the side fin, behind the gill.
    if 0.24 < s < 0.36 and 0.3 < up < 0.9:
        return (0.08, 0.08, 0.1)
    return _mix((0.92, 0.84, 0.84), (0.66, 0.66, 0.72), max(0.0, up))


def yellowback_fusilier(s, up):
    # Blue sides and a bright yellow back that runs into the tail.
    if up > 0.9 or (up > 0.3 and s > 0.45):
        return (0.98, 0.84, 0.14)
    return (0.2, 0.45, 0.88) if up > -0.35 else (0.75, 0.82, 0.92)


def cardinal_fish(s, up):
    # Red with darker bands and a paler belly.
    if _band(s, 0.45, 0.06) or _band(s, 0.75, 0.05):
        return (0.62, 0.08, 0.12)
    return (0.88, 0.18, 0.2) if up > -0.35 else (0.98, 0.55, 0.55)


def pyramid_butterfly(s, up):
    # A dark head, a yellow back and the white pyramid on its side.
    if s < 0.18:
        return (0.32, 0.22, 0.16)
    if up < 0.8 - 3.0 * abs(s - 0.5):
        return (0.98, 0.98, 0.95)
    return (0.98, 0.86, 0.18)


def comber(s, up):
    # Red-brown with dark bars and a pale line along the side.
    if abs(up) < 0.1 and s > 0.2:
        return (0.93, 0.8, 0.6)
    if int(s * 10) % 2 == 1 and 0.15 < s < 0.9:
        return (0.4, 0.22, 0.15)
    return (0.66, 0.4, 0.27) if up > -0.4 else (0.88, 0.72, 0.58)


def clown_fish(s, up):
    # Bright orange with three white bands edged in black.
    for centre, half in ((0.2, 0.05), (0.5, 0.07), (0.88, 0.05)):
        if _band(s, centre, half):
            return WHITE
        if _band(s, centre, half + 0.035):
            return BLACK
    return (1.0, 0.45, 0.06)


KINDS = {
    "Blue_Tang": Kind(blue_tang, ((0.1, 0.25, 0.85), (0.1, 0.25, 0.85), (0.98, 0.82, 0.12),
                                  (0.98, 0.82, 0.12)), tail="lunate"),
    "Bluefin_Tuna": Kind(bluefin_tuna, ((0.14, 0.17, 0.36), (0.72, 0.75, 0.82),
                                        (0.14, 0.17, 0.36), (0.14, 0.17, 0.36)), tail="lunate",
                         profile=[(0.0, 0.12), (0.1, 0.6), (0.3, 0.98), (0.45, 1.0), (0.62, 0.8),
                                  (0.78, 0.45), (0.9, 0.2), (1.0, 0.14)],
                         eye=0.8, finlets=(0.98, 0.85, 0.2)),
    "Rainbow_Wrasse": Kind(rainbow_wrasse, ((0.2, 0.78, 0.85), (0.2, 0.78, 0.85),
                                            (0.95, 0.62, 0.3), (0.95, 0.3, 0.4)), tail="square"),
    "Ornate_Wrasse": Kind(ornate_wrasse, ((0.9, 0.25, 0.55), (0.9, 0.25, 0.55),
                                          (0.45, 0.85, 0.5), (0.9, 0.25, 0.55)), tail="square"),
    "Blackspot_Seabream": Kind(blackspot_seabream, ((0.72, 0.6, 0.62), (0.8, 0.7, 0.7),
                                                    (0.9, 0.7, 0.7), (0.7, 0.62, 0.66)),
                               profile=[(0.0, 0.2), (0.1, 0.72), (0.25, 0.98), (0.42, 1.0),
                                        (0.6, 0.85), (0.75, 0.5), (0.88, 0.28), (1.0, 0.22)],
                               eye=1.3),
    "Yellowback_Fusiller": Kind(yellowback_fusilier, ((0.98, 0.84, 0.14), (0.75, 0.82, 0.92),
                                                      (0.75, 0.82, 0.92), (0.98, 0.84, 0.14))),
    "Cardinal_Fish": Kind(cardinal_fish, ((0.88, 0.18, 0.2), (0.88, 0.18, 0.2),
                                          (0.98, 0.5, 0.5), (0.88, 0.18, 0.2)), tail="round",
                          eye=1.6),
    "PyramidButter_Fish": Kind(pyramid_butterfly, ((0.98, 0.86, 0.18), (0.98, 0.86, 0.18),
                                                   (0.98, 0.95, 0.8), (0.98, 0.95, 0.85)),
                               tail="square",
                               profile=[(0.0, 0.25), (0.1, 0.7), (0.25, 0.95), (0.45, 1.0),
                                        (0.62, 0.9), (0.76, 0.6), (0.88, 0.3), (1.0, 0.25)]),
    "Comber_Fish": Kind(comber, ((0.6, 0.36, 0.24), (0.7, 0.5, 0.35), (0.88, 0.62, 0.4),
                                 (0.6, 0.36, 0.24)), tail="square"),
    "Clown_Fish": Kind(clown_fish, ((1.0, 0.45, 0.06), (1.0, 0.45, 0.06), (1.0, 0.55, 0.1),
                                    (1.0, 0.45, 0.06)), tail="round",
                       profile=[(0.0, 0.3), (0.1, 0.75), (0.25, 0.97), (0.42, 1.0),
                                (0.6, 0.88), (0.75, 0.62), (0.88, 0.4), (1.0, 0.32)]),
}

SIDES = 8         # around the body
TAIL_FROM = 0.7   # where the tail node's pivot sits, from the nose (0) to the tail root (1)


def _profile(kind, s):
    pts = kind.profile
    for (s0, p0), (s1, p1) in zip(pts, pts[1:]):
        if s <= s1:
            t = (s - s0) / (s1 - s0) if s1 > s0 else 0.0
            return p0 + (p1 - p0) * (0.5 - 0.5 * math.cos(math.pi * t))
    return pts[-1][1]


def _lathe(part, kind, look, rings, pivot_z):
    """The body between the ring stations `rings` (fractions of the length), its faces painted
    at their centres; z is measured from `pivot_z`."""
    half = look["length"] / 2
    def ring(s):
        p = _profile(kind, s)
        z = half - s * look["length"] - pivot_z
        return [(0.5 * look["thickness"] * p * math.cos(a), 0.5 * look["height"] * p * math.sin(a), z)
                for a in (2 * math.pi * (k + 0.5) / SIDES for k in range(SIDES))]
    for i in range(len(rings) - 1):
        r0, r1 = ring(rings[i]), ring(rings[i + 1])
        s = (rings[i] + rings[i + 1]) / 2
        for k in range(SIDES):
            j = (k + 1) % SIDES
            up = math.sin(2 * math.pi * (k + 1.0) / SIDES)
            c = _shade(kind.paint(s, up), 0.92 + 0.12 * up)
            part.quad(r0[k], r1[k], r1[j], r0[j], c)
    if rings[0] == 0.0:  # close the nose
        r0 = ring(0.0)
        tip = (0.0, 0.0, half + 0.02 - pivot_z)
        for k in range(SIDES):
            j = (k + 1) % SIDES
            up = math.sin(2 * math.pi * (k + 1.0) / SIDES)
            part.tri(tip, r0[j], r0[k], _shade(kind.paint(0.0, up), 0.92 + 0.12 * up))


def fish(name, look):
    kind = KINDS[name]
    length, height, thick = look["length"], look["height"], look["thickness"]
    half = length / 2
    pivot = half - TAIL_FROM * length  # the tail's pivot, z in the model
    dorsal, anal, pectoral, tail_color = kind.fins

    body = Part()
    _lathe(body, kind, look, [0.0, 0.06, 0.14, 0.24, 0.35, 0.46, 0.58, TAIL_FROM], 0.0)
    # The eyes: a white disc and a dark pupil on each side of the head.
    ez, ey = half - 0.16 * length, 0.14 * height
    er = min(0.09, 0.16 * height) * kind.eye
    ex = 0.5 * thick * _profile(kind, 0.16) * 0.9
    for side in (-1, 1):
        disc = [(ey + er * math.sin(a), ez + er * math.cos(a)) for a in
                (2 * math.pi * k / 6 for k in range(6))]
        flat(body, disc, side * ex, EYE_WHITE, gap=0.004)
        pupil = [(ey + 0.55 * er * math.sin(a), ez + 0.05 * er + 0.55 * er * math.cos(a)) for a in
                 (2 * math.pi * k / 6 for k in range(6))]
        flat(body, pupil, side * (ex + 0.012), BLACK, gap=0.003)
    fin = look["fin"]
    top = 0.5 * height * 0.92
    # The back fin, longest on the deep-bodied kinds.
    flat(body, [(top * 0.9, half - 0.28 * length), (top + fin, half - 0.45 * length),
                (top + fin * 0.6, half - 0.66 * length), (top * 0.6, half - 0.7 * length)],
         0.0, dorsal)
    # The fin under the tail half.
    flat(body, [(-top * 0.75, half - 0.5 * length), (-top - fin * 0.6, half - 0.6 * length),
                (-top * 0.5, half - 0.7 * length)], 0.0, anal)
    for side in (-1, 1):
        side_fin(body, (side * 0.5 * thick * 0.75, -0.12 * height, half - 0.3 * length),
                 (0.5 * fin, -0.05 * height, -0.55 * fin - 0.1 * length),
                 (0.35 * fin, -0.28 * height, -0.4 * fin - 0.06 * length), side, pectoral)

    tail = Part()
    _lathe(tail, kind, look, [TAIL_FROM, 0.8, 0.9, 1.0], pivot)
    t = look["tail"]
    root_z = -half - pivot + 0.02
    h = 0.5 * height * _profile(kind, 1.0)
    if kind.tail == "fork":
        shape = [[(h, root_z), (t * 0.95, root_z - t), (t * 0.35, root_z - t * 0.75), (0.0, root_z - 0.25 * t)],
                 [(0.0, root_z - 0.25 * t), (-t * 0.35, root_z - t * 0.75), (-t * 0.95, root_z - t), (-h, root_z)]]
    elif kind.tail == "lunate":
        shape = [[(h, root_z), (t * 1.05, root_z - t * 0.95), (t * 0.55, root_z - t * 0.75), (0.0, root_z - 0.45 * t)],
                 [(0.0, root_z - 0.45 * t), (-t * 0.55, root_z - t * 0.75), (-t * 1.05, root_z - t * 0.95), (-h, root_z)]]
    elif kind.tail == "round":
        shape = [[(h, root_z)] + [(0.75 * t * math.cos(a), root_z - 0.35 * t - 0.65 * t * math.sin(a) * 0.9)
                                  for a in (math.pi * (0.1 + 0.8 * k / 5) for k in range(6))] + [(-h, root_z)]]
    else:  # square
        shape = [[(h, root_z), (t * 0.75, root_z - t * 0.9), (-t * 0.75, root_z - t * 0.9), (-h, root_z)]]
    for outline in shape:
        flat(tail, [(y, z) for y, z in outline], 0.0, tail_color)
    if kind.finlets:
        for k in range(3):
            z = half - (0.74 + 0.08 * k) * length - pivot
            y = 0.5 * height * _profile(kind, 0.74 + 0.08 * k)
            for sign in (1, -1):
                flat(tail, [(sign * y, z + 0.03), (sign * (y + 0.06), z - 0.02), (sign * y * 0.8, z - 0.05)],
                     0.0, kind.finlets)

    tail_node = Node("Tail", translation=(0.0, 0.0, pivot)).add("Base", tail)
    body_node = Node("Body", children=[tail_node]).add("Base", body)
    return Node("Fish Model", children=[body_node])


def fish_animations(look):
    """"Swim": the tail beats and the body bends against it; "Struggle": a hooked fish
    thrashes its tail and rolls. Both start from the rest pose."""
    beat = [0.0, 0.2, 0.4, 0.6, 0.8]
    swim = Animation("Swim")
    swim.rotate("Tail", beat, [quat_y(a) for a in (0, 24, 0, -24, 0)])
    swim.rotate("Body", beat, [quat_y(a) for a in (0, -5, 0, 5, 0)])
    thrash = [0.0, 0.08, 0.16, 0.24, 0.32]
    struggle = Animation("Struggle")
    struggle.rotate("Tail", thrash, [quat_y(a) for a in (0, 42, 0, -42, 0)])
    struggle.rotate("Body", thrash, [quat_mul(quat_y(y), quat_z(r)) for y, r in
                                     ((0, 0), (-12, 14), (0, 0), (12, -14), (0, 0))])
    return [swim, struggle]


# ---------------------------------------------------------------- the diver

SUIT = (0.12, 0.3, 0.64)
TRIM = (1.0, 0.72, 0.08)
SKIN = (1.0, 0.8, 0.66)
GLASS = (0.62, 0.9, 1.0)
STEEL = (0.8, 0.82, 0.86)
GUN = (0.2, 0.2, 0.24)
ORANGE = (1.0, 0.45, 0.1)


def diver():
    """Lying along +z, head first, back (+y) up. The limbs pivot at the shoulders and hips; at
    rest the arms reach forward, the right one holding the gun with its muzzle at
    (-0.32, -0.12, 1.12), and the legs stretch back."""
    torso = Part()
    torso.box((0, 0, 0.05), (0.5, 0.36, 0.9), SUIT, taper=1.0)
    torso.box((0, -0.01, -0.45), (0.44, 0.32, 0.2), SUIT)                  # hips
    torso.box((0, 0, -0.28), (0.52, 0.38, 0.1), (0.12, 0.12, 0.14))       # weight belt
    torso.box((0, -0.01, -0.28), (0.14, 0.4, 0.12), STEEL)                # its buckle
    for x in (-0.255, 0.255):
        torso.box((x, 0.0, 0.12), (0.02, 0.08, 0.7), TRIM)                 # side stripes
    torso.box((0, 0.08, 0.58), (0.2, 0.14, 0.14), SKIN)                   # neck
    torso.sphere((0, 0.06, 0.74), 0.2, SUIT, segments=8, rings=5, scale=(1.0, 1.0, 1.1))  # hood
    torso.box((0, -0.1, 0.8), (0.26, 0.12, 0.18), SKIN)                  # the face below it
    torso.box((0, -0.17, 0.82), (0.3, 0.06, 0.2), TRIM)                  # mask frame
    torso.box((0, -0.2, 0.83), (0.24, 0.03, 0.14), GLASS)                # its glass
    torso.box((0, -0.16, 0.95), (0.08, 0.08, 0.08), (0.15, 0.15, 0.18))  # regulator
    torso.cylinder((0, 0.3, -0.02), 0.14, 0.78, STEEL, segments=8, axis="z")   # cylinder
    torso.cylinder((0, 0.3, 0.24), 0.145, 0.08, ORANGE, segments=8, axis="z")  # its band
    torso.box((0, 0.3, 0.42), (0.08, 0.08, 0.08), (0.3, 0.3, 0.34))     # valve
    torso.box((0, 0.24, 0.5), (0.04, 0.04, 0.3), (0.15, 0.15, 0.18))    # hose to the mouth

    def arm(side, gun):
        part = Part()
        part.box((0, 0, 0.16), (0.13, 0.13, 0.34), SUIT, taper=0.9)
        part.box((0, 0, 0.08), (0.14, 0.14, 0.03), TRIM)                 # cuff stripe
        part.sphere((0, 0, 0.36), 0.075, (0.15, 0.15, 0.18), segments=6, rings=4)  # glove
        node = Node("Arm" + ("L" if side > 0 else "R"), translation=(0.32 * side, -0.07, 0.3))
        if gun:
            # The game aims from the muzzle's place in this pose, the barrel straight ahead.
            part.box((0, -0.1, 0.38), (0.05, 0.12, 0.06), GUN)           # grip
            part.box((0, -0.05, 0.56), (0.07, 0.07, 0.48), GUN)          # barrel
            part.box((0, -0.05, 0.8), (0.08, 0.08, 0.04), ORANGE)        # muzzle
            part.box((0, 0.01, 0.66), (0.015, 0.015, 0.6), STEEL)        # the spear on top
        return node.add("Base", part)

    def leg(side):
        part = Part()
        part.box((0, 0, -0.34), (0.17, 0.17, 0.68), SUIT, taper=0.8)
        part.box((0, 0, -0.16), (0.18, 0.18, 0.04), TRIM)              # knee stripe
        part.box((0, -0.02, -0.72), (0.13, 0.1, 0.14), (0.15, 0.15, 0.18))   # foot pocket
        part.prism([(-0.09, -0.68), (0.09, -0.68), (0.15, -1.18), (-0.15, -1.18)], -0.035, 0.0,
                   TRIM)                                                   # fin blade
        part.box((0, -0.01, -0.93), (0.02, 0.045, 0.5), ORANGE)          # its rib
        return Node("Leg" + ("L" if side > 0 else "R"), translation=(0.13 * side, 0.0, -0.52)).add("Base", part)

    body = Node("Torso", children=[arm(1, False), arm(-1, True), leg(1), leg(-1)]).add("Base", torso)
    return Node("Diver Model", children=[body])


def diver_animations():
    """Arms and legs turn about x: a positive angle swings an arm down under the belly and a leg
    up towards the back. Every clip moves all four limbs, so a blend between any two settles
    them."""
    def clip(name, times, arm_r, arm_l, leg_l, leg_r, torso=None):
        a = Animation(name)
        a.rotate("ArmR", times, [quat_x(v) for v in arm_r])
        a.rotate("ArmL", times, [quat_x(v) for v in arm_l])
        a.rotate("LegL", times, [quat_x(v) for v in leg_l])
        a.rotate("LegR", times, [quat_x(v) for v in leg_r])
        if torso:
            a.rotate("Torso", times, [quat_x(v) for v in torso])
        return a

    slow = [0.0, 0.6, 1.2, 1.8, 2.4]
    kick = [0.0, 0.2, 0.4, 0.6, 0.8]
    quick = [0.0, 0.15, 0.3, 0.45, 0.6]
    return [
        # Hovering: the gun lowered, the free arm out, slow fin strokes.
        clip("Idle", slow, [35, 38, 35, 32, 35], [70, 74, 70, 66, 70],
             [8, 0, -8, 0, 8], [-8, 0, 8, 0, -8], [0, 0, 0, 0, 0]),
        # Swimming: the gun held out ahead, aiming, the free arm along the side, the legs kicking.
        clip("Swim", kick, [0, 2, 0, -2, 0], [160, 162, 160, 158, 160],
             [0, 24, 0, -24, 0], [0, -24, 0, 24, 0], [0, 2, 0, -2, 0]),
        # The shot: the gun kicks up and the free arm comes in to steady it.
        clip("Aim", [0.0, 0.08, 0.2, 0.45], [0, -14, -4, 0], [160, 60, 25, 20],
             [0, 10, 6, 0], [0, 10, 6, 0], [0, -5, -2, 0]),
        # Pulling the line in, hand over hand, kicking hard to hold on.
        clip("Pull", quick, [5, 40, 10, 40, 5], [40, 10, 40, 10, 40],
             [0, 30, 0, -30, 0], [0, -30, 0, 30, 0], [0, -4, 0, -4, 0]),
        # The jump in: arms ahead, legs together, then one kick.
        clip("Dive", [0.0, 0.4, 0.7, 1.0], [0, -8, -8, 0], [0, -8, -8, 10],
             [0, 0, 20, 0], [0, 0, 20, 0], [0, 0, 0, 0]),
        # Standing on the deck: legs straight, arms down by the sides, the gun held low.
        clip("Stand", [0.0, 1.5, 3.0], [150, 152, 150], [168, 170, 168],
             [0, 0, 0], [0, 0, 0], [0, 0, 0]),
    ]


# ---------------------------------------------------------------- the sea floor

def _jitter(seed):
    """A small repeatable noise in [-1, 1], so a run of the script writes the same files."""
    x = math.sin(seed * 12.9898 + 78.233) * 43758.5453
    return 2.0 * (x - math.floor(x)) - 1.0


def rock():
    """A boulder one unit wide, deep and high, standing on y = 0; the game stretches it to each
    rock's size. Rings of jittered corners narrow to a rounded top; grey faces, darker low down,
    a little moss on the top."""
    sides, levels = 7, [0.0, 0.3, 0.62, 0.86, 1.0]
    widths = [1.0, 0.96, 0.82, 0.58, 0.22]
    rings = []
    for li, (y, w) in enumerate(zip(levels, widths)):
        ring = []
        for k in range(sides):
            a = 2 * math.pi * (k + 0.3 * _jitter(li * 31 + k)) / sides
            r = 0.5 * w * (1.0 + 0.16 * _jitter(li * 17 + k * 5))
            ring.append((r * math.cos(a), y + 0.05 * _jitter(li * 7 + k) * (0 < li < len(levels) - 1),
                         r * math.sin(a)))
        rings.append(ring)
    part = Part()
    for li in range(len(rings) - 1):
        lo, hi = rings[li], rings[li + 1]
        for k in range(sides):
            j = (k + 1) % sides
            t = (li + 0.5) / (len(rings) - 1)
            grey = _shade((0.44, 0.48, 0.52), 0.8 + 0.3 * t + 0.06 * _jitter(li * 13 + k))
            color = _mix(grey, (0.3, 0.52, 0.34), 0.45) if li == len(rings) - 2 else grey
            part.quad(lo[j], lo[k], hi[k], hi[j], color)
    top = (0.0, 1.02, 0.0)
    for k in range(sides):
        j = (k + 1) % sides
        part.tri(rings[-1][j], rings[-1][k], top, (0.34, 0.56, 0.36))
    return Node("Rock").add("Base", part)


def coral():
    """A clump of coral about 1.6 m across on y = 0: a pink branching coral, a purple fan, an
    orange brain coral and yellow tube sponges, each its own bright colour."""
    part = Part()
    pink, fan, brain, tube = (1.0, 0.42, 0.55), (0.62, 0.3, 0.85), (1.0, 0.58, 0.2), (1.0, 0.85, 0.2)
    # The branching coral: a trunk that forks twice.
    def branch(x, y, z, length, lean, turn, depth):
        dx = length * math.sin(math.radians(lean)) * math.cos(math.radians(turn))
        dz = length * math.sin(math.radians(lean)) * math.sin(math.radians(turn))
        dy = length * math.cos(math.radians(lean))
        mid = (x + dx / 2, y + dy / 2, z + dz / 2)
        part.box(mid, (0.07, length, 0.07), pink)
        if depth > 0:
            for side in (-1, 1):
                branch(x + dx, y + dy, z + dz, length * 0.7, lean + 28 * side, turn + 40 * side, depth - 1)
        else:
            part.box((x + dx, y + dy + 0.03, z + dz), (0.1, 0.08, 0.1), (1.0, 0.7, 0.78))
    branch(-0.45, 0.0, 0.05, 0.32, 0, 0, 2)
    # The fan: a flat spread of blades in the plane z = -0.25.
    for k in range(6):
        a = math.radians(-60 + 24 * k)
        tip_x, tip_y = 0.25 + 0.55 * math.sin(a), 0.1 + 0.75 * math.cos(a)
        flat_xy = [(0.25, 0.1), (tip_x - 0.06, tip_y), (tip_x + 0.06, tip_y + 0.04)]
        for off in (-0.006, 0.006):
            tri = [(x, y, -0.25 + off) for x, y in flat_xy]
            n = _normal(*tri)
            if (n[2] >= 0) == (off > 0):
                part.tri(tri[0], tri[1], tri[2], fan)
            else:
                part.tri(tri[0], tri[2], tri[1], fan)
    # The brain coral and its furrows.
    part.sphere((0.35, 0.0, 0.35), 0.3, brain, segments=8, rings=4, scale=(1.0, 0.8, 1.0))
    for k in range(3):
        part.box((0.35, 0.2 + 0.02 * (k == 1), 0.2 + 0.12 * k), (0.44 - 0.1 * abs(k - 1), 0.04, 0.04),
                 (0.85, 0.4, 0.12))
    # Tube sponges.
    for x, z, h in ((-0.05, 0.45, 0.5), (0.08, 0.55, 0.36), (-0.16, 0.58, 0.28)):
        part.cylinder((x, h / 2, z), 0.07, h, tube, segments=6, top_radius=0.08)
        part.cylinder((x, h + 0.005, z), 0.05, 0.01, (0.5, 0.35, 0.1), segments=6)
    return Node("Coral").add("Base", part)


def kelp():
    """A kelp stalk one unit high on y = 0 with leaves in pairs up its length; the game
    stretches it to each plant's height and sways it from the root."""
    part = Part()
    stalk, leaf, dark = (0.42, 0.55, 0.18), (0.34, 0.68, 0.28), (0.2, 0.46, 0.2)
    for i in range(6):
        y0, y1 = i / 6, (i + 1) / 6
        x0, x1 = 0.04 * math.sin(i * 1.3), 0.04 * math.sin((i + 1) * 1.3)
        part.box(((x0 + x1) / 2, (y0 + y1) / 2, 0), (0.05, y1 - y0 + 0.01, 0.05), stalk)
        for side in (-1, 1):
            base = (x1, y1 - 0.06, 0.0)
            tip = (x1 + side * 0.28, y1 + 0.06, 0.05 * side)
            back = (x1 + side * 0.12, y1 - 0.12, -0.04 * side)
            for off in (-0.004, 0.004):
                a, b, c = [(p[0], p[1], p[2] + off) for p in (base, tip, back)]
                n = _normal(a, b, c)
                color = leaf if i % 2 else dark
                if (n[2] >= 0) == (off > 0):
                    part.tri(a, b, c, color)
                else:
                    part.tri(a, c, b, color)
    part.sphere((0.0, 1.0, 0.0), 0.05, (0.55, 0.62, 0.2), segments=6, rings=3)  # float
    return Node("Kelp").add("Base", part)


def fish_file_name(kind):
    return "fish_" + kind.lower()


def write_all(out, sea_life_path):
    with open(sea_life_path) as f:
        sea = json.load(f)
    written = [os.path.join(out, "diver.glb")]
    write_glb(written[0], diver(), MATERIALS, diver_animations())
    for name, root in (("rock", rock()), ("coral", coral()), ("kelp", kelp())):
        written.append(os.path.join(out, name + ".glb"))
        write_glb(written[-1], root, MATERIALS)
    for entry in sea["kinds"]:
        name = entry["fishType"]
        path = os.path.join(out, fish_file_name(name) + ".glb")
        write_glb(path, fish(name, entry["look"]), MATERIALS, fish_animations(entry["look"]))
        written.append(path)
    return written
