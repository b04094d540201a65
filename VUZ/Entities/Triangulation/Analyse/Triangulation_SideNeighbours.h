// The triangle across every side of a mesh given by corner point numbers alone, as the neighbour
// rebuild links them: side k of triangle i runs from its corner k to corner k + 1 (mod 3), and
// across it lies the first other triangle in table order that has both ends among its corners (for
// a side whose two ends are one point, the first other triangle at that point), or none.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <cstddef>
#include <cstdint>

namespace VUZ::detail {

// corners: three point numbers in 0 .. points - 1 a triangle; across: three entries a triangle,
// each the triangle number across that side or -1.
VUZ_API void SideNeighbours(const int32_t* corners, int triangles, int points, int32_t* across);

// The bytes of work memory the call below takes for a mesh of that many triangles and points.
VUZ_API std::size_t SideNeighboursWork(int triangles, int points);

// The same, in work memory of the caller's (SideNeighboursWork bytes, aligned for int32_t): a
// reader that holds the memory already makes none for a large mesh (a small one is linked
// through a table of its own, in a core's cache).
VUZ_API void SideNeighbours(const int32_t* corners, int triangles, int points, int32_t* across, void* work);

// The same for corners given under other numbers: each corners[q] is renamed rename[corners[q]]
// (a number below points), and written back so, in the pass that counts the sides: a reader that
// numbers a mesh's points twice renames its corners without a pass of its own.
VUZ_API void SideNeighbours(int32_t* corners, const int32_t* rename, int triangles, int points, int32_t* across,
                            void* work);

} // namespace VUZ::detail
