#!/usr/bin/env python3
"""Small steps of the corpus build, on STL files, with nothing beyond the standard library.

  corpus_tool.py binary IN OUT     any STL (text or binary) as a binary STL
  corpus_tool.py metres IN OUT     the same mesh scaled by 0.001 (a part in mm, given in metres)
  corpus_tool.py holes OUT         a closed sphere of 20,480 faces with 106 small holes punched in it
  corpus_tool.py count IN          the number of triangles
  corpus_tool.py shape IN          "closed", "open" or "non-manifold", corners welded exactly
"""
import math
import struct
import sys


def read(path):
    data = open(path, 'rb').read()
    if len(data) >= 84:
        n = struct.unpack_from('<I', data, 80)[0]
        if 84 + 50 * n == len(data):
            return [struct.unpack_from('<9f', data, 84 + 50 * i + 12) for i in range(n)]
    facets, corner = [], []
    for line in data.decode('latin-1').splitlines():
        words = line.split()
        if words and words[0] == 'vertex':
            corner.extend(float(w) for w in words[1:4])
            if len(corner) == 9:
                facets.append(tuple(corner))
                corner = []
    return facets


def write(path, facets):
    with open(path, 'wb') as out:
        out.write(b'corpus mesh'.ljust(80, b' '))
        out.write(struct.pack('<I', len(facets)))
        for t in facets:
            u = [t[3 + k] - t[k] for k in range(3)]
            v = [t[6 + k] - t[k] for k in range(3)]
            n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
            length = math.sqrt(sum(c * c for c in n)) or 1.0
            out.write(struct.pack('<12fH', *(c / length for c in n), *t, 0))


def sphere_with_holes(radius=10.0, levels=5, holes=106):
    """An icosphere; the faces round `holes` corners spread over it are taken out, each hole of one
    or two rings so that the holes differ in size."""
    t = (1 + math.sqrt(5)) / 2
    points = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
              (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4),
             (11, 10, 2), (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8),
             (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    points = [tuple(c / math.sqrt(sum(x * x for x in p)) for c in p) for p in points]
    for _ in range(levels):
        middle = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in middle:
                p = [(points[a][k] + points[b][k]) / 2 for k in range(3)]
                length = math.sqrt(sum(c * c for c in p))
                points.append(tuple(c / length for c in p))
                middle[key] = len(points) - 1
            return middle[key]

        next_faces = []
        for a, b, c in faces:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            next_faces += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = next_faces
    around = [[] for _ in points]
    for i, f in enumerate(faces):
        for v in f:
            around[v].append(i)
    # Corners spread by a golden-angle spiral, each taken at the nearest point of the sphere.
    removed = set()
    for h in range(holes):
        z = 1 - 2 * (h + 0.5) / holes
        r = math.sqrt(1 - z * z)
        a = h * math.pi * (3 - math.sqrt(5))
        target = (r * math.cos(a), r * math.sin(a), z)
        centre = max(range(len(points)), key=lambda i: sum(points[i][k] * target[k] for k in range(3)))
        ring = set(around[centre])
        if h % 3 == 0:
            ring |= {j for i in list(ring) for v in faces[i] for j in around[v]}
        removed |= ring
    return [tuple(radius * c for v in f for c in points[v]) for i, f in enumerate(faces) if i not in removed]


def shape(facets):
    uses = {}
    for t in facets:
        corners = [t[0:3], t[3:6], t[6:9]]
        for k in range(3):
            edge = tuple(sorted((corners[k], corners[(k + 1) % 3])))
            uses[edge] = uses.get(edge, 0) + 1
    if any(n > 2 for n in uses.values()):
        return 'non-manifold'
    return 'open' if any(n == 1 for n in uses.values()) else 'closed'


def main(argv):
    if len(argv) == 4 and argv[1] == 'binary':
        write(argv[3], read(argv[2]))
    elif len(argv) == 4 and argv[1] == 'metres':
        write(argv[3], [tuple(c * 0.001 for c in t) for t in read(argv[2])])
    elif len(argv) == 3 and argv[1] == 'holes':
        write(argv[2], sphere_with_holes())
    elif len(argv) == 3 and argv[1] == 'shape':
        print(shape(read(argv[2])))
    elif len(argv) == 3 and argv[1] == 'count':
        print(len(read(argv[2])))
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
