"""The restaurant's props, written by make_models.py into assets/models/: the trash bin, the upgrade
booth, the waiter station, the dollar bundle and the coin, a dish on its plate for each kind of
dish picture, the table's place setting and a half-eaten meal, the jetty, the floor, the walls,
the front planters, the bench and the decoration (plants, lanterns, the shop sign, the noren
over the door).

Sizes match the floor the game builds (its colliders and zones stay where they are): the floor
is 22 x 18 m with the kitchen tiles 13 x 3.6 m at z 2.8 to 6.4, the jetty 2.4 x 7 m, a wall or
planter piece 2 m long (the game stretches pieces to fill each wall). Every prop is painted by
vertex colour with one shared material, "Base"; a dish's topping is "Fish" and the waiter
station's front "Accent", which the game paints per recipe and in the waiters' colour. Coins
and notes come in stacks, so they stay a handful of triangles."""
import math
import os

from glb import Animation, Node, Part, quat_x, write_glb

WHITE = (0.97, 0.97, 0.98)
INK = (0.13, 0.13, 0.16)
WOOD = (0.74, 0.5, 0.3)
WOOD_DARK = (0.42, 0.27, 0.17)
WOOD_LIGHT = (0.9, 0.7, 0.45)
PLASTER = (0.98, 0.93, 0.82)
RED = (0.88, 0.18, 0.2)
GOLD = (1.0, 0.8, 0.2)
GOLD_DARK = (0.85, 0.6, 0.1)
GREEN = (0.3, 0.72, 0.35)
GREEN_DARK = (0.16, 0.5, 0.26)
LEAF = (0.38, 0.8, 0.36)
STEEL = (0.78, 0.8, 0.84)
RICE = (0.99, 0.99, 0.96)
NORI = (0.1, 0.2, 0.14)
SLATE = (0.3, 0.36, 0.48)
PURPLE = (0.55, 0.32, 0.85)
LILAC = (0.82, 0.7, 1.0)
INDIGO = (0.16, 0.2, 0.45)
TERRACOTTA = (0.82, 0.42, 0.26)

BASE = {"Base": (1.0, 1.0, 1.0, 1.0)}


def disc(part, center, radius, color, segments=8, down=False):
    """A flat disc facing up (or down): `segments` triangles."""
    cx, cy, cz = center
    for i in range(segments):
        a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
        p0 = (cx + radius * math.cos(a0), cy, cz + radius * math.sin(a0))
        p1 = (cx + radius * math.cos(a1), cy, cz + radius * math.sin(a1))
        part.tri(center, p0, p1, color) if down else part.tri(center, p1, p0, color)
    return part


def flat_quad(part, x0, z0, x1, z1, y, color):
    """A rectangle facing up."""
    part.quad((x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0), color)


def star(part, center, outer, inner, color, points=5):
    """A flat star on a wall facing -z."""
    cx, cy, cz = center
    rim = []
    for i in range(points * 2):
        a = math.pi / 2 + math.pi * i / points
        r = outer if i % 2 == 0 else inner
        rim.append((cx + r * math.cos(a), cy + r * math.sin(a), cz))
    for i in range(len(rim)):
        part.tri(center, rim[(i + 1) % len(rim)], rim[i], color)


def wedge(part, a, b, c, color, thickness):
    """A triangle facing -z with a back, `thickness` deep (bows, flags)."""
    back = [(x, y, z + thickness) for x, y, z in (a, b, c)]
    part.tri(a, c, b, color)
    part.tri(back[0], back[1], back[2], color)


# ---------------------------------------------------------------- floor furniture


def trash_bin():
    """A green bin 1 m high whose lid hinges at the back; "Open" lifts it, "Closed" shuts it."""
    body = Part()
    body.cylinder((0, 0.47, 0), 0.4, 0.94, GREEN, segments=8, top_radius=0.45)
    body.cylinder((0, 0.6, 0), 0.44, 0.1, GREEN_DARK, segments=8)           # a band
    body.box((0, 0.36, -0.4), (0.3, 0.3, 0.04), WHITE, taper=0.95)          # the label
    body.box((0, 0.36, -0.42), (0.16, 0.04, 0.02), GREEN_DARK)
    body.box((0, 0.05, -0.48), (0.22, 0.05, 0.14), INK)                      # the pedal
    lid = Part()
    lid.cylinder((0, 0.03, -0.46), 0.48, 0.06, GREEN_DARK, segments=8)
    lid.box((0, 0.09, -0.75), (0.22, 0.05, 0.06), RED)                       # its handle
    hinge = Node("Lid", translation=(0, 0.95, 0.46)).add("Base", lid)
    root = Node("Trash Bin", children=[hinge]).add("Base", body)
    times = [0.0, 0.2]
    opened = Animation("Open").rotate("Lid", times, [quat_x(0), quat_x(100)])
    closed = Animation("Closed").rotate("Lid", times, [quat_x(0), quat_x(0)])
    return root, [opened, closed]


def upgrade_booth():
    """The recipe booth: a purple counter 2.2 x 1.5 x 1 m with a gold star, a board of dishes
    behind it and a striped awning; the player stands at -z."""
    p = Part()
    p.box((0, 0.7, 0.4), (2.2, 1.4, 1.0), PURPLE)
    p.box((0, 1.45, 0.4), (2.34, 0.1, 1.14), LILAC)                          # the top
    p.box((0, 0.06, 0.4), (2.3, 0.12, 1.1), (0.36, 0.2, 0.6))                # the plinth
    p.box((0, 1.22, -0.11), (2.2, 0.06, 0.02), GOLD)                         # a gold trim
    star(p, (0, 0.68, -0.115), 0.36, 0.15, GOLD)
    for x in (-0.75, 0.75):                                                  # small stars
        star(p, (x, 0.68, -0.115), 0.14, 0.06, (1.0, 0.92, 0.6))
    for x in (-1.05, 1.05):                                                  # the awning posts
        p.box((x, 1.8, 0.82), (0.08, 0.7, 0.08), WOOD_DARK)
    p.box((0, 1.82, 0.86), (1.9, 0.56, 0.06), (0.3, 0.18, 0.5))              # the dish board
    for x, topping in ((-0.6, (0.95, 0.4, 0.35)), (0, (1.0, 0.62, 0.2)), (0.6, (0.3, 0.55, 1.0))):
        disc(p, (x, 1.82, 0.82), 0.2, WHITE, segments=8)
        p.box((x, 1.82, 0.81), (0.22, 0.1, 0.02), topping)
    # The awning: stripes sloping down towards the front, with a scalloped edge; low and in
    # purples, so the white sign above it reads.
    stripes, x0, width = 8, -1.15, 2.3 / 8
    back, front = (0.95, 2.15), (-0.25, 1.9)
    for i in range(stripes):
        a, b = x0 + i * width, x0 + (i + 1) * width
        color = LILAC if i % 2 else PURPLE
        top = [(a, back[1], back[0]), (b, back[1], back[0]), (b, front[1], front[0]),
               (a, front[1], front[0])]
        p.quad(top[0], top[1], top[2], top[3], color)
        p.quad(top[3], top[2], top[1], top[0], color)
        tip = ((a + b) / 2, front[1] - 0.14, front[0])
        p.tri((a, front[1], front[0]), (b, front[1], front[0]), tip, color)
        p.tri((b, front[1], front[0]), (a, front[1], front[0]), tip, color)
    return Node("Upgrade Booth").add("Base", p)


def waiter_station():
    """The waiters' stand, 0.9 m across and 1 m high: a wooden lectern whose front ("Accent")
    takes the waiters' colour, a red bow on it, a service bell and a stack of trays."""
    p = Part()
    p.box((0, 0.47, 0), (0.74, 0.94, 0.66), WOOD, taper=0.9)
    p.box((0, 0.04, 0), (0.86, 0.08, 0.78), WOOD_DARK)
    p.box((0, 0.97, 0), (0.88, 0.06, 0.8), WOOD_LIGHT)
    wedge(p, (0, 0.64, -0.37), (-0.16, 0.72, -0.37), (-0.16, 0.56, -0.37), RED, 0.02)
    wedge(p, (0, 0.64, -0.37), (0.16, 0.56, -0.37), (0.16, 0.72, -0.37), RED, 0.02)
    p.box((0, 0.64, -0.375), (0.06, 0.06, 0.03), RED)
    p.cylinder((-0.12, 1.02, -0.05), 0.14, 0.03, GOLD_DARK, segments=8)      # the bell
    p.sphere((-0.12, 1.03, -0.05), 0.12, GOLD, segments=8, rings=4, scale=(1, 0.8, 1))
    p.cylinder((-0.12, 1.15, -0.05), 0.02, 0.04, GOLD_DARK, segments=5)
    for i in range(3):                                                       # the trays
        p.cylinder((0.2, 1.015 + 0.025 * i, 0.12), 0.2, 0.015, STEEL, segments=8)
    front = Part().box((0, 0.47, -0.34), (0.56, 0.62, 0.02), WHITE)
    return Node("Waiter Stand").add("Base", p).add("Accent", front)


def bench():
    """The waiters' bench, 1.8 x 0.5 m, its seat 0.45 m high."""
    p = Part()
    p.box((0, 0.42, 0), (1.8, 0.08, 0.5), WOOD_LIGHT)
    for x in (-0.78, 0.78):
        p.box((x, 0.19, 0), (0.1, 0.38, 0.42), WOOD_DARK)
    p.box((0, 0.49, 0.02), (1.5, 0.06, 0.38), (0.85, 0.3, 0.3))             # a cushion
    return Node("Bench").add("Base", p)


# ---------------------------------------------------------------- money


def note():
    """A bundle of dollar notes 0.55 x 0.06 x 0.3 m with a paper band round its middle."""
    p = Part()
    green, band, light = (0.35, 0.75, 0.38), (0.97, 0.93, 0.66), (0.55, 0.88, 0.55)
    y0, y1, hx, hz, hb = 0.01, 0.07, 0.275, 0.15, 0.07
    for x0, x1, color in ((-hx, -hb, green), (-hb, hb, band), (hb, hx, green)):
        top = light if color == green else band
        p.quad((x0, y1, -hz), (x0, y1, hz), (x1, y1, hz), (x1, y1, -hz), top)
        p.quad((x0, y0, -hz), (x1, y0, -hz), (x1, y0, hz), (x0, y0, hz), color)
        p.quad((x0, y0, -hz), (x0, y1, -hz), (x1, y1, -hz), (x1, y0, -hz), color)
        p.quad((x1, y0, hz), (x1, y1, hz), (x0, y1, hz), (x0, y0, hz), color)
    p.quad((-hx, y0, hz), (-hx, y1, hz), (-hx, y1, -hz), (-hx, y0, -hz), green)
    p.quad((hx, y0, -hz), (hx, y1, -hz), (hx, y1, hz), (hx, y0, hz), green)
    return Node("Dollar Note").add("Base", p)


def coin():
    """A gold coin 0.24 m across: an octagon, bright on top."""
    p = Part()
    r, y0, y1, n = 0.12, 0.0, 0.035, 8
    rim = [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]
    for i in range(n):
        (x0, z0), (x1, z1) = rim[i], rim[(i + 1) % n]
        p.quad((x0, y0, z0), (x0, y1, z0), (x1, y1, z1), (x1, y0, z1), GOLD_DARK)
    for i in range(1, n - 1):
        p.tri((rim[0][0], y1, rim[0][1]), (rim[i + 1][0], y1, rim[i + 1][1]),
              (rim[i][0], y1, rim[i][1]), GOLD)
        p.tri((rim[0][0], y0, rim[0][1]), (rim[i][0], y0, rim[i][1]),
              (rim[i + 1][0], y0, rim[i + 1][1]), GOLD_DARK)
    return Node("Coin").add("Base", p)


# ---------------------------------------------------------------- dishes


def plate(part, y=0.0):
    """A plate 0.56 m across and 0.05 m high: slate rim, white inside."""
    part.cylinder((0, y + 0.025, 0), 0.2, 0.05, SLATE, segments=10, top_radius=0.29)
    disc(part, (0, y + 0.051, 0), 0.24, WHITE, segments=10)


def nigiri(base, fish):
    for x in (-0.085, 0.085):
        base.box((x, 0.085, 0), (0.13, 0.07, 0.22), RICE, taper=0.85)
        fish.box((x, 0.135, 0), (0.15, 0.035, 0.26), WHITE, taper=0.8)
    base.box((0.085, 0.14, 0), (0.155, 0.04, 0.05), NORI)  # a nori belt on one


def maki(base, fish):
    for x in (-0.15, 0.0, 0.15):
        base.cylinder((x, 0.1, 0), 0.068, 0.1, NORI, segments=8)
        disc(base, (x, 0.151, 0), 0.058, RICE, segments=8)
        disc(fish, (x, 0.152, 0), 0.028, WHITE, segments=6)


def sashimi(base, fish):
    leaf = (0.35, 0.72, 0.3)
    base.quad((-0.2, 0.056, 0.0), (0.0, 0.056, 0.14), (0.2, 0.056, 0.0), (0.0, 0.056, -0.14), leaf)
    for i, x in enumerate((-0.12, 0.0, 0.12)):
        fish.box((x, 0.075 + 0.012 * i, 0.02 * i), (0.1, 0.035, 0.22), WHITE, taper=0.85)
    base.sphere((0.14, 0.08, -0.12), 0.05, RICE, segments=6, rings=3)       # grated radish
    base.sphere((0.2, 0.07, -0.06), 0.03, (0.55, 0.8, 0.3), segments=5, rings=3)  # wasabi


def temaki(base, fish):
    base.cylinder((0, 0.13, 0), 0.03, 0.16, NORI, segments=8, top_radius=0.11)
    disc(base, (0, 0.205, 0), 0.095, RICE, segments=8)
    fish.box((0.02, 0.215, 0.02), (0.1, 0.04, 0.08), WHITE)
    base.box((-0.05, 0.22, -0.02), (0.03, 0.06, 0.03), (0.45, 0.78, 0.3))   # cucumber
    base.cylinder((0, 0.065, 0), 0.09, 0.025, RICE, segments=6)             # a rice stand


def gunkan(base, fish):
    for x in (-0.09, 0.09):
        base.cylinder((x, 0.1, 0), 0.075, 0.09, NORI, segments=8)
        fish.sphere((x, 0.145, 0), 0.07, WHITE, segments=6, rings=3, scale=(1, 0.5, 1))


def whole_fish(base, fish):
    """A little whole fish on a bed of rice, tied with a band of nori."""
    base.box((0, 0.08, 0), (0.34, 0.06, 0.16), RICE, taper=0.9)
    fish.sphere((-0.03, 0.13, 0), 0.14, WHITE, segments=8, rings=4, scale=(1, 0.35, 0.5))
    wedge(fish, (0.09, 0.13, -0.015), (0.21, 0.19, -0.015), (0.21, 0.07, -0.015), WHITE, 0.03)
    base.box((0.0, 0.135, 0), (0.04, 0.07, 0.16), NORI)


DISHES = {"nigiri": nigiri, "maki": maki, "sashimi": sashimi, "temaki": temaki, "gunkan": gunkan,
          "fish": whole_fish}


def dish(kind):
    """A dish of that picture's kind on its plate, under 0.22 m high so dishes stack; "Fish"
    is the topping, painted in the recipe's colour."""
    base, fish = Part(), Part()
    plate(base)
    DISHES[kind](base, fish)
    return Node("Dish").add("Base", base).add("Fish", fish)


def place_setting():
    """A bamboo mat and chopsticks, where a guest's dish is put down."""
    p = Part()
    flat_quad(p, -0.26, -0.2, 0.26, 0.2, 0.005, (0.86, 0.76, 0.5))
    for z in (-0.12, 0.0, 0.12):
        flat_quad(p, -0.26, z - 0.005, 0.26, z + 0.005, 0.007, (0.7, 0.58, 0.35))
    for x in (0.2, 0.23):
        p.box((x, 0.015, 0), (0.015, 0.015, 0.34), (0.55, 0.3, 0.2))
    return Node("Place Setting").add("Base", p)


def meal():
    """A meal half eaten: a plate with two pieces left and the chopsticks across it."""
    p = Part()
    plate(p)
    for x in (-0.07, 0.06):
        p.box((x, 0.085, 0.02), (0.1, 0.06, 0.16), RICE, taper=0.85)
        p.box((x, 0.125, 0.02), (0.12, 0.03, 0.19), (0.98, 0.55, 0.35), taper=0.8)
    for z in (-0.1, -0.07):
        p.box((0, 0.07, z), (0.42, 0.015, 0.015), (0.55, 0.3, 0.2))
    return Node("Meal").add("Base", p)


# ---------------------------------------------------------------- the room


def shade(color, k):
    return tuple(min(1.0, c * k) for c in color)


def floor():
    """The floor, 22 x 18 m, its top 4 mm up: planks running front to back with staggered
    joints, and the kitchen's tiles (13 x 3.6 m at z 2.8 to 6.4). The seams between them are
    the colour of the slab beneath, which the game paints dark."""
    p = Part()
    y = 0.004
    tiles = (-6.5, 2.8, 6.5, 6.4)
    plank, seam = 0.5, 0.025
    for i in range(44):
        x0 = -11 + i * plank + seam / 2
        x1 = x0 + plank - seam
        z, first = -9.0, True
        while z < 9.0:
            length = 2.4 if not first else 0.6 + 0.6 * ((i * 3) % 4)
            z1 = min(9.0, z + length)
            k = (0.95, 1.0, 1.04, 0.98)[(i * 3 + int(z * 7)) % 4]
            color = shade((0.9, 0.72, 0.5), k)
            inside = x1 > tiles[0] and x0 < tiles[2]
            if inside and z < tiles[3] and z1 > tiles[1]:
                # Around the tiled kitchen: the plank stops at its edges.
                if z < tiles[1]:
                    flat_quad(p, x0, z, x1, tiles[1], y, color)
                if z1 > tiles[3]:
                    flat_quad(p, x0, tiles[3], x1, z1, y, color)
            else:
                flat_quad(p, x0, z, x1, z1 - seam, y, color)
            z, first = z1, False
    # The tiles' joints are the slab's colour too, so the kitchen is one layer deep.
    size, gap = 0.6, 0.012
    nx, nz = round((tiles[2] - tiles[0]) / size), round((tiles[3] - tiles[1]) / size)
    sx, sz = (tiles[2] - tiles[0]) / nx, (tiles[3] - tiles[1]) / nz
    for i in range(nx):
        for j in range(nz):
            color = (0.96, 0.97, 0.98) if (i + j) % 2 else (0.72, 0.84, 0.9)
            flat_quad(p, tiles[0] + i * sx + gap, tiles[1] + j * sz + gap,
                      tiles[0] + (i + 1) * sx - gap, tiles[1] + (j + 1) * sz - gap, y, color)
    # A wooden sill along the kitchen's front edge.
    p.box((0, 0.012, tiles[1]), (13.0, 0.02, 0.1), WOOD_DARK)
    return Node("Floor Planks").add("Base", p)


def jetty():
    """The jetty, 2.4 x 7 m, land at +z: planks across on two beams, posts into the water and
    bollards at the sea end."""
    p = Part()
    width, length, plank, gap = 2.5, 7.0, 0.3, 0.04
    count = int(length / (plank + gap))
    start = -count * (plank + gap) / 2
    for i in range(count):
        z = start + i * (plank + gap) + gap / 2 + plank / 2
        k = (0.95, 1.04, 0.9, 1.0, 1.07)[i % 5]
        p.box((0.03 * ((i % 3) - 1), 0.05, z), (width, 0.06, plank), shade(WOOD, k))
    for x in (-1.0, 1.0):
        p.box((x, -0.04, 0), (0.16, 0.12, length), WOOD_DARK)
    for z in (-3.35, -1.2, 1.0, 3.0):
        for x in (-1.22, 1.22):
            top = 0.32 if z < -3 else 0.0
            p.cylinder((x, (top - 1.2) / 2, z), 0.11, 1.2 + top, WOOD_DARK, segments=6)
            if top:
                p.cylinder((x, top + 0.02, z), 0.13, 0.05, INK, segments=6)
    return Node("Jetty Planks").add("Base", p)


def wall_panel():
    """A piece of wall 2 m long, 2 m high and 0.3 m thick: a dark wooden base, cream plaster, a
    beam on top and a post at one end. The game stretches it along each wall."""
    p = Part()
    p.box((0, 0.45, 0), (2.0, 0.9, 0.3), WOOD)
    for x in (-0.75, -0.25, 0.25, 0.75):
        p.box((x, 0.45, 0), (0.03, 0.8, 0.32), WOOD_DARK)                   # board seams
    p.box((0, 0.9, 0), (2.0, 0.06, 0.34), WOOD_DARK)
    p.box((0, 1.38, 0), (2.0, 0.9, 0.26), PLASTER)
    p.box((0, 1.91, 0), (2.04, 0.18, 0.36), WOOD_DARK)
    p.box((0.94, 1.0, 0), (0.14, 2.0, 0.36), WOOD_DARK)
    return Node("Wall Panel").add("Base", p)


def planter():
    """A planter 2 m long, 0.6 m high and 0.3 m thick along the open front, shrubs on top."""
    p = Part()
    p.box((0, 0.28, 0), (2.0, 0.56, 0.3), WOOD)
    p.box((0, 0.58, 0), (2.04, 0.06, 0.36), WOOD_DARK)
    for x in (-0.98, 0.98):
        p.box((x, 0.3, 0), (0.06, 0.6, 0.34), WOOD_DARK)
    for i, x in enumerate((-0.55, 0.0, 0.55)):
        color = (GREEN, LEAF, GREEN)[i]
        p.sphere((x, 0.66, 0), 0.3, color, segments=6, rings=4, scale=(1.1, 0.6, 0.6))
        p.sphere((x + 0.2, 0.7, 0), 0.08, (1.0, 0.55, 0.7), segments=5, rings=3)  # a flower
    return Node("Planter").add("Base", p)


# ---------------------------------------------------------------- decoration


def plant():
    """A potted topiary 1.5 m high."""
    p = Part()
    p.cylinder((0, 0.22, 0), 0.22, 0.44, TERRACOTTA, segments=8, top_radius=0.3)
    p.cylinder((0, 0.46, 0), 0.32, 0.06, shade(TERRACOTTA, 0.8), segments=8)
    p.cylinder((0, 0.75, 0), 0.04, 0.6, WOOD_DARK, segments=5)
    p.sphere((0, 1.05, 0), 0.38, GREEN, segments=8, rings=5)
    p.sphere((0.12, 1.38, 0.05), 0.25, LEAF, segments=7, rings=4)
    return Node("Plant").add("Base", p)


def lantern():
    """A red paper lantern on a bracket, hung 1.4 to 1.9 m up from a wall at +z."""
    p = Part()
    p.sphere((0, 1.6, 0), 0.22, RED, segments=8, rings=5, scale=(1, 1.25, 1))
    p.cylinder((0, 1.6, 0), 0.225, 0.06, (1.0, 0.95, 0.8), segments=8)      # a pale band
    p.cylinder((0, 1.88, 0), 0.12, 0.06, INK, segments=8)
    p.cylinder((0, 1.32, 0), 0.12, 0.05, INK, segments=8)
    p.box((0, 1.92, 0.16), (0.04, 0.04, 0.36), INK)                         # the bracket
    p.box((0, 1.26, 0), (0.03, 0.08, 0.03), GOLD)                            # a tassel
    return Node("Lantern").add("Base", p)


def sign():
    """The shop sign, 4 x 0.9 m, on top of the back wall: a wooden board with a red sun, a fish
    and a piece of nigiri."""
    p = Part()
    p.box((0, 0.45, 0), (4.0, 0.9, 0.12), WOOD_DARK)
    p.box((0, 0.45, -0.05), (3.7, 0.66, 0.04), PLASTER)
    disc_x = -1.3
    for i in range(12):  # the sun, a disc facing -z
        a0, a1 = 2 * math.pi * i / 12, 2 * math.pi * (i + 1) / 12
        c = (disc_x, 0.45, -0.075)
        p.tri(c, (disc_x + 0.27 * math.cos(a1), 0.45 + 0.27 * math.sin(a1), -0.075),
              (disc_x + 0.27 * math.cos(a0), 0.45 + 0.27 * math.sin(a0), -0.075), RED)
    fish = [(-0.5, 0.45), (-0.2, 0.62), (0.35, 0.58), (0.6, 0.45), (0.35, 0.32), (-0.2, 0.28)]
    for i in range(1, len(fish) - 1):
        a, b, c = fish[0], fish[i], fish[i + 1]
        p.tri((a[0], a[1], -0.075), (c[0], c[1], -0.075), (b[0], b[1], -0.075), (0.25, 0.5, 0.9))
    p.tri((0.55, 0.45, -0.075), (0.85, 0.3, -0.075), (0.85, 0.6, -0.075), (0.25, 0.5, 0.9))
    p.box((-0.05, 0.5, -0.08), (0.06, 0.06, 0.01), INK)                      # its eye
    p.box((1.35, 0.38, -0.09), (0.5, 0.14, 0.04), RICE)                      # the nigiri
    p.box((1.35, 0.49, -0.1), (0.56, 0.08, 0.04), (0.98, 0.5, 0.35), taper=0.85)
    for x in (-1.7, 1.7):
        p.box((x, -0.2, 0.02), (0.08, 0.5, 0.08), WOOD_DARK)                # its legs
    return Node("Shop Sign").add("Base", p)


def noren():
    """The door's frame over the 2 m gap in the front planters, with the indigo noren curtain
    (three panels with a white wave), 2.5 m high; customers walk under it."""
    p = Part()
    for x in (-1.05, 1.05):
        p.box((x, 1.25, 0), (0.14, 2.5, 0.14), WOOD_DARK)
    p.box((0, 2.45, 0), (2.5, 0.14, 0.2), WOOD_DARK)
    p.box((0, 2.58, 0), (2.8, 0.08, 0.36), RED)
    for i, x in enumerate((-0.66, 0.0, 0.66)):
        p.box((x, 2.13, 0), (0.62, 0.5, 0.03), INDIGO)
        p.box((x, 2.06, -0.02), (0.5, 0.06, 0.01), WHITE)
        p.box((x + (0.1 if i % 2 else -0.1), 2.2, -0.02), (0.2, 0.05, 0.01), WHITE)
    return Node("Noren Gate").add("Base", p)


def write_all(out):
    """Writes every prop into `out`; returns the paths written."""
    written = []

    def write(name, root, materials=BASE, animations=()):
        path = os.path.join(out, name + ".glb")
        write_glb(path, root, materials, animations)
        written.append(path)

    bin_root, bin_clips = trash_bin()
    write("trash_bin", bin_root, animations=bin_clips)
    write("upgrade_booth", upgrade_booth())
    write("waiter_station", waiter_station(), {**BASE, "Accent": (1.0, 1.0, 1.0, 1.0)})
    write("bench", bench())
    write("dollar_note", note())
    write("coin", coin())
    for kind in DISHES:
        write("dish_" + kind, dish(kind), {**BASE, "Fish": (1.0, 1.0, 1.0, 1.0)})
    write("place_setting", place_setting())
    write("meal", meal())
    write("floor", floor())
    write("jetty", jetty())
    write("wall_panel", wall_panel())
    write("planter", planter())
    write("plant", plant())
    write("lantern", lantern())
    write("shop_sign", sign())
    write("noren", noren())
    return written
