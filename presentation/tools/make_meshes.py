#!/usr/bin/env python3
"""Writes the game's generated meshes (ball patterns, pitch markings, stands and crowd, the
facing pointer) into assets/meshes/. Run from anywhere: python3 presentation/tools/make_meshes.py

Front faces wind so that cross(b - a, c - a) points out of the surface."""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "meshes")


def norm(v):
    l = math.sqrt(sum(x * x for x in v))
    return [x / l for x in v] if l > 0 else [0.0, 0.0, 0.0]


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def mul(a, s):
    return [x * s for x in a]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


class Builder:
    def __init__(self):
        self.pos, self.nrm, self.col, self.subs = [], [], [], [[]]

    def vertex(self, p, n, c=(1, 1, 1, 1)):
        self.pos.append(list(p))
        self.nrm.append(list(n))
        self.col.append(list(c))
        return len(self.pos) - 1

    def tri(self, a, b, c, outward, sub_index=0):
        pa, pb, pc = self.pos[a], self.pos[b], self.pos[c]
        if dot(cross(sub(pb, pa), sub(pc, pa)), outward) < 0:
            b, c = c, b
        while len(self.subs) <= sub_index:
            self.subs.append([])
        self.subs[sub_index] += [a, b, c]

    def quad(self, p0, p1, p2, p3, n, c, sub_index=0):
        """A flat four-sided piece (corners in order round the edge)."""
        i = [self.vertex(p, n, c) for p in (p0, p1, p2, p3)]
        self.tri(i[0], i[1], i[2], n, sub_index)
        self.tri(i[0], i[2], i[3], n, sub_index)

    def box(self, centre, size, c, sub_index=0, skip_bottom=True, skip=()):
        """`skip` lists the outward normals of faces left out (ones nobody can see)."""
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        x, y, z = centre
        faces = [
            ([0, 1, 0], [[x - hx, y + hy, z - hz], [x + hx, y + hy, z - hz], [x + hx, y + hy, z + hz], [x - hx, y + hy, z + hz]]),
            ([0, 0, 1], [[x - hx, y - hy, z + hz], [x + hx, y - hy, z + hz], [x + hx, y + hy, z + hz], [x - hx, y + hy, z + hz]]),
            ([0, 0, -1], [[x - hx, y - hy, z - hz], [x + hx, y - hy, z - hz], [x + hx, y + hy, z - hz], [x - hx, y + hy, z - hz]]),
            ([1, 0, 0], [[x + hx, y - hy, z - hz], [x + hx, y - hy, z + hz], [x + hx, y + hy, z + hz], [x + hx, y + hy, z - hz]]),
            ([-1, 0, 0], [[x - hx, y - hy, z - hz], [x - hx, y - hy, z + hz], [x - hx, y + hy, z + hz], [x - hx, y + hy, z - hz]]),
        ]
        if not skip_bottom:
            faces.append(([0, -1, 0], [[x - hx, y - hy, z - hz], [x + hx, y - hy, z - hz], [x + hx, y - hy, z + hz], [x - hx, y - hy, z + hz]]))
        for n, q in faces:
            if tuple(n) not in skip:
                self.quad(q[0], q[1], q[2], q[3], n, c, sub_index)

    def ellipsoid(self, centre, radii, c, segments=8, rings=5, sub_index=0):
        first = len(self.pos)
        for r in range(rings + 1):
            phi = math.pi * r / rings
            for s in range(segments + 1):
                a = 2 * math.pi * s / segments
                d = [math.sin(phi) * math.sin(a), math.cos(phi), math.sin(phi) * math.cos(a)]
                p = [centre[i] + d[i] * radii[i] for i in range(3)]
                n = norm([d[i] / radii[i] for i in range(3)])
                self.vertex(p, n, c)
        for r in range(rings):
            for s in range(segments):
                a = first + r * (segments + 1) + s
                b = a + segments + 1
                mid = norm(sub(add(self.pos[a], self.pos[b + 1]), mul(centre, 2)))
                if r > 0:
                    self.tri(a, b, a + 1, mid, sub_index)
                if r < rings - 1:
                    self.tri(a + 1, b, b + 1, mid, sub_index)

    def write(self, name, normals=True, digits=4):
        path = os.path.join(ROOT, name + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        r = lambda v: [round(x, digits) for x in v]
        doc = {"vertices": [r(p) for p in self.pos]}
        if normals:  # otherwise the loader smooths them from the faces
            doc["normals"] = [r(n) for n in self.nrm]
        doc["colors"] = [r(c) for c in self.col]
        doc["submeshes"] = [s for s in self.subs if s]
        with open(path, "w") as f:
            f.write("{\n")
            keys = list(doc.keys())
            for k in keys:
                f.write(' "%s": %s%s\n' % (k, json.dumps(doc[k], separators=(",", ":")), "," if k != keys[-1] else ""))
            f.write("}\n")
        print("wrote", path, len(self.pos), "vertices", sum(len(s) for s in self.subs) // 3, "triangles")


# ---------------------------------------------------------------- ball


def icosphere(level):
    t = (1 + math.sqrt(5)) / 2
    verts = [norm(v) for v in [[-1, t, 0], [1, t, 0], [-1, -t, 0], [1, -t, 0], [0, -1, t], [0, 1, t], [0, -1, -t],
                               [0, 1, -t], [t, 0, -1], [t, 0, 1], [-t, 0, -1], [-t, 0, 1]]]
    faces = [[0, 11, 5], [0, 5, 1], [0, 1, 7], [0, 7, 10], [0, 10, 11], [1, 5, 9], [5, 11, 4], [11, 10, 2], [10, 7, 6],
             [7, 1, 8], [3, 9, 4], [3, 4, 2], [3, 2, 6], [3, 6, 8], [3, 8, 9], [4, 9, 5], [2, 4, 11], [6, 2, 10],
             [8, 6, 7], [9, 8, 1]]
    corners = [list(v) for v in verts]
    for _ in range(level):
        cache = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in cache:
                verts.append(norm(mul(add(verts[a], verts[b]), 0.5)))
                cache[key] = len(verts) - 1
            return cache[key]

        nf = []
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [[a, ab, ca], [b, bc, ab], [c, ca, bc], [ab, bc, ca]]
        faces = nf
    return verts, faces, corners


def pentagon_shade(p, corners, radius):
    """1 inside one of the twelve pentagons of a classic ball, 0 outside."""
    c = max(corners, key=lambda k: dot(k, p))
    neighbours = sorted(corners, key=lambda k: -dot(k, c))[1:6]
    d = dot(p, c)
    q = sub(mul(p, 1.0 / d), c)  # onto the tangent plane at c
    apothem = radius * math.cos(math.pi / 5)
    for n in neighbours:
        t = norm(sub(n, mul(c, dot(n, c))))
        if dot(q, mul(t, -1)) > apothem:
            return 0.0
    return 1.0


def ball(name, level, radius, patch):
    verts, faces, corners = icosphere(level)
    b = Builder()
    white = (0.97, 0.97, 0.95, 1)
    dark = (0.12, 0.12, 0.16, 1)
    for v in verts:
        s = pentagon_shade(v, corners, patch)
        c = [white[i] * (1 - s) + dark[i] * s for i in range(4)]
        b.vertex(mul(v, radius), v, c)
    for f in faces:
        centre = norm(add(add(verts[f[0]], verts[f[1]]), verts[f[2]]))
        b.tri(f[0], f[1], f[2], centre)
    b.write(name)


# ---------------------------------------------------------------- pitch

LINE_Y = 0.012
UP = [0, 1, 0]
LINE = (1, 1, 1, 1)


def segment(b, x0, z0, x1, z1, w):
    d = norm([x1 - x0, 0, z1 - z0])
    s = [-d[2] * w / 2, 0, d[0] * w / 2]
    a, c = [x0, LINE_Y, z0], [x1, LINE_Y, z1]
    b.quad(add(a, s), add(c, s), sub(c, s), sub(a, s), UP, LINE)


def ring(b, cx, cz, r, w, a0=0.0, a1=2 * math.pi, steps=64):
    for i in range(steps):
        t0 = a0 + (a1 - a0) * i / steps
        t1 = a0 + (a1 - a0) * (i + 1) / steps
        pts = []
        for rr, t in ((r - w / 2, t0), (r + w / 2, t0), (r + w / 2, t1), (r - w / 2, t1)):
            pts.append([cx + rr * math.cos(t), LINE_Y, cz + rr * math.sin(t)])
        b.quad(pts[0], pts[1], pts[2], pts[3], UP, LINE)


def spot(b, cx, cz, r, steps=20):
    centre = b.vertex([cx, LINE_Y, cz], UP, LINE)
    rim = [b.vertex([cx + r * math.cos(2 * math.pi * i / steps), LINE_Y, cz + r * math.sin(2 * math.pi * i / steps)], UP, LINE)
           for i in range(steps)]
    for i in range(steps):
        b.tri(centre, rim[i], rim[(i + 1) % steps], UP)


def rectangle(b, x0, z0, x1, z1, w):
    segment(b, x0 - w / 2, z0, x1 + w / 2, z0, w)
    segment(b, x0 - w / 2, z1, x1 + w / 2, z1, w)
    segment(b, x0, z0, x0, z1, w)
    segment(b, x1, z0, x1, z1, w)


def markings():
    b = Builder()
    w = 0.14
    hx, hz = 9.55, 5.55
    rectangle(b, -hx, -hz, hx, hz, w)
    segment(b, 0, -hz, 0, hz, w)
    ring(b, 0, 0, 2.2, w)
    spot(b, 0, 0, 0.2)
    depth, half_width, spot_distance, arc_radius = 3.0, 3.3, 2.0, 1.66
    for side in (-1, 1):
        front = side * (hx - depth)
        rectangle(b, min(side * hx, front), -half_width, max(side * hx, front), half_width, w)
        cx = side * (hx - spot_distance)
        spot(b, cx, 0, 0.14)
        # The arc in front of the area, facing the centre spot; only the part outside the area.
        half = math.acos((depth - spot_distance) / arc_radius)
        face = math.pi if side > 0 else 0.0
        ring(b, cx, 0, arc_radius, w, face - half, face + half, 20)
    for sx in (-1, 1):
        for sz in (-1, 1):
            a0 = math.atan2(-sz, -sx)
            ring(b, sx * hx, sz * hz, 0.6, w, a0 - math.pi / 4, a0 + math.pi / 4, 12)
    b.write("Pitch/Markings")


STRIPE_WIDTH = 2.0
STRIPE_HALF = (10.0, 6.0)  # half sizes (x, z) of the striped part of the pitch


def light_stripes():
    """(x0, x1) of each light stripe."""
    n = int(round(2 * STRIPE_HALF[0] / STRIPE_WIDTH))
    return [(-STRIPE_HALF[0] + i * STRIPE_WIDTH, -STRIPE_HALF[0] + (i + 1) * STRIPE_WIDTH) for i in range(0, n, 2)]


def stripes():
    b = Builder()
    y = 0.004
    hz = STRIPE_HALF[1]
    for x0, x1 in light_stripes():
        b.quad([x0, y, -hz], [x1, y, -hz], [x1, y, hz], [x0, y, hz], UP, (1, 1, 1, 1))
    b.write("Pitch/Stripes")


def floor():
    """The pitch's floor, a unit box (the scene scales it to 25 x 1 x 14 for its collider too)
    without a bottom. Its top leaves out the middle of each light stripe, which lies over it: only
    a 5 cm hem under each stripe's edges stays, so no seam shows between the two."""
    size = (25.0, 14.0)
    hem = 0.05
    b = Builder()
    b.box([0, 0, 0], [1, 1, 1], (1, 1, 1, 1), skip=((0, 1, 0),))
    holes = [(x0 + hem, -STRIPE_HALF[1] + hem, x1 - hem, STRIPE_HALF[1] - hem) for x0, x1 in light_stripes()]
    ground_with_holes(b, (size[0] / 2, size[1] / 2), holes, lambda x, z: [x / size[0], 0.5, z / size[1]])
    b.write("Pitch/Floor", digits=6)


def ground_with_holes(b, half, holes, place):
    """A flat rectangle (half sizes x, z) facing up, cut along the edges of `holes` (x0, z0, x1,
    z1) and without the cells inside them; `place(x, z)` gives each corner's position. Whole
    cells only, so neighbours share their corners and no seam can open between them."""
    xs = sorted({-half[0], half[0]} | {x for h in holes for x in (h[0], h[2])})
    zs = sorted({-half[1], half[1]} | {z for h in holes for z in (h[1], h[3])})
    for z0, z1 in zip(zs, zs[1:]):
        for x0, x1 in zip(xs, xs[1:]):
            mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
            if any(h[0] < mx < h[2] and h[1] < mz < h[3] for h in holes):
                continue
            p = [place(x, z) for x, z in ((x0, z0), (x1, z0), (x1, z1), (x0, z1))]
            b.quad(p[0], p[1], p[2], p[3], UP, (1, 1, 1, 1))


# ---------------------------------------------------------------- stands and crowd

SHIRTS = [(1.0, 0.78, 0.18, 1), (0.98, 0.52, 0.16, 1), (0.55, 0.85, 0.35, 1), (0.95, 0.95, 0.95, 1),
          (0.62, 0.38, 0.85, 1), (0.98, 0.45, 0.65, 1), (0.25, 0.8, 0.8, 1), (0.86, 0.2, 0.25, 1),
          (0.25, 0.6, 0.98, 1), (0.3, 0.3, 0.36, 1)]
SKIN = [(1.0, 0.86, 0.72, 1), (0.93, 0.72, 0.55, 1), (0.76, 0.55, 0.38, 1), (0.52, 0.36, 0.25, 1)]
TIER_A = (0.42, 0.47, 0.6, 1)
TIER_B = (0.36, 0.4, 0.52, 1)
RIM = (0.58, 0.6, 0.74, 1)


def fan(b, rnd, base, facing):
    """A spectator standing at `base` (feet), looking along `facing` (x, z)."""
    shirt = rnd.choice(SHIRTS)
    skin = rnd.choice(SKIN)
    h = rnd.uniform(0.85, 1.0)
    b.ellipsoid([base[0], base[1] + 0.32 * h, base[2]], [0.19, 0.32 * h, 0.17], shirt, 6, 3)
    b.ellipsoid([base[0], base[1] + 0.78 * h, base[2]], [0.14, 0.15, 0.14], skin, 5, 3)
    if rnd.random() < 0.3:  # arms up, cheering
        for side in (-1, 1):
            px = base[0] + (facing[1] * side) * 0.2
            pz = base[2] - (facing[0] * side) * 0.2
            b.ellipsoid([px, base[1] + 0.75 * h, pz], [0.06, 0.22, 0.06], shirt, 4, 2)


CARD_COLOURS = [(0.92, 0.2, 0.22, 1), (0.2, 0.45, 0.95, 1), (1.0, 0.85, 0.2, 1), (1, 1, 1, 1)]
SEAT = (0.3, 0.34, 0.45, 1)
ROOF = (0.86, 0.88, 0.94, 1)
PILLAR = (0.5, 0.53, 0.64, 1)


# The match camera only ever tilts north and follows play, which stays inside the stands, so it
# never sees a far spectator's north face, nor the side turned away from the pitch beyond the pitch
# ends; those faces are left out of the far crowd.
PLAY_EDGE_X = 13.2


def far_fan(b, rnd, base):
    """A spectator far up the stand: two boxes, cheap to draw."""
    shirt = rnd.choice(SHIRTS)
    h = rnd.uniform(0.85, 1.0)
    for centre, size, colour in (([base[0], base[1] + 0.3 * h, base[2]], [0.34, 0.6 * h, 0.3], shirt),
                                 ([base[0], base[1] + 0.75 * h, base[2]], [0.24, 0.24, 0.24], rnd.choice(SKIN))):
        skip = [(0, 0, 1)]
        if abs(centre[0]) - size[0] / 2 >= PLAY_EDGE_X:
            skip.append((1 if centre[0] > 0 else -1, 0, 0))
        b.box(centre, size, colour, skip=skip)


def card(b, rnd, base, facing):
    """A colour card held up over a spectator's head, turned to the pitch."""
    c = rnd.choice(CARD_COLOURS)
    fx, fz = facing
    px, pz = -fz * 0.24, fx * 0.24  # half the card's width, along the row
    y0, y1 = base[1] + 1.05, base[1] + 1.45
    x, z = base[0] + fx * 0.05, base[2] + fz * 0.05
    n = [fx, 0.25, fz]
    b.quad([x - px, y0, z - pz], [x + px, y0, z + pz], [x + px, y1, z + pz], [x - px, y1, z - pz], n, c)
    b.quad([x - px, y0, z - pz], [x + px, y0, z + pz], [x + px, y1, z + pz], [x - px, y1, z - pz], [-fx, 0.25, -fz], c)


def stand(b, rnd, along, depth_dir, start, length, rows, rim=1.6, step_depth=1.0, step_rise=0.55, spacing=0.62,
          sections=None, upper=0, upper_length=None, far=None):
    """Tiers rising away from the pitch. `along` and `depth_dir` are unit x/z vectors. The first
    `rows` hold the near crowd, cut into `sections` (lists of (fans, cards) builders along the
    stand); `upper` more rows rise behind them, `upper_length` long, with the cheap far crowd."""
    ax, az = along
    dx, dz = depth_dir
    facing = (-dx, -dz)
    for r in range(rows + upper):
        near = start + r * step_depth
        top = (r + 1) * step_rise
        cx = dx * (near + step_depth / 2)
        cz = dz * (near + step_depth / 2)
        row_length = (upper_length or length) if upper else length
        size = [abs(ax) * row_length + abs(dx) * step_depth, top, abs(az) * row_length + abs(dz) * step_depth]
        colour = TIER_A if r % 2 == 0 else TIER_B
        # Each row's back lies against the next row (the last one's against the rim) and its front
        # behind the row before up to that row's top: only the step up shows of the front.
        b.box([cx, top / 2 - 0.02, cz], size, colour, skip=((dx, 0, dz), (-dx, 0, -dz)))
        low = r * step_rise - 0.02
        h = row_length / 2
        fx, fz = dx * near, dz * near
        b.quad([fx - ax * h, low, fz - az * h], [fx + ax * h, low, fz + az * h], [fx + ax * h, top - 0.02, fz + az * h],
               [fx - ax * h, top - 0.02, fz - az * h], [-dx, 0, -dz], colour)
        n = int(row_length / spacing)
        for i in range(n):
            if rnd.random() < 0.12:
                continue
            t = -row_length / 2 + (i + 0.5) * row_length / n + rnd.uniform(-0.08, 0.08)
            fx = ax * t + dx * (near + step_depth * 0.55)
            fz = az * t + dz * (near + step_depth * 0.55)
            if r < rows and abs(t) < length / 2:
                k = min(len(sections) - 1, int((t + length / 2) / length * len(sections)))
                fans, cards = sections[k]
                fan(fans, rnd, [fx, top, fz], facing)
                if rnd.random() < 0.55:
                    card(cards, rnd, [fx, top, fz], facing)
            elif far is not None:
                far_fan(far, rnd, [fx, top, fz])
    # The back wall of the stand, the stadium's rim; low on the camera's side so it hides nothing.
    back = start + (rows + upper) * step_depth
    h = (rows + upper) * step_rise + rim
    wall = (upper_length or length) if upper else length
    b.box([dx * (back + 0.3), h / 2, dz * (back + 0.3)],
          [abs(ax) * (wall + 0.6) + abs(dx) * 0.6, h, abs(az) * (wall + 0.6) + abs(dz) * 0.6], RIM)
    return back, h


def roof(b, along, depth_dir, inner, outer, length, height):
    """A canopy over the top of a stand on a row of pillars."""
    ax, az = along
    dx, dz = depth_dir
    mid = (inner + outer) / 2
    b.box([dx * mid, height, dz * mid],
          [abs(ax) * length + abs(dx) * (outer - inner), 0.35, abs(az) * length + abs(dz) * (outer - inner)], ROOF,
          skip_bottom=False)
    # The front edge, a little thicker, catches the light.
    b.box([dx * (inner + 0.2), height - 0.15, dz * (inner + 0.2)],
          [abs(ax) * length + abs(dx) * 0.4, 0.6, abs(az) * length + abs(dz) * 0.4], PILLAR)
    count = max(2, int(length / 9))
    for i in range(count + 1):
        t = -length / 2 + i * length / count
        b.box([ax * t + dx * (outer - 0.3), height / 2, az * t + dz * (outer - 0.3)], [0.4, height, 0.4], PILLAR)


def skyline():
    """Town blocks all round the stadium, for wide screens and far camera positions."""
    rnd = random.Random(11)
    b = Builder()
    colours = [(0.62, 0.68, 0.82, 1), (0.7, 0.74, 0.86, 1), (0.55, 0.6, 0.76, 1), (0.78, 0.8, 0.9, 1)]
    window = (0.95, 0.9, 0.62, 1)
    for i in range(64):
        a = 2 * math.pi * i / 64 + rnd.uniform(-0.03, 0.03)
        r = rnd.uniform(36, 46)
        x, z = math.cos(a) * r * 1.25, math.sin(a) * r
        w, d, h = rnd.uniform(4, 8), rnd.uniform(4, 8), rnd.uniform(5, 18)
        b.box([x, h / 2, z], [w, h, d], rnd.choice(colours))
        # A few lit window bands on the side facing the stadium.
        fx, fz = -math.cos(a), -math.sin(a)
        for k in range(int(h / 3)):
            y = 2 + k * 3
            if y + 1 > h:
                break
            b.box([x + fx * (d / 2 + 0.02), y, z + fz * (w / 2 + 0.02)],
                  [w * 0.7 * abs(fz) + 0.05, 0.5, d * 0.7 * abs(fx) + 0.05], window)
    # The streets round the stadium, beyond the surround's ends (the surround lies over the rest).
    streets = (0.45, 0.5, 0.58, 1)
    for z0, z1 in ((-50, -SURROUND[1]), (SURROUND[1], 50)):
        b.quad([-60, -0.04, z0], [60, -0.04, z0], [60, -0.04, z1], [-60, -0.04, z1], [0, 1, 0], streets)
    b.write("Pitch/Skyline", normals=False, digits=2)


# Half sizes (x, z) of the ground round the pitch, and the rectangles (x0, z0, x1, z1) of it that
# the floor and the stands stand on: nobody sees those, so they are left out rather than drawn
# and hidden. Each reaches 5 cm under the edges of what covers it.
SURROUND = (60, 45)
COVERED = [
    (-12.45, -6.95, 12.45, 6.95),  # the pitch's floor
    (-26.95, 7.65, 26.95, 20.15),  # north stand
    (-26.95, -18.15, 26.95, -7.65),  # south stand
    (13.25, -7.25, 25.75, 7.25),  # east stand
    (-25.75, -7.25, -13.25, 7.25),  # west stand
]


def surround():
    """The ground round the pitch: a flat grid with the covered cells left out."""
    b = Builder()
    ground_with_holes(b, SURROUND, COVERED, lambda x, z: [x, 0, z])
    b.write("Pitch/Surround", digits=2)


def blimp():
    b = Builder()
    body = (0.98, 0.86, 0.3, 1)
    b.ellipsoid([0, 0, 0], [1.1, 1.1, 3.2], body, 16, 10)
    stripe = (0.9, 0.25, 0.3, 1)
    b.ellipsoid([0, 0, 0.2], [1.13, 1.13, 1.0], stripe, 16, 8)
    fin = (0.25, 0.5, 0.95, 1)
    for sx, sy, w, h in ((0, 1.1, 0.12, 1.0), (0, -1.1, 0.12, 1.0), (1.1, 0, 1.0, 0.12), (-1.1, 0, 1.0, 0.12)):
        b.box([sx, sy, -2.7], [w, h, 1.1], fin, skip_bottom=False)
    b.box([0, -1.2, 0.3], [0.5, 0.35, 1.2], (0.3, 0.3, 0.36, 1), skip_bottom=False)
    b.write("Pitch/Blimp", normals=True, digits=3)
    p = Builder()
    for a in (0, math.pi / 2):
        p.box([0, 0, 0], [0.08 + 1.2 * abs(math.cos(a)), 0.08 + 1.2 * abs(math.sin(a)), 0.05], (0.2, 0.2, 0.24, 1),
              skip_bottom=False)
    p.write("Pitch/BlimpPropeller", normals=True, digits=3)


def lathe(b, profile, c, segments=24):
    """A round body from (radius, height) pairs, bottom to top, facing outward."""
    rings = []
    for r, y in profile:
        ring = []
        for k in range(segments + 1):
            a = 2 * math.pi * k / segments
            ring.append([math.cos(a) * r, y, math.sin(a) * r])
        rings.append(ring)
    for i in range(len(rings) - 1):
        for k in range(segments):
            p0, p1, p2, p3 = rings[i][k], rings[i][k + 1], rings[i + 1][k + 1], rings[i + 1][k]
            mid = mul(add(p0, p2), 0.5)
            out = norm([mid[0], 0.0001, mid[2]])
            b.quad(p0, p1, p2, p3, out, c)


def cup():
    """The winner's cup: a golden bowl on a stem and a plinth, with two handles."""
    b = Builder()
    gold = (1.0, 0.8, 0.25, 1)
    plinth = (0.3, 0.22, 0.18, 1)
    b.box([0, 0.15, 0], [0.9, 0.3, 0.9], plinth)
    lathe(b, [(0.38, 0.3), (0.36, 0.38), (0.12, 0.45), (0.09, 0.75), (0.12, 0.85), (0.42, 1.0), (0.55, 1.3),
              (0.6, 1.6), (0.62, 1.7), (0.5, 1.66), (0.0, 1.58)], gold)  # the rim turns in: seen from above it reads full
    for side in (-1, 1):
        b.ellipsoid([side * 0.68, 1.35, 0], [0.08, 0.28, 0.08], gold, 8, 5)
    b.write("Pitch/Cup", normals=False, digits=3)


def stands():
    rnd = random.Random(7)
    b = Builder()
    far = Builder()
    sections = {}

    def cut(name, count):
        sections[name] = [(Builder(), Builder()) for _ in range(count)]
        return sections[name]

    # North (far side) and south (camera side); the upper rows reach round the corners.
    stand(b, rnd, (1, 0), (0, 1), 7.6, 30.0, 4, sections=cut("N", 6), upper=8, upper_length=54.0, far=far)
    stand(b, rnd, (1, 0), (0, -1), 7.6, 30.0, 3, rim=0.3, sections=cut("S", 6), upper=7, upper_length=54.0, far=far)
    stand(b, rnd, (0, 1), (1, 0), 13.2, 14.6, 4, sections=cut("E", 3), upper=8, far=far)
    stand(b, rnd, (0, 1), (-1, 0), 13.2, 14.6, 4, sections=cut("W", 3), upper=8, far=far)
    b.write("Pitch/Stands", normals=False, digits=3)
    far.write("Pitch/CrowdFar", normals=False, digits=3)
    for name, parts in sections.items():
        for i, (fans, cards) in enumerate(parts):
            fans.write("Pitch/Crowd/%s%d" % (name, i), normals=False, digits=3)
            cards.write("Pitch/Crowd/%s%dCards" % (name, i), normals=False, digits=3)
    b2 = Builder()
    roof(b2, (1, 0), (0, 1), 13.6, 20.4, 56.0, 8.6)
    roof(b2, (0, 1), (1, 0), 19.2, 26.0, 14.6, 8.6)
    roof(b2, (0, 1), (-1, 0), 19.2, 26.0, 14.6, 8.6)
    b2.write("Pitch/Roof", normals=False, digits=3)


# ---------------------------------------------------------------- character pointer


def pointer():
    b = Builder()
    y = 0.03
    tip, left, notch, right = [0, y, 0.32], [-0.3, y, -0.08], [0, y, 0.04], [0.3, y, -0.08]
    i = [b.vertex(p, UP) for p in (tip, left, notch, right)]
    b.tri(i[0], i[1], i[2], UP)
    b.tri(i[0], i[2], i[3], UP)
    b.write("Characters/Pointer")


def spin_arrow():
    """A curved arrow on the ground round the front of a character, beyond its pointer, turning
    clockwise seen from above; the game mirrors it for the other sense. The tail fades in."""
    b = Builder()
    y, r, w = 0.035, 1.75, 0.17
    a0, a1, steps = math.radians(-42), math.radians(34), 16

    def at(rr, a):
        return [rr * math.sin(a), y, rr * math.cos(a)]

    for i in range(steps):
        t0 = a0 + (a1 - a0) * i / steps
        t1 = a0 + (a1 - a0) * (i + 1) / steps
        c0 = (1, 1, 1, 0.15 + 0.85 * i / steps)
        c1 = (1, 1, 1, 0.15 + 0.85 * (i + 1) / steps)
        q = [b.vertex(at(r - w / 2, t0), UP, c0), b.vertex(at(r + w / 2, t0), UP, c0),
             b.vertex(at(r + w / 2, t1), UP, c1), b.vertex(at(r - w / 2, t1), UP, c1)]
        b.tri(q[0], q[1], q[2], UP)
        b.tri(q[0], q[2], q[3], UP)
    head = [b.vertex(at(r - 0.26, a1), UP), b.vertex(at(r + 0.26, a1), UP), b.vertex(at(r, a1 + 0.42 / r), UP)]
    b.tri(head[0], head[1], head[2], UP)
    b.write("Characters/SpinArrow")


def kick_off_arrow():
    """Three chevrons on the pitch pointing along +x: at kick-off they show a team the goal it
    attacks. Brighter towards the front."""
    b = Builder()
    y, arm, thick = 0.03, 0.95, 0.3
    for k, cx in enumerate((-1.0, 0.0, 1.0)):
        c = (1, 1, 1, 0.6 + 0.2 * k)
        for side in (1, -1):
            tip_in, tip_out = [cx, y, 0], [cx + thick, y, 0]
            back_in = [cx - arm * 0.72, y, side * arm * 0.72]
            back_out = [cx - arm * 0.72 + thick, y, side * arm * 0.72]
            b.quad(tip_in, tip_out, back_out, back_in, UP, c)
    b.write("Pitch/KickOffArrow")


# ---------------------------------------------------------------- character body

BODY_RADII = (0.78, 0.74, 0.78)


def ellipsoid_point(u, lift):
    """The body surface along unit direction `u` (body space), lifted by `lift` metres."""
    rx, ry, rz = BODY_RADII
    n = norm([u[0] / rx, u[1] / ry, u[2] / rz])
    p = [u[0] * rx, u[1] * ry, u[2] * rz]
    return add(p, mul(n, lift)), n


def tilted(polar, azimuth, tilt):
    """Unit direction at `polar` from an up axis leaning forward by `tilt` radians."""
    up = [0, math.cos(tilt), math.sin(tilt)]
    fwd = [0, -math.sin(tilt), math.cos(tilt)]
    right = [1, 0, 0]
    s = math.sin(polar)
    return norm(add(mul(up, math.cos(polar)), add(mul(fwd, s * math.cos(azimuth)), mul(right, s * math.sin(azimuth)))))


def strip(b, polar0, polar1, tilt, lift, sub_index, steps=72, walls=True):
    """A raised band on the body between two polar angles, with walls down to the surface."""
    for i in range(steps):
        a0 = 2 * math.pi * i / steps
        a1 = 2 * math.pi * (i + 1) / steps
        corners = [tilted(polar0, a0, tilt), tilted(polar0, a1, tilt), tilted(polar1, a1, tilt), tilted(polar1, a0, tilt)]
        top = [ellipsoid_point(u, lift) for u in corners]
        idx = [b.vertex(p, n) for p, n in top]
        b.tri(idx[0], idx[1], idx[2], top[0][1], sub_index)
        b.tri(idx[0], idx[2], idx[3], top[0][1], sub_index)
        if walls:
            for edge, sign in (((0, 1), 1), ((3, 2), -1)):
                ua, ub = corners[edge[0]], corners[edge[1]]
                up_dir = mul(sub(ellipsoid_point(tilted(polar0 - 0.01, a0, tilt), 0)[0],
                                 ellipsoid_point(tilted(polar1 + 0.01, a0, tilt), 0)[0]), sign)
                n = norm(up_dir)
                pa_top, pb_top = ellipsoid_point(ua, lift)[0], ellipsoid_point(ub, lift)[0]
                pa_low, pb_low = ellipsoid_point(ua, -0.01)[0], ellipsoid_point(ub, -0.01)[0]
                w = [b.vertex(p, n) for p in (pa_low, pb_low, pb_top, pa_top)]
                b.tri(w[0], w[1], w[2], n, sub_index)
                b.tri(w[0], w[2], w[3], n, sub_index)


def bumper_body():
    b = Builder()
    b.subs = [[], [], []]
    tilt = math.radians(11)
    lo, hi = 0.86, 1.08  # polar angles of the band's edges
    strip(b, lo, hi, tilt, 0.03, 1)
    # White piping under the band only: a second ring above it makes the head read as a lid.
    strip(b, hi - 0.005, hi + 0.035, tilt, 0.045, 2)
    path = os.path.join(ROOT, "Characters/BumperBody.json")
    r = lambda v: [round(x, 4) for x in v]
    doc = {
        "parts": [{"shape": "sphere", "radius": 0.5, "scale": [2 * x for x in BODY_RADII], "submesh": 0}],
        "vertices": [r(p) for p in b.pos],
        "normals": [r(n) for n in b.nrm],
        "submeshes": b.subs,
    }
    with open(path, "w") as f:
        f.write("{\n")
        keys = list(doc.keys())
        for k in keys:
            f.write(' "%s": %s%s\n' % (k, json.dumps(doc[k], separators=(",", ":")), "," if k != keys[-1] else ""))
        f.write("}\n")
    print("wrote", path, len(b.pos), "band vertices")


if __name__ == "__main__":
    ball("Ball/Football", 4, 0.5, 0.36)
    ball("Ball/FootballLow", 2, 0.5, 0.42)
    markings()
    stripes()
    floor()
    stands()
    skyline()
    surround()
    blimp()
    cup()
    pointer()
    spin_arrow()
    kick_off_arrow()
    bumper_body()
