#!/usr/bin/env python3
"""Draws the game's launcher icons: a red player and the ball on a striped pitch.

Writes dist/linux/icons/bumpball-<N>.png for N in 48, 128, 256. Plain Python (zlib only), each
pixel supersampled so edges stay smooth at every size. Run it again after changing the drawing.
"""
import math
import os
import struct
import sys
import zlib

SIZES = (48, 128, 256)
SAMPLES = 4  # per axis

PITCH = (0.49, 0.86, 0.40)
PITCH_STRIPE = (0.43, 0.80, 0.35)
LINE = (0.97, 0.99, 0.97)
RED = (0.84, 0.11, 0.16)
BELLY = (0.98, 0.97, 0.96)
EYE = (1.0, 1.0, 1.0)
PUPIL = (0.08, 0.08, 0.10)
BEAK = (0.98, 0.62, 0.12)
BALL = (0.98, 0.98, 0.98)
PATCH = (0.10, 0.10, 0.12)
SHADOW = (0.0, 0.0, 0.0)


def rounded_square(x, y, r):
    dx = max(abs(x - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0.0)
    return dx * dx + dy * dy <= r * r


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def in_polygon(x, y, points):
    inside = False
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def pentagon(cx, cy, r, turn):
    return [(cx + r * math.cos(turn + i * 2 * math.pi / 5), cy + r * math.sin(turn + i * 2 * math.pi / 5))
            for i in range(5)]


BODY = (0.42, 0.54, 0.31)
BALL_AT = (0.77, 0.76, 0.13)
BEAK_POINTS = [(0.38, 0.56), (0.50, 0.56), (0.44, 0.64)]
BALL_PATCHES = [pentagon(BALL_AT[0], BALL_AT[1], 0.045, -math.pi / 2)] + [
    pentagon(BALL_AT[0] + 0.115 * math.cos(a), BALL_AT[1] + 0.115 * math.sin(a), 0.04, a)
    for a in [-math.pi / 2 + k * 2 * math.pi / 5 for k in range(5)]
]


def shade(color, x, y, cx, cy, r):
    # Light from the top left, as on the pitch.
    d = math.hypot(x - (cx - 0.35 * r), y - (cy - 0.40 * r)) / (1.6 * r)
    k = 1.18 - 0.45 * d
    return tuple(min(1.0, c * k) for c in color)


def sample(x, y):
    """Colour and coverage (r, g, b, a) of one sample; y grows downwards."""
    if not rounded_square(x, y, 0.2):
        return (0.0, 0.0, 0.0, 0.0)
    stripe = int((x + y * 0.35) * 6) % 2 == 0
    color = PITCH if stripe else PITCH_STRIPE
    ring = math.hypot(x - 0.5, y - 0.5)
    if abs(x - 0.92) < 0.012 or abs(ring - 0.36) < 0.012:
        color = LINE
    cx, cy, r = BODY
    bx, by, br = BALL_AT
    if in_ellipse(x, y, cx + 0.03, cy + r * 0.92, r * 0.95, r * 0.25) or \
            in_ellipse(x, y, bx + 0.02, by + br * 0.9, br * 0.9, br * 0.3):
        color = tuple(c * 0.72 for c in color)
    if in_circle(x, y, bx, by, br):
        color = BALL
        for patch in BALL_PATCHES:
            if in_polygon(x, y, patch):
                color = PATCH
        color = shade(color, x, y, bx, by, br)
    if in_circle(x, y, cx, cy, r):
        color = RED
        if y > cy + 0.05 and in_ellipse(x, y, cx, cy + 0.16, r * 0.92, r * 0.62):
            color = BELLY
        if in_circle(x, y, cx, cy - r * 0.82, r * 0.09):
            color = BELLY
        color = shade(color, x, y, cx, cy, r)
        for ex in (cx - 0.10, cx + 0.10):
            if in_circle(x, y, ex, cy + 0.0, 0.075):
                color = EYE
                if in_circle(x, y, ex + 0.015, cy + 0.01, 0.038):
                    color = PUPIL
        if in_polygon(x, y, BEAK_POINTS):
            color = BEAK
    return (color[0], color[1], color[2], 1.0)


def render(size):
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px * SAMPLES + sx + 0.5) * step
                    y = (py * SAMPLES + sy + 0.5) * step
                    cr, cg, cb, ca = sample(x, y)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            n = SAMPLES * SAMPLES
            if a > 0:
                row += bytes((round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / n)))
            else:
                row += bytes((0, 0, 0, 0))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "dist", "linux", "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        write_png(os.path.join(folder, "bumpball-%d.png" % size), size, render(size))


if __name__ == "__main__":
    main()
