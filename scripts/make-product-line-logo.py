#!/usr/bin/env python3
"""Draws the product-line logo of the About dialog: Resources/Images/ProductLineLogo.png.

A 230 x 85 8-bit RGBA PNG on a transparent background: a curved line array of loudspeaker
modules under its flybar on the left, the product name "ZQ417M" and "LINE ARRAY" on the right,
in light colours that read on the dialog's dark background. Python's standard library only;
the output is the same on every run. Run it again after changing the drawing:

    python3 scripts/make-product-line-logo.py
"""

import math
import os
import struct
import zlib

WIDTH, HEIGHT = 230, 85
SUPERSAMPLING = 4  # samples per pixel along each axis

ORANGE = (232, 112, 42)
LIGHT = (236, 238, 240)
GREY = (150, 158, 166)


def polyline_segments(points):
    return [(points[i], points[i + 1]) for i in range(len(points) - 1)]


class Stroke:
    """Line segments of one width, in pixels."""

    def __init__(self, segments, width, colour):
        self.segments = segments
        self.half = width / 2.0
        self.colour = colour
        xs = [c[0] for s in segments for c in s]
        ys = [c[1] for s in segments for c in s]
        self.box = (min(xs) - self.half, min(ys) - self.half, max(xs) + self.half, max(ys) + self.half)

    def covers(self, x, y):
        for (ax, ay), (bx, by) in self.segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= self.half * self.half:
                return True
        return False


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


# Glyphs in a unit cell (x 0..1 across, y 0..1 down), as polylines.
def ellipse(cx, cy, rx, ry, steps=28):
    return [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps)) for i in range(steps + 1)]


GLYPHS = {
    "Z": [[(0, 0), (1, 0), (0, 1), (1, 1)]],
    "Q": [ellipse(0.5, 0.5, 0.5, 0.5), [(0.62, 0.7), (1.0, 1.05)]],
    "4": [[(0.75, 1), (0.75, 0), (0, 0.68), (1, 0.68)]],
    "1": [[(0.2, 0.22), (0.55, 0), (0.55, 1)]],
    "7": [[(0, 0), (1, 0), (0.38, 1)]],
    "M": [[(0, 1), (0, 0), (0.5, 0.62), (1, 0), (1, 1)]],
    "L": [[(0, 0), (0, 1), (0.9, 1)]],
    "I": [[(0.5, 0), (0.5, 1)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "E": [[(0.9, 0), (0, 0), (0, 1), (0.9, 1)], [(0, 0.5), (0.75, 0.5)]],
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.22, 0.62), (0.78, 0.62)]],
    "R": [[(0, 1), (0, 0), (0.68, 0), (0.92, 0.13), (0.92, 0.37), (0.68, 0.5), (0, 0.5)], [(0.5, 0.5), (1, 1)]],
    "Y": [[(0, 0), (0.5, 0.5), (1, 0)], [(0.5, 0.5), (0.5, 1)]],
}


def text_strokes(text, left, top, cell_width, cell_height, advance, stroke_width, colour):
    shapes = []
    x = left
    for character in text:
        if character != " ":
            segments = []
            for line in GLYPHS[character]:
                points = [(x + u * cell_width, top + v * cell_height) for u, v in line]
                segments.extend(polyline_segments(points))
            shapes.append(Stroke(segments, stroke_width, colour))
        x += advance
    return shapes


def line_array_shapes():
    """A flybar and eight modules that curve away from it like a hanging array."""
    shapes = [Stroke([((10, 8), (52, 8))], 4.0, LIGHT), Stroke([((31, 2), (31, 8))], 2.0, GREY)]
    # Each module is a wedge: taller at the front (right) than at the back, turned further
    # down than the one above, as the splay angles of a real array turn them.
    pivot_x, pivot_y = 50.0, 11.0
    angle = 0.0
    splays = [1.0, 2.0, 3.0, 4.0, 5.0, 7.0, 9.0, 11.0]
    depth, front, back = 36.0, 8.2, 6.4
    for splay in splays:
        angle += math.radians(splay)
        c, s = math.cos(angle), math.sin(angle)

        def place(px, py):
            # Module frame: origin at the front-top corner, x to the back (left), y down.
            return (pivot_x - px * c - py * s, pivot_y - px * s + py * c)

        corners = [place(0, 0), place(depth, 0), place(depth, back), place(0, front)]
        shapes.append(Polygon(corners, GREY))
        grille = [place(0.8, 0.8), place(4.5, 0.8), place(4.5, front - 0.8), place(0.8, front - 0.8)]
        shapes.append(Polygon(grille, ORANGE))
        # The next module hangs from the bottom of this one, leaving a thin gap.
        pivot_x, pivot_y = place(0, front + 1.0)
    return shapes


def draw():
    shapes = line_array_shapes()
    shapes += text_strokes("ZQ417M", 76, 16, 16, 30, 24, 5.0, LIGHT)
    shapes += Polygon([(76, 55), (218, 55), (218, 57.5), (76, 57.5)], ORANGE),
    shapes += text_strokes("LINE ARRAY", 77, 63, 8, 11, 14.4, 2.0, GREY)

    rows = []
    n = SUPERSAMPLING
    for py in range(HEIGHT):
        row = bytearray([0])  # filter type: none
        for px in range(WIDTH):
            red = green = blue = covered = 0
            candidates = [shape for shape in shapes
                          if shape.box[0] <= px + 1 and shape.box[2] >= px and shape.box[1] <= py + 1 and shape.box[3] >= py]
            for sy in range(n):
                for sx in range(n):
                    x, y = px + (sx + 0.5) / n, py + (sy + 0.5) / n
                    # The last shape drawn is on top.
                    for shape in reversed(candidates):
                        if shape.covers(x, y):
                            red += shape.colour[0]
                            green += shape.colour[1]
                            blue += shape.colour[2]
                            covered += 1
                            break
            if covered == 0:
                row += bytes(4)
            else:
                row += bytes([round(red / covered), round(green / covered), round(blue / covered), round(255 * covered / (n * n))])
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = os.path.join(here, "..", "Resources", "Images", "ProductLineLogo.png")
    os.makedirs(os.path.dirname(output), exist_ok=True)
    with open(output, "wb") as f:
        f.write(png(draw()))
    print(os.path.normpath(output))


if __name__ == "__main__":
    main()
