"""A small writer of glTF 2.0 binary files: low-poly parts painted by vertex colour, a node
tree, one material per primitive and node animations. Coordinates are glTF's (right-handed,
+y up, models face +z); the game mirrors them into its own left-handed space when it loads."""
import json
import math
import struct


class Part:
    """Flat-shaded triangles with one colour per vertex."""

    def __init__(self):
        self.positions, self.normals, self.colors, self.indices = [], [], [], []

    def merge(self, other):
        base = len(self.positions)
        self.positions += other.positions
        self.normals += other.normals
        self.colors += other.colors
        self.indices += [base + i for i in other.indices]

    def tri(self, a, b, c, color):
        n = _normal(a, b, c)
        base = len(self.positions)
        for p in (a, b, c):
            self.positions.append(p)
            self.normals.append(n)
            self.colors.append(color)
        self.indices += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color):
        self.tri(a, b, c, color)
        self.tri(a, c, d, color)

    def box(self, center, size, color, taper=1.0):
        """A box; `taper` narrows its top face (x and z) for trunks and hats."""
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        tx, tz = hx * taper, hz * taper
        b = [(cx - hx, cy - hy, cz - hz), (cx + hx, cy - hy, cz - hz),
             (cx + hx, cy - hy, cz + hz), (cx - hx, cy - hy, cz + hz)]
        t = [(cx - tx, cy + hy, cz - tz), (cx + tx, cy + hy, cz - tz),
             (cx + tx, cy + hy, cz + tz), (cx - tx, cy + hy, cz + tz)]
        self.quad(b[0], b[1], b[2], b[3], color)  # bottom
        self.quad(t[3], t[2], t[1], t[0], color)  # top
        for i in range(4):
            j = (i + 1) % 4
            self.quad(b[j], b[i], t[i], t[j], color)
        return self

    def cylinder(self, center, radius, height, color, segments=10, top_radius=None, axis="y"):
        top_radius = radius if top_radius is None else top_radius
        h = height / 2
        ring = []
        for i in range(segments):
            a = 2 * math.pi * i / segments
            ring.append((math.cos(a), math.sin(a)))
        def at(u, v, y):
            if axis == "y":
                return (center[0] + u, center[1] + y, center[2] + v)
            if axis == "x":
                return (center[0] + y, center[1] + u, center[2] + v)
            return (center[0] + u, center[1] + v, center[2] + y)
        for i in range(segments):
            (c0, s0), (c1, s1) = ring[i], ring[(i + 1) % segments]
            b0, b1 = at(c0 * radius, s0 * radius, -h), at(c1 * radius, s1 * radius, -h)
            t0, t1 = at(c0 * top_radius, s0 * top_radius, h), at(c1 * top_radius, s1 * top_radius, h)
            top, bottom = at(0, 0, h), at(0, 0, -h)
            # The x and z mappings swap two axes, which turns the winding around.
            if axis == "y":
                self.quad(b0, t0, t1, b1, color)
                self.tri(top, t1, t0, color)
                self.tri(bottom, b0, b1, color)
            else:
                self.quad(b1, t1, t0, b0, color)
                self.tri(top, t0, t1, color)
                self.tri(bottom, b1, b0, color)
        return self

    def prism(self, outline, y0, y1, color, top_scale=1.0):
        """A convex outline [(x, z), ...] extruded from y0 to y1, its top scaled about the
        outline's centre; every face is turned to face outwards."""
        cx = sum(p[0] for p in outline) / len(outline)
        cz = sum(p[1] for p in outline) / len(outline)
        centre = (cx, (y0 + y1) / 2, cz)
        low = [(x, y0, z) for x, z in outline]
        high = [(cx + (x - cx) * top_scale, y1, cz + (z - cz) * top_scale) for x, z in outline]
        def out(a, b, c):
            n = _normal(a, b, c)
            m = [(a[i] + b[i] + c[i]) / 3 - centre[i] for i in range(3)]
            self.tri(a, b, c, color) if sum(n[i] * m[i] for i in range(3)) >= 0 else self.tri(a, c, b, color)
        for i in range(1, len(outline) - 1):
            out(low[0], low[i], low[i + 1])
            out(high[0], high[i], high[i + 1])
        for i in range(len(outline)):
            j = (i + 1) % len(outline)
            out(low[i], low[j], high[j])
            out(low[i], high[j], high[i])
        return self

    def sphere(self, center, radius, color, segments=10, rings=6, scale=(1, 1, 1)):
        def p(i, j):
            th = math.pi * j / rings
            ph = 2 * math.pi * i / segments
            return (center[0] + radius * scale[0] * math.sin(th) * math.cos(ph),
                    center[1] + radius * scale[1] * math.cos(th),
                    center[2] + radius * scale[2] * math.sin(th) * math.sin(ph))
        for j in range(rings):
            for i in range(segments):
                a, b, c, d = p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)
                if j == 0:
                    self.tri(a, c, d, color)
                elif j == rings - 1:
                    self.tri(a, b, d, color)
                else:
                    self.quad(a, b, c, d, color)
        return self


def _normal(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


class Node:
    def __init__(self, name, translation=(0, 0, 0), rotation=None, children=None, scale=None):
        self.name = name
        self.translation = translation
        self.rotation = rotation
        self.scale = scale
        self.children = children or []
        self.primitives = []  # (material name, Part)

    def add(self, material, part):
        # Parts of one material draw as one primitive: one draw call each.
        for used, mine in self.primitives:
            if used == material:
                mine.merge(part)
                return self
        self.primitives.append((material, part))
        return self


def quat_x(degrees):
    a = math.radians(degrees) / 2
    return (math.sin(a), 0.0, 0.0, math.cos(a))


def quat_z(degrees):
    a = math.radians(degrees) / 2
    return (0.0, 0.0, math.sin(a), math.cos(a))


def quat_y(degrees):
    a = math.radians(degrees) / 2
    return (0.0, math.sin(a), 0.0, math.cos(a))


def quat_mul(a, b):
    """The rotation b, then a, as one quaternion (x, y, z, w)."""
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


class Animation:
    def __init__(self, name):
        self.name = name
        self.channels = []  # (node name, path, times, values)

    def rotate(self, node, times, quats):
        self.channels.append((node, "rotation", times, quats))
        return self

    def move(self, node, times, offsets):
        self.channels.append((node, "translation", times, offsets))
        return self


def write_glb(path, root, materials, animations=()):
    """`materials` maps a material name to its base colour (r, g, b, a)."""
    buffer = bytearray()
    views, accessors = [], []

    def add_view(data, target=None):
        while len(buffer) % 4:
            buffer.append(0)
        view = {"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data)}
        if target:
            view["target"] = target
        buffer.extend(data)
        views.append(view)
        return len(views) - 1

    def add_accessor(values, kind, component=5126, target=34962, bounds=False):
        width = {"SCALAR": 1, "VEC3": 3, "VEC4": 4}[kind]
        flat = [x for v in values for x in (v if width > 1 else (v,))]
        fmt = "<%d%s" % (len(flat), "f" if component == 5126 else "I")
        view = add_view(struct.pack(fmt, *flat), target)
        acc = {"bufferView": view, "componentType": component, "count": len(values), "type": kind}
        if bounds:
            acc["min"] = [min(v[i] for v in values) for i in range(width)] if width > 1 else [min(values)]
            acc["max"] = [max(v[i] for v in values) for i in range(width)] if width > 1 else [max(values)]
        accessors.append(acc)
        return len(accessors) - 1

    names = list(materials)
    gl_materials = [{"name": n, "pbrMetallicRoughness": {"baseColorFactor": list(materials[n]),
                                                         "metallicFactor": 0.0,
                                                         "roughnessFactor": 0.9}} for n in names]
    nodes, meshes, index_of = [], [], {}

    def visit(node):
        i = len(nodes)
        index_of[node.name] = i
        entry = {"name": node.name}
        nodes.append(entry)
        if any(v != 0 for v in node.translation):
            entry["translation"] = list(node.translation)
        if node.rotation:
            entry["rotation"] = list(node.rotation)
        if node.scale:
            entry["scale"] = list(node.scale)
        if node.primitives:
            prims = []
            for material, part in node.primitives:
                prims.append({
                    "attributes": {
                        "POSITION": add_accessor(part.positions, "VEC3", bounds=True),
                        "NORMAL": add_accessor(part.normals, "VEC3"),
                        "COLOR_0": add_accessor([c if len(c) == 4 else (*c, 1.0) for c in part.colors], "VEC4"),
                    },
                    "indices": add_accessor(part.indices, "SCALAR", component=5125, target=34963),
                    "material": names.index(material),
                })
            meshes.append({"name": node.name, "primitives": prims})
            entry["mesh"] = len(meshes) - 1
        kids = [visit(c) for c in node.children]
        if kids:
            entry["children"] = kids
        return i

    visit(root)
    gl_animations = []
    for anim in animations:
        samplers, channels = [], []
        for node, target, times, values in anim.channels:
            inp = add_accessor(list(times), "SCALAR", target=None, bounds=True)
            out = add_accessor(list(values), "VEC4" if target == "rotation" else "VEC3", target=None)
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1,
                             "target": {"node": index_of[node], "path": target}})
        gl_animations.append({"name": anim.name, "samplers": samplers, "channels": channels})

    doc = {"asset": {"version": "2.0", "generator": "Kaiyo Kitchen scripts/models"},
           "scene": 0, "scenes": [{"nodes": [0]}], "nodes": nodes, "meshes": meshes,
           "materials": gl_materials, "accessors": accessors, "bufferViews": views,
           "buffers": [{"byteLength": len(buffer)}]}
    if gl_animations:
        doc["animations"] = gl_animations
    text = json.dumps(doc, separators=(",", ":")).encode()
    while len(text) % 4:
        text += b" "
    while len(buffer) % 4:
        buffer.append(0)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text + struct.pack("<II", len(buffer), 0x004E4942) + bytes(buffer)
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)
