// A scan-like mesh with the faults that real scans bring along, for hole filling and boundary
// walks: a bumpy height field of cells x cells cells (two triangles each) with small drop-outs of
// three to five edges, larger ones, pairs and a long chain of drop-outs that touch at a corner,
// long open slits, and
// thousands of bad triangles: needles with a repeated corner along a diagonal, zero-area triangles
// on a point that repeats another's position, fins and doubled triangles on shared sides (sides
// of three or four triangles). Neighbours are linked as a read file links them
// (`FromPointsAndIndices`: the first other triangle on the same two points).
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace messy_scan {

struct Data {
    std::vector<VUZ::CPoint3f> pts;
    std::vector<int> corners;
    int smallHoles = 0; // drop-outs of three to five edges, touching pair included
    int largeHoles = 0; // drop-outs of eight edges
};

inline float Height(float x, float y) { return 0.6f * std::sin(0.9f * x) * std::cos(0.7f * y) + 0.1f * std::sin(3.1f * x); }

inline Data Make(int cells)
{
    Data d;
    const int side = cells + 1;
    const auto id = [side](int i, int j) { return j * side + i; };
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const float x = 0.05f * static_cast<float>(i), y = 0.05f * static_cast<float>(j);
            d.pts.emplace_back(x, y, Height(x, y));
        }
    // Per cell: lower triangle a = (p00, p10, p11), upper b = (p00, p11, p01).
    std::vector<char> keepA(static_cast<std::size_t>(cells) * cells, 1), keepB(keepA);
    const auto cell = [cells](int i, int j) { return static_cast<std::size_t>(j) * cells + i; };
    for (int j = 3; j + 4 < cells; j += 8)
        for (int i = 3; i + 4 < cells; i += 8) {
            switch ((i / 8 * 5 + j / 8 * 3) % 7) {
            case 0: // three edges
                keepA[cell(i, j)] = 0;
                ++d.smallHoles;
                break;
            case 1: // four
                keepA[cell(i, j)] = keepB[cell(i, j)] = 0;
                ++d.smallHoles;
                break;
            case 2: // five
                keepA[cell(i, j)] = keepB[cell(i, j)] = keepB[cell(i + 1, j)] = 0;
                ++d.smallHoles;
                break;
            case 3: // eight: a block of two by two cells
                for (int dj = 0; dj < 2; ++dj)
                    for (int di = 0; di < 2; ++di)
                        keepA[cell(i + di, j + dj)] = keepB[cell(i + di, j + dj)] = 0;
                ++d.largeHoles;
                break;
            case 4: // two three-edge drop-outs touching at one corner
                keepA[cell(i, j)] = keepB[cell(i + 1, j + 1)] = 0;
                d.smallHoles += 2;
                break;
            case 5: { // four edges, with a needle on a side of its rim
                keepA[cell(i, j)] = keepB[cell(i, j)] = 0;
                const int p00 = id(i, j), p10 = id(i + 1, j);
                d.corners.insert(d.corners.end(), {p00, p00, p10});
                break;
            }
            case 6: { // four edges, with a needle on a side of its rim the other way
                keepA[cell(i, j)] = keepB[cell(i, j)] = 0;
                const int p11 = id(i + 1, j + 1), p01 = id(i, j + 1);
                d.corners.insert(d.corners.end(), {p01, p11, p11});
                break;
            }
            default:
                break;
            }
        }
    // A chain of four-edge drop-outs, each touching the next at a corner: one long loop that
    // passes every touching point twice.
    const int chainRow = 6 + 8 * (cells / 16);
    for (int i = cells / 10; i < cells - cells / 10; ++i) {
        const int j = chainRow + i % 2;
        keepA[cell(i, j)] = keepB[cell(i, j)] = 0;
        ++d.smallHoles;
    }
    // Long slits, one cell wide, across most of the field, on rows next to no drop-out.
    for (int j = 1 + 8 * (cells / 24); j < cells; j += 8 * (cells / 24))
        for (int i = cells / 10; i < cells - cells / 10; ++i)
            keepA[cell(i, j)] = keepB[cell(i, j)] = 0;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int p00 = id(i, j), p10 = id(i + 1, j), p11 = id(i + 1, j + 1), p01 = id(i, j + 1);
            if (keepA[cell(i, j)])
                d.corners.insert(d.corners.end(), {p00, p10, p11});
            if (keepB[cell(i, j)])
                d.corners.insert(d.corners.end(), {p00, p11, p01});
        }
    // Bad triangles on whole cells away from the drop-outs' lattice and the chain.
    for (int j = 1; j + 1 < cells; ++j)
        for (int i = 1; i + 1 < cells; ++i) {
            if (!keepA[cell(i, j)] || !keepB[cell(i, j)] || (i % 8 >= 2 && i % 8 <= 6 && j % 8 >= 2 && j % 8 <= 6) ||
                (j >= chainRow - 1 && j <= chainRow + 2))
                continue;
            const int p00 = id(i, j), p10 = id(i + 1, j), p11 = id(i + 1, j + 1), p01 = id(i, j + 1);
            switch ((i * 31 + j * 17) % 29) {
            case 0: // a needle along the diagonal, its first corner twice
                d.corners.insert(d.corners.end(), {p00, p00, p11});
                break;
            case 1: // a needle along the bottom side the other way
                d.corners.insert(d.corners.end(), {p10, p00, p10});
                break;
            case 2: { // no area: a point on p01's position
                d.pts.push_back(d.pts[static_cast<std::size_t>(p01)]);
                d.corners.insert(d.corners.end(), {p00, p01, static_cast<int>(d.pts.size()) - 1});
                break;
            }
            case 3: { // a fin on the diagonal
                VUZ::CPoint3f up = d.pts[static_cast<std::size_t>(p00)];
                up.z += 0.2f;
                d.pts.push_back(up);
                d.corners.insert(d.corners.end(), {p00, p11, static_cast<int>(d.pts.size()) - 1});
                break;
            }
            case 4: // the upper triangle twice more, once turned over
                d.corners.insert(d.corners.end(), {p00, p11, p01, p01, p11, p00});
                break;
            case 5: // the whole cell collapsed onto its diagonal, both ways
                d.corners.insert(d.corners.end(), {p11, p00, p11, p00, p11, p11});
                break;
            default:
                break;
            }
        }
    // Facets in no useful order, as a scanner's file may hold them.
    const std::size_t n = d.corners.size() / 3;
    std::uint32_t seed = 115;
    for (std::size_t i = n; i > 1; --i) {
        seed = seed * 1664525u + 1013904223u;
        const std::size_t j = (seed >> 8) % i;
        for (int k = 0; k < 3; ++k)
            std::swap(d.corners[3 * (i - 1) + k], d.corners[3 * j + k]);
    }
    return d;
}

// A band of holes + 2 by 4 cells whose inner cells drop out in rows 1 and 2 in turn: a chain of
// four-edge holes, each touching the next at a corner. The band's boundary is its outline and one
// loop that passes every touching point twice, each pair of passes inside the one before.
inline Data TouchingChain(int holes)
{
    Data d;
    const int w = holes + 2, h = 4;
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i <= w; ++i)
            d.pts.emplace_back(0.05f * static_cast<float>(i), 0.05f * static_cast<float>(j), 0.0f);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (i > 0 && i <= holes && j == 1 + i % 2)
                continue;
            const int a = j * (w + 1) + i;
            d.corners.insert(d.corners.end(), {a, a + 1, a + w + 2, a, a + w + 2, a + w + 1});
        }
    d.smallHoles = holes;
    return d;
}

inline void Build(VUZ::CTriangulation& t, Data& d)
{
    t.Create.FromPointsAndIndices(static_cast<int>(d.pts.size()), static_cast<int>(d.corners.size() / 3),
                                  d.pts.data(), d.corners.data());
}

} // namespace messy_scan
