#!/usr/bin/env python3
"""Writes the six part models of the rigging calculator and their textures.

    python3 Resources/Models/generate_models.py [output folder]

Python 3 standard library only. Every part is designed here in the coordinates in which the
application places it (inches, x to the front, y up, z towards the viewer of the side views):

- the module in its own frame: the front-top rigging connection at the origin, its top level;
- the flybar and the ground frame in the frame's coordinates (pick-point holes on the x axis);
- the crossbar with its pins on a pick-point hole at the origin;
- the rear link with its upper pivot at the origin, as it hangs at the largest splay angle;
- the quick-release pin on its connection point.

Each part is then written in metres in the model axes that the part's renderer turns back into
those coordinates: the vertices are mapped through the inverse of the renderer's local transform
(translations, rotations about z and y, and the scale by 39.3701 inches per metre). The files are
COLLADA 1.4.1 with `meter="1"` and `Y_UP`, so the importer adds no unit or axis conversion.

The output is deterministic: running the script again writes the same bytes.
"""

import math
import os
import struct
import sys
import zlib
from xml.sax.saxutils import escape

INCHES_PER_METRE = 39.3701

# ---------------------------------------------------------------------------------------------
# 4 x 4 matrices (row-major lists of rows) and the renderers' local transforms


def identity():
    return [[1.0 if r == c else 0.0 for c in range(4)] for r in range(4)]


def mul(a, b):
    return [[sum(a[r][k] * b[k][c] for k in range(4)) for c in range(4)] for r in range(4)]


def chain(*ms):
    out = identity()
    for m in ms:
        out = mul(out, m)
    return out


def translate(x, y, z):
    m = identity()
    m[0][3], m[1][3], m[2][3] = x, y, z
    return m


def rotate_z(degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    m = identity()
    m[0][0], m[0][1], m[1][0], m[1][1] = c, -s, s, c
    return m


def rotate_y(degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    m = identity()
    m[0][0], m[0][2], m[2][0], m[2][2] = c, s, -s, c
    return m


def scale(f):
    m = identity()
    m[0][0] = m[1][1] = m[2][2] = f
    return m


def apply(m, p, w=1.0):
    v = (p[0], p[1], p[2], w)
    return tuple(sum(m[r][k] * v[k] for k in range(4)) for r in range(3))


def normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v) if n > 0 else v


S = scale(INCHES_PER_METRE)
S_INV = scale(1.0 / INCHES_PER_METRE)

# Local transform of each renderer (model metres to placement inches) and its inverse, built
# step by step in reverse order.
LOCAL = {
    "speaker": (chain(rotate_z(-10), translate(0.5, -6.638, 0), rotate_y(90), S),
                chain(S_INV, rotate_y(-90), translate(-0.5, 6.638, 0), rotate_z(10))),
    "frame": (chain(translate(0.1075, 0.2, 1.05), rotate_y(90), S),
              chain(S_INV, rotate_y(-90), translate(-0.1075, -0.2, -1.05))),
    "rearLink": (chain(rotate_z(10), translate(0.5, -36.425, -0.14), rotate_y(-90), S),
                 chain(S_INV, rotate_y(90), translate(-0.5, 36.425, 0.14), rotate_z(-10))),
    "pin": (chain(translate(0, 0, 0.9), S),
            chain(S_INV, translate(0, 0, -0.9))),
    "groundFrame": (chain(translate(0, 3.206496, 0.03806), rotate_y(90), S),
                    chain(S_INV, rotate_y(-90), translate(0, -3.206496, -0.03806))),
}

# ---------------------------------------------------------------------------------------------
# 2D outlines


def circle(cx, cy, r, segments=24, clockwise=False):
    # Half a step of phase keeps every vertex off the horizontal through the centre, which keeps
    # the hole bridging of the triangulation away from collinear cases.
    pts = []
    for i in range(segments):
        a = 2.0 * math.pi * (i + 0.5) / segments
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts[::-1] if clockwise else pts


def arc(cx, cy, r, a0, a1, segments):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / segments)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / segments))) for i in range(segments + 1)]


def area(poly):
    return 0.5 * sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1] for i in range(len(poly)))


def ccw(poly):
    return poly if area(poly) > 0 else poly[::-1]


def convex_hull(points):
    pts = sorted(set(points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def rounded_hull(centres_and_radii, segments=24, extra_points=()):
    pts = list(extra_points)
    for (cx, cy, r) in centres_and_radii:
        pts.extend(circle(cx, cy, r, segments))
    return convex_hull(pts)


def chamfer(poly, d):
    """Cuts every corner of a polygon by d along both of its edges."""
    out = []
    n = len(poly)
    for i in range(n):
        p, a, b = poly[i], poly[i - 1], poly[(i + 1) % n]
        for q in (a, b):
            dx, dy = q[0] - p[0], q[1] - p[1]
            length = math.hypot(dx, dy)
            t = min(d, 0.4 * length) / length
            out.append((p[0] + dx * t, p[1] + dy * t))
        # keep the order along the outline: towards the previous corner first
    return out


def line_point(p, direction, t):
    return (p[0] + direction[0] * t, p[1] + direction[1] * t)


def intersect(p, d, q, e):
    """Intersection of the lines p + s d and q + t e."""
    den = d[0] * e[1] - d[1] * e[0]
    s = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / den
    return line_point(p, d, s)

# ---------------------------------------------------------------------------------------------
# Triangulation of a polygon with holes: holes are bridged into the outline, then ears are cut.


def _cross(a, b, c):
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])


def _inside(p, a, b, c):
    return _cross(a, b, p) >= -1e-12 and _cross(b, c, p) >= -1e-12 and _cross(c, a, p) >= -1e-12


def _same(p, q):
    return abs(p[0] - q[0]) < 1e-12 and abs(p[1] - q[1]) < 1e-12


def _bridge(verts, poly, hole):
    """Joins a hole to the outline: from the hole's rightmost vertex along +x to the first
    edge hit. That segment crosses nothing, so the hit point itself becomes the bridge's end."""
    m = max(hole, key=lambda i: (verts[i][0], -verts[i][1]))
    mx, my = verts[m]
    best = None
    n = len(poly)
    for k in range(n):
        a, b = poly[k], poly[(k + 1) % n]
        (ax, ay), (bx, by) = verts[a], verts[b]
        if (ay > my) == (by > my):
            continue
        x = ax + (my - ay) * (bx - ax) / (by - ay)
        if x < mx - 1e-12:
            continue
        if best is None or x < best[0]:
            best = (x, k)
    x, k = best
    a, b = poly[k], poly[(k + 1) % n]
    start = hole.index(m)
    loop = hole[start:] + hole[:start]
    for end, pos in ((a, k), (b, (k + 1) % n)):
        if _same(verts[end], (x, my)):
            return poly[:pos + 1] + loop + [m] + poly[pos:]
    verts.append((x, my))
    hit = len(verts) - 1
    return poly[:k + 1] + [hit] + loop + [m] + [hit] + poly[k + 1:]


def triangulate(outer, holes=()):
    """Triangles (index triples into the returned vertex list) covering outer minus holes."""
    outer = ccw(list(outer))
    verts = list(outer)
    poly = list(range(len(outer)))
    hole_lists = []
    for h in holes:
        h = ccw(list(h))[::-1]
        base = len(verts)
        verts.extend(h)
        hole_lists.append(list(range(base, base + len(h))))
    for h in sorted(hole_lists, key=lambda h: -max(verts[i][0] for i in h)):
        poly = _bridge(verts, poly, h)

    tris = []
    idx = list(poly)
    i = 0
    misses = 0
    strict = False
    while len(idx) > 3:
        n = len(idx)
        i %= n
        a, b, c = idx[i - 1], idx[i], idx[(i + 1) % n]
        pa, pb, pc = verts[a], verts[b], verts[c]
        is_ear = _cross(pa, pb, pc) > 1e-12
        if is_ear:
            for j in idx:
                p = verts[j]
                if _same(p, pa) or _same(p, pb) or _same(p, pc):
                    continue
                inside = (_cross(pa, pb, p) > 1e-12 and _cross(pb, pc, p) > 1e-12 and _cross(pc, pa, p) > 1e-12) \
                    if strict else _inside(p, pa, pb, pc)
                if inside:
                    is_ear = False
                    break
        if is_ear:
            tris.append((a, b, c))
            del idx[i]
            misses = 0
            i -= 1
        else:
            misses += 1
            i += 1
            if misses > n:
                if strict:
                    # Only degenerate slivers remain: drop a collinear vertex.
                    del idx[i % n]
                    misses = 0
                strict = True
    assert _cross(verts[idx[0]], verts[idx[1]], verts[idx[2]]) > -1e-9
    tris.append(tuple(idx))
    expected = area(outer) - sum(abs(area(h)) for h in holes)
    got = sum(_cross(verts[a], verts[b], verts[c]) * 0.5 for (a, b, c) in tris)
    assert abs(got - expected) < 1e-6 * max(1.0, abs(expected)), (got, expected)
    return verts, tris

# ---------------------------------------------------------------------------------------------
# Surfaces: lists of triangles, each a triple of (position, normal, uv) vertices in inches.


def extrude(outer, holes, z0, z1, uv=None, crease=35.0):
    """A slab z0..z1 of the region outer minus holes. Returns (front cap, back cap, walls).

    uv maps a 2D point to texture coordinates for the caps (the back cap is mirrored in u so
    that it reads the right way round from behind)."""
    verts, tris = triangulate(outer, holes)
    front, back, walls = [], [], []
    for (a, b, c) in tris:
        pa, pb, pc = verts[a], verts[b], verts[c]
        f = []
        for p in (pa, pb, pc):
            t = uv(p) if uv else None
            f.append(((p[0], p[1], z1), (0.0, 0.0, 1.0), t))
        front.append(tuple(f))
        k = []
        for p in (pa, pc, pb):
            t = uv(p) if uv else None
            k.append(((p[0], p[1], z0), (0.0, 0.0, -1.0), (1.0 - t[0], t[1]) if t else None))
        back.append(tuple(k))
    loops = [ccw(list(outer))] + [ccw(list(h))[::-1] for h in holes]
    cos_crease = math.cos(math.radians(crease))
    for loop in loops:
        n = len(loop)
        edge_normals = []
        for i in range(n):
            a, b = loop[i], loop[(i + 1) % n]
            edge_normals.append(normalise((b[1] - a[1], -(b[0] - a[0]), 0.0)))

        def vertex_normal(i, edge):
            # The normal at vertex i as seen from the given edge: smoothed with the other
            # edge at that vertex when the corner is shallower than the crease angle.
            other = (i - 1) % n if edge == i else i
            e, o = edge_normals[edge], edge_normals[other]
            if e[0] * o[0] + e[1] * o[1] >= cos_crease:
                return normalise((e[0] + o[0], e[1] + o[1], 0.0))
            return e

        for i in range(n):
            j = (i + 1) % n
            a, b = loop[i], loop[j]
            na, nb = vertex_normal(i, i), vertex_normal(j, i)
            a0, b0 = (a[0], a[1], z0), (b[0], b[1], z0)
            a1, b1 = (a[0], a[1], z1), (b[0], b[1], z1)
            walls.append(((a0, na, None), (b0, nb, None), (b1, nb, None)))
            walls.append(((a0, na, None), (b1, nb, None), (a1, na, None)))
    return front, back, walls


def slab(outer, holes, z0, z1, uv=None):
    f, b, w = extrude(outer, holes, z0, z1, uv)
    return f + b + w


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def box(x0, y0, z0, x1, y1, z1):
    return slab(rect(x0, y0, x1, y1), [], z0, z1)


def rod(cx, cy, r, z0, z1, segments=24):
    return slab(circle(cx, cy, r, segments), [], z0, z1)


def frame_of(axis):
    axis = normalise(axis)
    helper = (1.0, 0.0, 0.0) if abs(axis[0]) < 0.9 else (0.0, 1.0, 0.0)
    u = normalise(cross3(axis, helper))
    v = cross3(axis, u)
    return u, v, axis


def cross3(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def cylinder(p0, p1, r, segments=24):
    """A closed cylinder of radius r from p0 to p1, in any direction."""
    axis = tuple(b - a for a, b in zip(p0, p1))
    length = math.sqrt(sum(c * c for c in axis))
    u, v, w = frame_of(axis)

    def to_world(x, y, z):
        return tuple(p0[k] + u[k] * x + v[k] * y + w[k] * z for k in range(3))

    def dir_world(x, y, z):
        return tuple(u[k] * x + v[k] * y + w[k] * z for k in range(3))

    out = []
    for tri in rod(0.0, 0.0, r, 0.0, length, segments):
        out.append(tuple((to_world(*p), dir_world(*n), t) for (p, n, t) in tri))
    return out


def torus(centre, major, minor, segments=32, sides=12):
    """A ring in the x-y plane around centre."""
    out = []

    def point(i, j):
        a = 2 * math.pi * i / segments
        b = 2 * math.pi * j / sides
        n = (math.cos(a) * math.cos(b), math.sin(a) * math.cos(b), math.sin(b))
        p = (centre[0] + (major + minor * math.cos(b)) * math.cos(a),
             centre[1] + (major + minor * math.cos(b)) * math.sin(a),
             centre[2] + minor * math.sin(b))
        return (p, n, None)

    for i in range(segments):
        for j in range(sides):
            p00, p10 = point(i, j), point(i + 1, j)
            p01, p11 = point(i, j + 1), point(i + 1, j + 1)
            out.append((p00, p10, p11))
            out.append((p00, p11, p01))
    return out


def dome(cx, cy, z0, r, height, segments=24, rings=4):
    """A shallow spherical cap on the plane z = z0, bulging towards +z."""
    out = []
    # sphere radius R with cap height h over a base circle of radius r
    R = (r * r + height * height) / (2 * height)
    zc = z0 + height - R
    theta_max = math.asin(r / R)

    def point(i, j):
        th = theta_max * j / rings
        a = 2 * math.pi * (i + 0.5) / segments
        n = (math.sin(th) * math.cos(a), math.sin(th) * math.sin(a), math.cos(th))
        return ((cx + R * n[0], cy + R * n[1], zc + R * n[2]), n, None)

    for i in range(segments):
        for j in range(rings):
            p00, p10 = point(i, j), point(i + 1, j)
            p01, p11 = point(i, j + 1), point(i + 1, j + 1)
            if j == 0:
                out.append((p00, p01, p11))
            else:
                out.append((p00, p01, p11))
                out.append((p00, p11, p10))
    return out

# ---------------------------------------------------------------------------------------------
# Scene description and COLLADA output


class Material:
    def __init__(self, name, diffuse, ambient=None, specular=(0.3, 0.3, 0.3), shininess=32.0, texture=None):
        self.name = name
        self.diffuse = diffuse
        self.ambient = ambient if ambient is not None else diffuse
        self.specular = specular
        self.shininess = shininess
        self.texture = texture


class Node:
    def __init__(self, name, offset=(0.0, 0.0, 0.0), children=()):
        self.name = name
        self.offset = offset          # a translation in placement inches
        self.surfaces = []            # (material, triangles) in the node's own placement inches
        self.children = list(children)

    def add(self, material, triangles):
        self.surfaces.append((material, triangles))
        return self


def _fmt(v):
    if abs(v) < 1e-9:
        v = 0.0
    s = "%.6g" % v
    return "0" if s in ("-0", "0") else s


def faces_the_viewer(tri):
    """Whether a triangle can be seen in the side views. They look along -z in an orthographic
    projection and place every part by turns about z only, with back faces culled: a triangle
    turned away from +z is never drawn, and one seen edge-on (a wall along z) covers nothing.
    Leaving both out spares the renderer about two thirds of the vertices and triangles it would
    process and throw away in every frame, and changes no pixel."""
    (a, _, _), (b, _, _), (c, _, _) = tri
    ux, uy, uz = b[0] - a[0], b[1] - a[1], b[2] - a[2]
    vx, vy, vz = c[0] - a[0], c[1] - a[1], c[2] - a[2]
    nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
    return nz > 1e-6 * math.sqrt(nx * nx + ny * ny + nz * nz)


def write_collada(path, title, root, local, inverse):
    materials = []
    geometries = []
    counter = [0]

    def keep_visible(node):
        surfaces = [(material, [tri for tri in triangles if faces_the_viewer(tri)]) for (material, triangles) in node.surfaces]
        node.surfaces = [(material, triangles) for (material, triangles) in surfaces if triangles]
        for child in node.children:
            keep_visible(child)

    keep_visible(root)

    def collect(node):
        for (material, _) in node.surfaces:
            if material not in materials:
                materials.append(material)
        for child in node.children:
            collect(child)

    collect(root)
    images = [m for m in materials if m.texture]

    out = []
    w = out.append
    w('<?xml version="1.0" encoding="utf-8"?>\n')
    w('<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">\n')
    w('  <asset>\n')
    w('    <contributor><authoring_tool>generate_models.py</authoring_tool></contributor>\n')
    w('    <created>2024-01-01T00:00:00Z</created>\n')
    w('    <modified>2024-01-01T00:00:00Z</modified>\n')
    w('    <title>%s</title>\n' % escape(title))
    w('    <unit name="meter" meter="1"/>\n')
    w('    <up_axis>Y_UP</up_axis>\n')
    w('  </asset>\n')

    if images:
        w('  <library_images>\n')
        for m in images:
            w('    <image id="%s-image" name="%s-image"><init_from>%s</init_from></image>\n'
              % (m.name, m.name, escape(m.texture)))
        w('  </library_images>\n')

    w('  <library_effects>\n')
    for m in materials:
        w('    <effect id="%s-effect">\n      <profile_COMMON>\n' % m.name)
        if m.texture:
            w('        <newparam sid="%s-surface"><surface type="2D"><init_from>%s-image</init_from></surface></newparam>\n'
              % (m.name, m.name))
            w('        <newparam sid="%s-sampler"><sampler2D><source>%s-surface</source></sampler2D></newparam>\n'
              % (m.name, m.name))
        w('        <technique sid="common">\n          <phong>\n')
        w('            <emission><color sid="emission">0 0 0 1</color></emission>\n')
        w('            <ambient><color sid="ambient">%s 1</color></ambient>\n' % " ".join(_fmt(c) for c in m.ambient))
        if m.texture:
            w('            <diffuse><texture texture="%s-sampler" texcoord="UVMap"/></diffuse>\n' % m.name)
        else:
            w('            <diffuse><color sid="diffuse">%s 1</color></diffuse>\n' % " ".join(_fmt(c) for c in m.diffuse))
        w('            <specular><color sid="specular">%s 1</color></specular>\n' % " ".join(_fmt(c) for c in m.specular))
        w('            <shininess><float sid="shininess">%s</float></shininess>\n' % _fmt(m.shininess))
        w('          </phong>\n        </technique>\n      </profile_COMMON>\n    </effect>\n')
    w('  </library_effects>\n')

    w('  <library_materials>\n')
    for m in materials:
        w('    <material id="%s-material" name="%s"><instance_effect url="#%s-effect"/></material>\n'
          % (m.name, m.name, m.name))
    w('  </library_materials>\n')

    # Geometry: one per node, one <triangles> block per material. Vertices are mapped into the
    # model's metres and axes; identical vertices are shared.
    rotation = [[inverse[r][c] * INCHES_PER_METRE for c in range(3)] for r in range(3)]
    geometry_of = {}
    triangle_count = [0]

    def emit_geometry(node):
        if not node.surfaces:
            return None
        counter[0] += 1
        gid = "%s-mesh" % node.name
        positions, normals, uvs, index = [], [], [], {}
        groups = []
        textured = any(m.texture for (m, _) in node.surfaces)
        for (material, triangles) in node.surfaces:
            ids = []
            for tri in triangles:
                for (p, n, t) in tri:
                    mp = apply(inverse, p)
                    mn = normalise(tuple(sum(rotation[r][k] * n[k] for k in range(3)) for r in range(3)))
                    mt = t if t is not None else (0.0, 0.0)
                    key = tuple(round(c, 7) for c in mp) + tuple(round(c, 5) for c in mn) + tuple(round(c, 5) for c in mt)
                    if key not in index:
                        index[key] = len(positions)
                        positions.append(mp)
                        normals.append(mn)
                        uvs.append(mt)
                    ids.append(index[key])
            groups.append((material, ids))
            triangle_count[0] += len(triangles)
        g = []
        g.append('    <geometry id="%s" name="%s">\n      <mesh>\n' % (gid, node.name))
        def source(name, values, params):
            flat = " ".join(_fmt(c) for v in values for c in v)
            return ('        <source id="%s-%s">\n          <float_array id="%s-%s-array" count="%d">%s</float_array>\n'
                    '          <technique_common><accessor source="#%s-%s-array" count="%d" stride="%d">%s'
                    '</accessor></technique_common>\n        </source>\n'
                    % (gid, name, gid, name, len(params) * len(values), flat, gid, name, len(values), len(params),
                       "".join('<param name="%s" type="float"/>' % p for p in params)))

        g.append(source("positions", positions, "XYZ"))
        g.append(source("normals", normals, "XYZ"))
        if textured:
            g.append(source("map", uvs, "ST"))
        g.append('        <vertices id="%s-vertices"><input semantic="POSITION" source="#%s-positions"/></vertices>\n'
                 % (gid, gid))
        for (material, ids) in groups:
            g.append('        <triangles material="%s-material" count="%d">\n' % (material.name, len(ids) // 3))
            g.append('          <input semantic="VERTEX" source="#%s-vertices" offset="0"/>\n' % gid)
            g.append('          <input semantic="NORMAL" source="#%s-normals" offset="0"/>\n' % gid)
            if material.texture:
                g.append('          <input semantic="TEXCOORD" source="#%s-map" offset="0" set="0"/>\n' % gid)
            g.append('          <p>%s</p>\n        </triangles>\n' % " ".join(str(i) for i in ids))
        g.append('      </mesh>\n    </geometry>\n')
        geometries.append("".join(g))
        return gid

    def visit(node):
        geometry_of[id(node)] = emit_geometry(node)
        for child in node.children:
            visit(child)

    visit(root)
    w('  <library_geometries>\n')
    for g in geometries:
        w(g)
    w('  </library_geometries>\n')

    def node_xml(node, depth):
        pad = "  " * depth
        # A translation in placement inches, expressed in the model's own axes and metres.
        m = chain(inverse, translate(*node.offset), local)
        s = []
        s.append('%s<node id="%s" name="%s" type="NODE">\n' % (pad, node.name, node.name))
        s.append('%s  <matrix sid="transform">%s</matrix>\n' % (pad, " ".join(_fmt(m[r][c]) for r in range(4) for c in range(4))))
        gid = geometry_of[id(node)]
        if gid:
            s.append('%s  <instance_geometry url="#%s">\n%s    <bind_material><technique_common>\n' % (pad, gid, pad))
            for material in dict.fromkeys(mat for (mat, _) in node.surfaces):
                s.append('%s      <instance_material symbol="%s-material" target="#%s-material">' % (pad, material.name, material.name))
                if material.texture:
                    s.append('<bind_vertex_input semantic="UVMap" input_semantic="TEXCOORD" input_set="0"/>')
                s.append('</instance_material>\n')
            s.append('%s    </technique_common></bind_material>\n%s  </instance_geometry>\n' % (pad, pad))
        for child in node.children:
            s.append(node_xml(child, depth + 1))
        s.append('%s</node>\n' % pad)
        return "".join(s)

    w('  <library_visual_scenes>\n    <visual_scene id="Scene" name="Scene">\n')
    w(node_xml(root, 3))
    w('    </visual_scene>\n  </library_visual_scenes>\n')
    w('  <scene><instance_visual_scene url="#Scene"/></scene>\n')
    w('</COLLADA>\n')

    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(out))
    return triangle_count[0]

# ---------------------------------------------------------------------------------------------
# PNG output


def write_png(path, width, height, pixel):
    """An 8-bit RGB PNG; pixel(x, y) gives (r, g, b) with y = 0 the top row."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def noise(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFF) / 255.0


# 5 x 7 glyphs of the model name
GLYPHS = {
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
}

SIDE_TEXTURE = "ZQ417M_Side.png"
GRILLE_TEXTURE = "ZQ417M_Grille.png"
SIDE_SIZE = (512, 312)

# Where the side texture's features lie, as fractions of its width and height from the
# bottom-left corner (u to the front of the module, v up).
STRIPE_V = (0.60, 0.665)
STRIPE_U = (0.06, 0.86)
LETTERS_V = (0.40, 0.54)
LETTERS_U0 = 0.26

SIDE_PAINT = (38, 38, 41)
ACCENT_RED = (196, 28, 30)
LETTERING = (206, 206, 210)


def side_texture_pixel(width, height):
    text = "ZQ417M"
    cell_w = int(round((LETTERS_V[1] - LETTERS_V[0]) * height / 7.0 * 1.15))
    cell_h = int(round((LETTERS_V[1] - LETTERS_V[0]) * height / 7.0))
    x0 = int(LETTERS_U0 * width)
    y_top = int((1.0 - LETTERS_V[1]) * height)

    def pixel(x, y):
        u = (x + 0.5) / width
        v = 1.0 - (y + 0.5) / height
        if STRIPE_U[0] <= u <= STRIPE_U[1] and STRIPE_V[0] <= v <= STRIPE_V[1]:
            return ACCENT_RED
        gx = (x - x0) // cell_w
        gy = (y - y_top) // cell_h
        if 0 <= gy < 7 and gx >= 0:
            letter, column = divmod(gx, 6)
            if letter < len(text) and column < 5 and GLYPHS[text[letter]][gy][column] == "1":
                return LETTERING
        n = noise(x, y, 1) - 0.5
        return tuple(max(0, min(255, int(c + 12 * n))) for c in SIDE_PAINT)

    return pixel


def grille_texture_pixel(size):
    # Perforated steel: a hexagonal pattern of round holes, one tile of it.
    pitch_x = size / 4.0
    pitch_y = size / 4.0

    def pixel(x, y):
        best = 1e9
        for row in range(-1, 6):
            cy = row * pitch_y
            shift = pitch_x / 2.0 if row % 2 else 0.0
            for col in range(-1, 6):
                cx = col * pitch_x + shift
                best = min(best, math.hypot(x + 0.5 - cx, y + 0.5 - cy))
        if best < pitch_x * 0.30:
            return (8, 8, 9)
        n = noise(x, y, 2) - 0.5
        return tuple(int(c + 10 * n) for c in (58, 60, 64))

    return pixel

# ---------------------------------------------------------------------------------------------
# The parts

# Round details of the parts every module carries (rigging holes and lugs, the rear link, the
# pins), at most an inch across, have 12 facets: at the close-up's 10 pixels per inch they stray
# from a circle by a seventh of a pixel at most, while the renderer pays for every triangle of
# every module (99 of them, drawn one over another where the array curls round).
SMALL_ROUND = 12

# Geometry of the rig (inches) that the parts must agree with.
MODULE_RECT = (-19.8, -12.5, 20.2, 12.3)
FRONT_TOP = (0.0, 0.0)
FRONT_BOTTOM = (-2.305, -13.0733)
REAR_TOP_AT_LARGEST_SPLAY = (-9.055118, 0.0)
FRONT_BOTTOM_TO_REAR_BOTTOM = (-8.509029, 3.097033)
SPLAY_PIN_MULTIPLE_OF_4 = (-8.26277, -1.49043)
SPLAY_PIN_OTHER = (-7.75474, -0.84586)
VALID_SPLAY_ANGLES = (0, 2, 4, 6, 8, 10, 12, 14, 16, 20)
LARGEST_SPLAY = 20
FLYBAR_RECT = (-21.06, -1.95, 21.72, 3.75)
FLYBAR_FRONT_CONNECTION = (-0.556102, -1.66)
GROUND_RECT = (-26.778543, 1.593996, 33.15354, 3.6275)
GROUND_FRONT_CONNECTION = (-0.556102, 5.866496)
PICK_POINTS = [i * -20.403543 / 31 for i in range(32)]

PIN_RADIUS = 0.15
HOLE_RADIUS = 0.16         # a rigging hole, for the quick-release pins
PICK_HOLE_RADIUS = 0.2     # a flybar hole, for the crossbar pins

# Depth layout of the rigging on the viewer's side (scene z, inches); the far side mirrors it.
MODULE_SIDE_Z = 10.5
MODULE_RIGGING_Z = (10.45, 10.95)
REAR_LINK_Z = (11.0, 11.45)       # the link's placement stands at z = 10.99
FLYBAR_PLATE_Z = (11.45, 11.85)
RIGGING_PLANE_Z = 10.99           # where the module renderer places the rear link and the pins
PIN_PLANE_Z = 11.89               # underside of a pin's handle
CROSSBAR_STRAP_Z = (11.9, 12.2)
GROUND_RAIL_Z = (11.0, 11.5)


def rotate2(p, degrees):
    a = math.radians(degrees)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


def splay_pin(angle):
    return SPLAY_PIN_MULTIPLE_OF_4 if angle & 3 == 0 else SPLAY_PIN_OTHER


def mirrored_pair(name, material, triangles, z_centre):
    """Two instances of a plate, on the viewer's side and the far side, as child nodes."""
    near = Node(name + "Near", (0.0, 0.0, z_centre)).add(material, triangles)
    far = Node(name + "Far", (0.0, 0.0, -z_centre)).add(material, triangles)
    return [near, far]


def build_speaker():
    enclosure = Material("Enclosure", (0.075, 0.075, 0.08), specular=(0.2, 0.2, 0.2), shininess=16)
    side = Material("SidePanel", (0.15, 0.15, 0.16), ambient=(0.16, 0.16, 0.17), specular=(0.15, 0.15, 0.15),
                    shininess=12, texture=SIDE_TEXTURE)
    grille = Material("Grille", (0.22, 0.23, 0.25), specular=(0.45, 0.45, 0.45), shininess=48, texture=GRILLE_TEXTURE)
    rigging = Material("RiggingSteel", (0.62, 0.63, 0.66), specular=(0.7, 0.7, 0.7), shininess=64)
    rubber = Material("Rubber", (0.03, 0.03, 0.03), specular=(0.05, 0.05, 0.05), shininess=4)

    x0, y0, w, h = MODULE_RECT
    x1, y1 = x0 + w, y0 + h
    # The cabinet is a wedge: its top is level, its front is square to the aiming axis (10
    # degrees down), and its bottom rises towards the rear parallel to the line of the bottom
    # connections (20 degrees, the largest splay angle: stacked at that angle two cabinets close).
    front_dir = (-math.sin(math.radians(10)), -math.cos(math.radians(10)))
    bottom_dir = (-math.cos(math.radians(20)), math.sin(math.radians(20)))
    top_front = (x1, y1)
    bottom_front = intersect(top_front, front_dir, (0.0, y0), (1.0, 0.0))
    bottom_rear = intersect(bottom_front, bottom_dir, (x0, 0.0), (0.0, 1.0))
    top_rear = intersect(bottom_rear, (-front_dir[0], -front_dir[1]), (0.0, y1), (1.0, 0.0))
    outline = chamfer([top_front, top_rear, bottom_rear, bottom_front], 0.25)

    def side_uv(p):
        return ((p[0] - x0) / w, (p[1] - y0) / h)

    cabinet = Node("Cabinet")
    front, back, walls = extrude(outline, [], -MODULE_SIDE_Z, MODULE_SIDE_Z, side_uv)
    cabinet.add(side, front + back)
    cabinet.add(enclosure, walls)

    # Grille: a perforated steel sheet over the front face, wrapped a little round the edges.
    normal = (math.cos(math.radians(-10)), math.sin(math.radians(-10)))
    along = front_dir
    t_top, t_bottom = 0.45, math.hypot(bottom_front[0] - top_front[0], bottom_front[1] - top_front[1]) - 0.45
    outer_face = [line_point(line_point(top_front, along, t), normal, d) for (t, d) in
                  ((t_bottom, 0.03), (t_top, 0.03), (t_top, -0.12), (t_bottom, -0.12))]
    grille_node = Node("Grille")
    gf, gb, gw = extrude(outer_face, [], -10.2, 10.2)
    # Texture coordinates of the visible sheet: the perforation tile repeats every 2 inches.
    sheet = []
    for tri in gw:
        out = []
        for (p, n, _) in tri:
            t = (p[0] - top_front[0]) * along[0] + (p[1] - top_front[1]) * along[1]
            out.append((p, n, (p[2] / 2.0, -t / 2.0)))
        sheet.append(tuple(out))
    grille_node.add(grille, sheet + [tuple((p, n, (0.0, 0.0)) for (p, n, _) in tri) for tri in gf + gb])

    # Rubber skids under the front and rear of the bottom.
    skids = Node("Skids")
    for t in (1.2, 14.5):
        c = line_point(bottom_front, bottom_dir, t)
        tip = line_point(c, bottom_dir, 1.6)
        up = (-bottom_dir[1], bottom_dir[0])
        quad = [c, tip, line_point(tip, up, 0.3), line_point(c, up, 0.3)]
        quad = [line_point(p, up, -0.05) for p in quad]
        skids.add(rubber, slab(quad, [], -9.0, 9.0))

    thickness = MODULE_RIGGING_Z[1] - MODULE_RIGGING_Z[0]
    zc = 0.5 * (MODULE_RIGGING_Z[0] + MODULE_RIGGING_Z[1])

    # Front rigging plate: a strap along the front edge with the lug of the front-top connection.
    strap_back = 1.5
    f_top = (top_front[0] - 0.35, y1 - 0.1)
    f_bottom = intersect(f_top, front_dir, (0.0, y0 + 0.05), (1.0, 0.0))
    strap = [f_top, f_bottom, line_point(f_bottom, (-1.0, 0.0), strap_back), line_point(f_top, (-1.0, 0.0), strap_back)]
    front_plate = rounded_hull([(FRONT_TOP[0], FRONT_TOP[1], 0.28)], SMALL_ROUND, extra_points=strap)
    front_holes = [circle(FRONT_TOP[0], FRONT_TOP[1], HOLE_RADIUS, SMALL_ROUND, clockwise=True)]
    front_rigging = slab(front_plate, front_holes, -thickness / 2, thickness / 2)

    # Rear rigging plate: the channel of the rear link with the two splay-angle pin holes.
    rear_plate = chamfer(rect(-10.1, -2.35, -6.75, y1 - 0.1), 0.3)
    rear_holes = [circle(p[0], p[1], HOLE_RADIUS, SMALL_ROUND, clockwise=True) for p in (SPLAY_PIN_MULTIPLE_OF_4, SPLAY_PIN_OTHER)]
    rear_rigging = slab(rear_plate, rear_holes, -thickness / 2, thickness / 2)

    # Rear-bottom lug: where the rear link of the next module pivots.
    rb = (FRONT_BOTTOM[0] + FRONT_BOTTOM_TO_REAR_BOTTOM[0], FRONT_BOTTOM[1] + FRONT_BOTTOM_TO_REAR_BOTTOM[1])
    lug = rounded_hull([(rb[0], rb[1], 0.32)], SMALL_ROUND, extra_points=[(rb[0] - 0.75, -7.9), (rb[0] + 0.75, -7.9)])
    lug_rigging = slab(lug, [circle(rb[0], rb[1], HOLE_RADIUS, SMALL_ROUND, clockwise=True)], -thickness / 2, thickness / 2)

    rigging_plates = front_rigging + rear_rigging + lug_rigging

    # Recessed carrying handles in both side panels, shown by their black bezels.
    bezel = ccw(chamfer(rect(-16.4, -3.5, -12.6, -2.1), 0.45))
    grip = ccw(chamfer(rect(-15.9, -3.1, -13.1, -2.5), 0.25))
    handle = slab(bezel, [grip[::-1]], -0.03, 0.03) + box(-15.9, -3.1, -0.3, -13.1, -2.5, -0.2)

    root = Node("ZQ417M", children=[cabinet, grille_node, skids]
                + mirrored_pair("Rigging", rigging, rigging_plates, zc)
                + mirrored_pair("Handle", rubber, handle, MODULE_SIDE_Z))
    return root


def build_frame():
    coat = Material("PowderCoat", (0.2, 0.22, 0.25), specular=(0.35, 0.35, 0.35), shininess=24)
    label = Material("LoadLabel", (0.85, 0.7, 0.08), specular=(0.3, 0.3, 0.3), shininess=16)
    x0, y0, w, h = FLYBAR_RECT
    x1, y1 = x0 + w, y0 + h
    bottom = -1.1
    outline = [(x0, -0.6), (x0 + 0.5, bottom)]
    # Lugs of the two module connections dip below the bottom edge.
    rear_connection = (FLYBAR_FRONT_CONNECTION[0] + REAR_TOP_AT_LARGEST_SPLAY[0], FLYBAR_FRONT_CONNECTION[1])
    for (cx, cy) in (rear_connection, FLYBAR_FRONT_CONNECTION):
        r = cy - y0
        outline.append((cx - 0.65, bottom))
        outline.extend(arc(cx, cy, r, 180.0, 360.0, 12))
        outline.append((cx + 0.65, bottom))
    outline += [(x1 - 0.3, bottom), (x1, -0.7), (x1, 1.0), (x1 - 0.8, y1), (x0 + 0.8, y1), (x0, 1.0)]
    holes = [circle(x, 0.0, PICK_HOLE_RADIUS, clockwise=True) for x in PICK_POINTS]
    holes += [circle(c[0], c[1], HOLE_RADIUS, clockwise=True) for c in (rear_connection, FLYBAR_FRONT_CONNECTION)]
    # Lightening slots between the hole row and the top edge.
    for xs in (-17.5, -12.5, -7.5, -2.9):
        holes.append(ccw(chamfer(rect(xs - 1.6, 0.55, xs + 1.6, 1.2), 0.25))[::-1])
    plate = slab(ccw(outline), holes, -0.2, 0.2)
    zc = 0.5 * (FLYBAR_PLATE_Z[0] + FLYBAR_PLATE_Z[1])

    tubes = Node("CrossTubes")
    for (a, b) in ((x0 + 0.25, x0 + 1.15), (-11.6, -10.6), (x1 - 1.2, x1 - 0.3)):
        tubes.add(coat, box(a, 0.45, -FLYBAR_PLATE_Z[0], b, 1.45, FLYBAR_PLATE_Z[0]))
    # The load label on the rear of the viewer's plate.
    labels = Node("LoadLabel").add(label, box(-20.2, -0.85, FLYBAR_PLATE_Z[1] - 0.05, -18.6, -0.35, FLYBAR_PLATE_Z[1] + 0.02))
    return Node("ZQ417MArrayFrame", children=mirrored_pair("SidePlate", coat, plate, zc) + [tubes, labels])


def build_crossbar():
    coat = Material("PowderCoat", (0.2, 0.22, 0.25), specular=(0.35, 0.35, 0.35), shininess=24)
    steel = Material("StainlessSteel", (0.7, 0.71, 0.73), specular=(0.8, 0.8, 0.8), shininess=96)
    zs0, zs1 = CROSSBAR_STRAP_Z
    beam = Node("Beam").add(coat, box(-0.5, 2.2, -zs1, 0.5, 3.2, zs1))
    strap_outline = rounded_hull([(0.0, 0.0, 0.42)], extra_points=rect(-0.5, 1.0, 0.5, 3.2))
    strap = slab(strap_outline, [circle(0.0, 0.0, PICK_HOLE_RADIUS, clockwise=True)], -(zs1 - zs0) / 2, (zs1 - zs0) / 2)
    eye_outline = rounded_hull([(0.0, 4.1, 0.6)], extra_points=rect(-0.7, 3.15, 0.7, 3.5))
    eye = Node("LiftingEye").add(coat, slab(eye_outline, [circle(0.0, 4.1, 0.3, clockwise=True)], -0.25, 0.25))
    pins = Node("Pins")
    pins.add(steel, rod(0.0, 0.0, PICK_HOLE_RADIUS - 0.01, -(zs1 + 0.25), zs1 + 0.25))
    for sign in (1.0, -1.0):
        z_in, z_out = sign * zs1, sign * (zs1 + 0.22)
        pins.add(steel, rod(0.0, 0.0, 0.36, min(z_in, z_out), max(z_in, z_out)))
    return Node("BeamWithPins", children=[beam, eye, pins] + mirrored_pair("Strap", coat, strap, 0.5 * (zs0 + zs1)))


def build_ground_frame():
    coat = Material("PowderCoat", (0.2, 0.22, 0.25), specular=(0.35, 0.35, 0.35), shininess=24)
    zinc = Material("ZincPlated", (0.66, 0.67, 0.7), specular=(0.6, 0.6, 0.6), shininess=64)
    rubber = Material("Rubber", (0.03, 0.03, 0.03), specular=(0.05, 0.05, 0.05), shininess=4)
    x0, y0, w, h = GROUND_RECT
    x1, y1 = x0 + w, y0 + h
    base = y0 + 0.35          # the feet carry the rails a little off the floor
    rail_top = 3.1
    cx, cy = GROUND_FRONT_CONNECTION
    outline = [
        (x0 + 1.6, base), (x1 - 1.6, base), (x1 - 0.4, base + 0.5), (x1 - 0.4, rail_top - 0.2), (x1 - 0.6, rail_top),
        # the front saddle rises to carry the module's front-bottom connection
        (cx + 1.4, rail_top), (cx + 0.9, y1), (cx + 0.25, y1), (cx, y1 - 0.3), (cx - 0.25, y1), (cx - 0.9, y1),
        (cx - 1.6, rail_top),
        # a rear saddle under the module's rear
        (-8.4, rail_top), (-8.9, 4.4), (-11.3, 4.4), (-11.8, rail_top),
        (x0 + 0.6, rail_top), (x0 + 0.4, rail_top - 0.2), (x0 + 0.4, base + 0.5),
    ]
    holes = [ccw(chamfer(rect(a, base + 0.3, a + 3.6, rail_top - 0.3), 0.2))[::-1]
             for a in (-24.0, -19.5, -15.0, -6.5, 2.0)]
    rail = slab(ccw(outline), holes, -(GROUND_RAIL_Z[1] - GROUND_RAIL_Z[0]) / 2, (GROUND_RAIL_Z[1] - GROUND_RAIL_Z[0]) / 2)
    zc = 0.5 * (GROUND_RAIL_Z[0] + GROUND_RAIL_Z[1])
    members = Node("CrossMembers")
    for a in (x0 + 1.0, -10.6, -1.4, x1 - 2.0):
        members.add(coat, box(a, base + 0.2, -GROUND_RAIL_Z[0], a + 1.0, rail_top - 0.2, GROUND_RAIL_Z[0]))
    # Levelling jacks at the four corners: a threaded spindle, a crank and a rubber foot.
    jacks = Node("LevellingJacks")
    for jx in (x0 + 0.95, x1 - 0.95):
        for jz in (GROUND_RAIL_Z[1] + 0.55, -(GROUND_RAIL_Z[1] + 0.55)):
            jacks.add(zinc, cylinder((jx, base - 0.05, jz), (jx, y1 - 0.2, jz), 0.28, 16))
            jacks.add(zinc, cylinder((jx, 2.6, jz - 0.45), (jx, 2.6, jz + 0.45), 0.35, 16))
            jacks.add(zinc, cylinder((jx - 0.7, y1 - 0.3, jz), (jx + 0.7, y1 - 0.3, jz), 0.09, 12))
            jacks.add(rubber, cylinder((jx, y0 + 0.02, jz), (jx, base, jz), 0.5, 20))
    return Node("GroundStackAssembly", children=mirrored_pair("Rail", coat, rail, zc) + [members, jacks])


def rear_link_holes():
    """Hole centres of the rear link in its own coordinates (pivot at the origin, as at the
    largest splay angle). The link turns with the splay angle about the front-top connection,
    so for splay s the splay-angle pin meets the hole turned back by (largest - s)."""
    hinge = (-REAR_TOP_AT_LARGEST_SPLAY[0], -REAR_TOP_AT_LARGEST_SPLAY[1])
    holes = []
    for s in VALID_SPLAY_ANGLES:
        p = rotate2(splay_pin(s), LARGEST_SPLAY - s)
        holes.append((p[0] + hinge[0], p[1] + hinge[1]))
    return holes


def build_rear_link():
    zinc = Material("YellowZinc", (0.78, 0.69, 0.36), specular=(0.6, 0.55, 0.4), shininess=48)
    holes = rear_link_holes()
    outline = rounded_hull([(0.0, 0.0, 0.42)] + [(x, y, 0.36) for (x, y) in holes], SMALL_ROUND)
    cut = [circle(0.0, 0.0, HOLE_RADIUS, SMALL_ROUND, clockwise=True)] + [circle(x, y, HOLE_RADIUS, SMALL_ROUND, clockwise=True) for (x, y) in holes]
    z0, z1 = REAR_LINK_Z[0] - RIGGING_PLANE_Z, REAR_LINK_Z[1] - RIGGING_PLANE_Z
    return Node("RearLink").add(zinc, slab(outline, cut, z0, z1))


def build_pin():
    steel = Material("StainlessSteel", (0.7, 0.71, 0.73), specular=(0.8, 0.8, 0.8), shininess=96)
    button = Material("ReleaseButton", (0.78, 0.08, 0.06), specular=(0.5, 0.4, 0.4), shininess=32)
    # Pin coordinates: the connection point at the origin, the handle's underside at z = 0.
    shaft = Node("Shaft").add(steel, rod(0.0, 0.0, PIN_RADIUS, -2.2, 0.0, SMALL_ROUND))
    balls = Node("LockingBalls")
    for a in (0.0, 180.0):
        bx, by = rotate2((PIN_RADIUS - 0.03, 0.0), a)
        balls.add(steel, cylinder((bx * 0.5, by * 0.5, -2.0), (bx * 1.25, by * 1.25, -2.0), 0.05, 8))
    handle = Node("Handle").add(steel, rod(0.0, 0.0, 0.42, 0.0, 0.32, SMALL_ROUND))
    handle.add(button, rod(0.0, 0.0, 0.17, 0.32, 0.4, SMALL_ROUND) + dome(0.0, 0.0, 0.4, 0.17, 0.07, SMALL_ROUND, 2))
    # The lanyard ring hangs from an eye in the handle's rim; 12 x 4 facets look round at the
    # views' sizes (its wire is half a pixel thick in the close-up).
    ring = Node("Ring", (0.0, -0.78, 0.16)).add(steel, torus((0.0, 0.0, 0.0), 0.36, 0.05, SMALL_ROUND, 4))
    eye = Node("RingEye").add(steel, slab(rounded_hull([(0.0, -0.42, 0.12)], SMALL_ROUND, extra_points=[(-0.1, -0.2), (0.1, -0.2)]), [], 0.1, 0.22))
    # The handle's underside stands on the pin plane, outside the rigging it holds.
    return Node("QPin", (0.0, 0.0, PIN_PLANE_Z - RIGGING_PLANE_Z), children=[shaft, balls, handle, eye, ring])

# ---------------------------------------------------------------------------------------------


MODELS = [
    ("ZQ417M.dae", "ZQ417M loudspeaker module", "speaker", build_speaker),
    ("ZQ417M Array Frame Assy.dae", "ZQ417M array frame (flybar)", "frame", build_frame),
    ("Rear Link.dae", "Rear link", "rearLink", build_rear_link),
    ("Q-Pin.dae", "Quick-release pin", "pin", build_pin),
    ("Beam with Pins.dae", "Crossbar with pins", "frame", build_crossbar),
    ("Ground Stack Assembly.dae", "Ground stack frame", "groundFrame", build_ground_frame),
]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    os.makedirs(folder, exist_ok=True)
    for (file_name, title, transform, build) in MODELS:
        local, inverse = LOCAL[transform]
        n = write_collada(os.path.join(folder, file_name), title, build(), local, inverse)
        print("%-30s %6d triangles" % (file_name, n))
    write_png(os.path.join(folder, SIDE_TEXTURE), SIDE_SIZE[0], SIDE_SIZE[1], side_texture_pixel(*SIDE_SIZE))
    write_png(os.path.join(folder, GRILLE_TEXTURE), 128, 128, grille_texture_pixel(128))
    print("%s, %s" % (SIDE_TEXTURE, GRILLE_TEXTURE))


if __name__ == "__main__":
    main()
