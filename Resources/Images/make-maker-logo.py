#!/usr/bin/env python3
"""Draws the maker's logo of the rigging panel: Resources/Images/MakerLogo.png.

An 844 x 306 8-bit RGBA PNG on a transparent background: a hanging line array under its flybar
on the left, the maker's name "TOVRANE" on the right with an orange rule beneath it, in light
colours that read on the panel's dark background. Python's standard library only; the output is
the same on every run. Run it again after changing the drawing:

    python3 Resources/Images/make-maker-logo.py
"""

import math
import os
import struct
import zlib

WIDTH, HEIGHT = 844, 306
SAMPLES = 3  # samples per pixel along each axis

ORANGE = (232, 112, 42)
LIGHT = (236, 238, 240)
GREY = (150, 158, 166)


class Polygon:
    """A filled polygon (even-odd rule)."""

    def __init__(self, points, colour):
        self.points = points
        self.colour = colour
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def covers(self, x, y):
        inside = False
        n = len(self.points)
        for i in range(n):
            (ax, ay), (bx, by) = self.points[i], self.points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside


class Stroke:
    """Polylines drawn with round ends at one width, in pixels."""

    def __init__(self, polylines, width, colour):
        self.segments = [(line[i], line[i + 1]) for line in polylines for i in range(len(line) - 1)]
        self.half2 = (width / 2.0) ** 2
        self.colour = colour
        half = width / 2.0
        xs = [c[0] for s in self.segments for c in s]
        ys = [c[1] for s in self.segments for c in s]
        self.box = (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)

    def covers(self, x, y):
        for (ax, ay), (bx, by) in self.segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= self.half2:
                return True
        return False


def ellipse(cx, cy, rx, ry, steps=40):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
            for i in range(steps + 1)]


# Capital letters in a unit cell (x 0..1 across, y 0..1 down), as polylines.
GLYPHS = {
    "T": [[(0, 0), (1, 0)], [(0.5, 0), (0.5, 1)]],
    "O": [ellipse(0.5, 0.5, 0.5, 0.5)],
    "V": [[(0, 0), (0.5, 1), (1, 0)]],
    "R": [[(0, 1), (0, 0), (0.62, 0), (0.84, 0.06), (0.93, 0.25), (0.84, 0.44), (0.62, 0.5), (0, 0.5)],
          [(0.5, 0.5), (0.95, 1)]],
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.24, 0.62), (0.76, 0.62)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "E": [[(0.95, 0), (0, 0), (0, 1), (0.95, 1)], [(0, 0.5), (0.75, 0.5)]],
}


def word(text, left, top, cell_width, cell_height, gap, stroke, colour):
    shapes = []
    for i, letter in enumerate(text):
        x0 = left + i * (cell_width + gap)
        lines = [[(x0 + x * cell_width, top + y * cell_height) for x, y in line] for line in GLYPHS[letter]]
        shapes.append(Stroke(lines, stroke, colour))
    return shapes


def rectangle(left, top, right, bottom, colour):
    return Polygon([(left, top), (right, top), (right, bottom), (left, bottom)], colour)


def hanging_array():
    """A flybar and six modules, each splayed a little more than the one above it."""
    shapes = [rectangle(40, 30, 230, 42, ORANGE), rectangle(127, 12, 143, 32, ORANGE)]
    depth, height = 150.0, 38.0
    front = (62.0, 46.0)  # front top corner of the first module
    angle = 0.0
    for splay in (0, 2, 3, 5, 8, 12):
        angle += math.radians(splay)
        c, s = math.cos(angle), math.sin(angle)
        # The module's depth runs back (+x) and its height down (+y), turned by the angle.
        across = (depth * c, -depth * s)
        down = (height * s, height * c)
        a = front
        b = (a[0] + across[0], a[1] + across[1])
        d = (a[0] + down[0], a[1] + down[1])
        cb = (b[0] + down[0] * 0.7, b[1] + down[1] * 0.7)  # modules are narrower at the back
        shapes.append(Polygon([a, b, cb, d], LIGHT if splay % 2 == 0 else GREY))
        front = (d[0] + down[0] * 0.1, d[1] + down[1] * 0.1)
    return shapes


def draw():
    shapes = hanging_array()
    shapes += word("TOVRANE", 300, 86, 60, 120, 18, 17, LIGHT)
    shapes.append(rectangle(300, 238, 826, 248, ORANGE))

    pixels = bytearray(WIDTH * HEIGHT * 4)
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    total = SAMPLES * SAMPLES
    for shape in shapes:
        x0, y0, x1, y1 = (int(math.floor(v)) for v in shape.box)
        for y in range(max(0, y0), min(HEIGHT, y1 + 2)):
            for x in range(max(0, x0), min(WIDTH, x1 + 2)):
                hits = sum(1 for oy in offsets for ox in offsets if shape.covers(x + ox, y + oy))
                if hits == 0:
                    continue
                alpha = hits / total
                i = (y * WIDTH + x) * 4
                old_alpha = pixels[i + 3] / 255.0
                new_alpha = alpha + old_alpha * (1 - alpha)
                for k in range(3):
                    old = pixels[i + k] / 255.0 * old_alpha
                    value = (shape.colour[k] / 255.0 * alpha + old * (1 - alpha)) / new_alpha
                    pixels[i + k] = round(value * 255)
                pixels[i + 3] = round(new_alpha * 255)
    return pixels


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(pixels[y * WIDTH * 4:(y + 1) * WIDTH * 4]) for y in range(HEIGHT))
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    output = os.path.join(os.path.dirname(os.path.abspath(__file__)), "MakerLogo.png")
    with open(output, "wb") as f:
        f.write(png(draw()))
