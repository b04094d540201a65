// The patches of a mesh's small holes put in, with the mesh laid out as a rebuild of the whole
// mesh from the patches and its triangles (`CTriangulation_Merge_Parts`) leaves it: the points on
// no open side first in their order, then those on open sides by position; the patch triangles
// first, then the mesh's in their order; every triangle with fresh marks (type 0, status 0, flag
// set, grey); the mesh's links kept and each patch side linked as the rebuild's weld links it; the
// per-point data dropped and the entity's settings reset, the render type kept.
//
// Made with one pass over the triangles (shared with helper threads on a large mesh), one over
// the points in runs between the points on open sides, and a sort of those: only the patches' own
// points are joined, so points of the mesh that merely share a position stay apart and their open
// sides stay open. Besides the arrays themselves it holds memory in proportion to the open sides,
// and a table per point only where points on open sides are many.
#pragma once

#include <array>
#include <vector>

namespace VUZ {

class CTriangulation;

namespace small_holes {

// A patch triangle by the mesh's point indices, in the order of its corners.
using Corners = std::array<int, 3>;

// The patch triangles in the order they were made, into a mesh whose references all lie inside
// it; openTris are its triangles with an open side, ascending, as `EdgePointsOrderedChecked`
// gives them.
void PutIn(CTriangulation& tri, const std::vector<Corners>& patches, const std::vector<int>& openTris);

} // namespace small_holes

} // namespace VUZ
