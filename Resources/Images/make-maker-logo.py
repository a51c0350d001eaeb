#!/usr/bin/env python3
"""Draws the maker's logo of the rigging panel: Resources/Images/MakerLogo.png.

An 844 x 306 8-bit RGBA PNG on a transparent background: a hanging line array under its flybar
on the left, the maker's name "TOVRANE" on the right with an orange rule beneath it, in light
colours that read on the panel's dark background. The shapes, the glyphs it shares and the PNG
writer are those of the product-line logo's generator (scripts/make-product-line-logo.py).
Python's standard library only; the output is the same on every run. Run it again after
changing the drawing:

    python3 Resources/Images/make-maker-logo.py
"""

import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "product_line_logo", os.path.join(HERE, "..", "..", "scripts", "make-product-line-logo.py"))
shapes = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(shapes)

WIDTH, HEIGHT = 844, 306
SAMPLES = 3  # samples per pixel along each axis

ORANGE, LIGHT, GREY = shapes.ORANGE, shapes.LIGHT, shapes.GREY

# The letters of the maker's name that the product-line logo does not draw, in the same unit
# cell (x 0..1 across, y 0..1 down), as polylines.
GLYPHS = dict(shapes.GLYPHS)
GLYPHS.update({
    "T": [[(0, 0), (1, 0)], [(0.5, 0), (0.5, 1)]],
    "O": [shapes.ellipse(0.5, 0.5, 0.5, 0.5, 40)],
    "V": [[(0, 0), (0.5, 1), (1, 0)]],
})


def word(text, left, top, cell_width, cell_height, gap, stroke, colour):
    strokes = []
    for i, letter in enumerate(text):
        x0 = left + i * (cell_width + gap)
        segments = []
        for line in GLYPHS[letter]:
            segments += shapes.polyline_segments([(x0 + x * cell_width, top + y * cell_height) for x, y in line])
        strokes.append(shapes.Stroke(segments, stroke, colour))
    return strokes


def rectangle(left, top, right, bottom, colour):
    return shapes.Polygon([(left, top), (right, top), (right, bottom), (left, bottom)], colour)


def hanging_array():
    """A flybar and six modules, each splayed a little more than the one above it."""
    result = [rectangle(40, 30, 230, 42, ORANGE), rectangle(127, 12, 143, 32, ORANGE)]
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
        result.append(shapes.Polygon([a, b, cb, d], LIGHT if splay % 2 == 0 else GREY))
        front = (d[0] + down[0] * 0.1, d[1] + down[1] * 0.1)
    return result


def draw():
    """Returns the PNG rows, each with its filter byte, of the shapes painted in order."""
    drawing = hanging_array()
    drawing += word("TOVRANE", 300, 86, 60, 120, 18, 17, LIGHT)
    drawing.append(rectangle(300, 238, 826, 248, ORANGE))

    pixels = bytearray(WIDTH * HEIGHT * 4)
    offsets = [(i + 0.5) / SAMPLES for i in range(SAMPLES)]
    total = SAMPLES * SAMPLES
    for shape in drawing:
        x0, y0, x1, y1 = (int(math.floor(v)) for v in shape.box)
        for y in range(max(0, y0), min(HEIGHT, y1 + 2)):
            for x in range(max(0, x0), min(WIDTH, x1 + 2)):
                hits = sum(1 for oy in offsets for ox in offsets if shape.covers(x + ox, y + oy))
                if hits == 0:
                    continue
                # Paint over what is there ("over" compositing).
                alpha = hits / total
                i = (y * WIDTH + x) * 4
                old_alpha = pixels[i + 3] / 255.0
                new_alpha = alpha + old_alpha * (1 - alpha)
                for k in range(3):
                    old = pixels[i + k] / 255.0 * old_alpha
                    pixels[i + k] = round((shape.colour[k] / 255.0 * alpha + old * (1 - alpha)) / new_alpha * 255)
                pixels[i + 3] = round(new_alpha * 255)
    return b"".join(b"\x00" + bytes(pixels[y * WIDTH * 4:(y + 1) * WIDTH * 4]) for y in range(HEIGHT))


if __name__ == "__main__":
    shapes.WIDTH, shapes.HEIGHT = WIDTH, HEIGHT  # the writer takes the image size from its module
    with open(os.path.join(HERE, "MakerLogo.png"), "wb") as f:
        f.write(shapes.png(draw()))
