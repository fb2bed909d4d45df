"""The sea's models: the ten fish kinds, the diver, and the floor's rocks, coral and kelp.

Each fish is sized by its kind's "look" in assets/sea_life.json (the same sizes its collider is
made from) and painted as the real fish is. It is a body with its side and back fins and a
"Tail" node that pivots where the tail starts, so "Swim" beats the tail and bends the body and
"Struggle" thrashes both. The diver lies along +z, head first and back up, as a swimmer does:
a torso with the cylinder, the mask and the hood, two legs with fins that kick from the hips, and
two arms from the shoulders, the right one holding the harpoon gun with a "Muzzle" node at its
tip. Low-poly and flat-shaded, one primitive per node, painted by vertex colour."""
import json
import math
import os

from glb import Animation, Node, Part, _normal, quat_x, quat_y, quat_z, write_glb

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
    return Node("Fish", children=[body_node])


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
    struggle.rotate("Body", thrash, [_mul(quat_y(y), quat_z(r)) for y, r in
                                     ((0, 0), (-12, 14), (0, 0), (12, -14), (0, 0))])
    return [swim, struggle]


def _mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def fish_file_name(kind):
    return "fish_" + kind.lower()


def write_all(out, sea_life_path):
    with open(sea_life_path) as f:
        sea = json.load(f)
    written = []
    for entry in sea["kinds"]:
        name = entry["fishType"]
        path = os.path.join(out, fish_file_name(name) + ".glb")
        write_glb(path, fish(name, entry["look"]), MATERIALS, fish_animations(entry["look"]))
        written.append(path)
    return written
