// Whether patches about to close holes would pass through the mesh they close or through each
// other: each patch triangle is tested against the mesh's triangles whose boxes reach its own and
// against the other patch triangles, pairs that share a corner left out as the soundness check
// leaves them. The mesh is read once and not changed; only the triangles near a patch are tested.
#pragma once

#include "VUZ/Types/VUZ_Points.h"

#include <array>
#include <vector>

namespace VUZ {

class CTriangulation;

namespace patch_crossings {

// A patch triangle's corners: below the mesh's point count a mesh point, else newPts[i - count].
using Corners = std::array<int, 3>;

// For each patch triangle, whether it crosses a mesh triangle or another patch triangle.
std::vector<char> Crossing(const CTriangulation& mesh, const std::vector<Corners>& patch,
                           const std::vector<CPoint3f>& newPts);

} // namespace patch_crossings
} // namespace VUZ
