// A generated mesh for the half-edge benchmarks: side x side points on a gently curved grid, two
// triangles per cell (a side of 708 gives about 1M triangles), as coordinates, points and indices.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace bench_mesh {

struct CurvedGrid {
    explicit CurvedGrid(int side)
    {
        for (int j = 0; j < side; ++j)
            for (int i = 0; i < side; ++i) {
                const float z = 0.5f * std::sin(0.05f * static_cast<float>(i)) *
                                std::cos(0.07f * static_cast<float>(j));
                xyz.insert(xyz.end(), {static_cast<float>(i), static_cast<float>(j), z});
                pts.emplace_back(static_cast<float>(i), static_cast<float>(j), z);
            }
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i) {
                const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
                tris.insert(tris.end(), {a, b, d, a, d, c});
            }
    }
    int NumPts() const { return static_cast<int>(pts.size()); }
    int NumTris() const { return static_cast<int>(tris.size() / 3); }

    std::vector<float> xyz;
    std::vector<VUZ::CPoint3f> pts;
    std::vector<int32_t> tris;
};

} // namespace bench_mesh
