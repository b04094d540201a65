// A generated scan-like surface for the mesh benchmarks: a height field of steep bumps over a
// square of cells x cells cells of 0.1, two triangles each, neighbours linked.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cmath>
#include <vector>

namespace bench_mesh {

inline float BumpHeight(float x, float y)
{
    return 2.0f * std::sin(0.7f * x) * std::cos(0.5f * y) + 0.5f * std::sin(2.3f * x + 1.1f * y);
}

inline void BuildBumpyGrid(VUZ::CTriangulation& t, int cells)
{
    const int side = cells + 1;
    std::vector<VUZ::CPoint3f> pts;
    pts.reserve(static_cast<std::size_t>(side) * side);
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            const float x = 0.1f * static_cast<float>(i), y = 0.1f * static_cast<float>(j);
            pts.emplace_back(x, y, BumpHeight(x, y));
        }
    std::vector<int> idx;
    idx.reserve(6 * static_cast<std::size_t>(cells) * cells);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    t.Create.FromPointsAndIndices(static_cast<int>(pts.size()), static_cast<int>(idx.size() / 3), pts.data(),
                                  idx.data());
}

} // namespace bench_mesh
