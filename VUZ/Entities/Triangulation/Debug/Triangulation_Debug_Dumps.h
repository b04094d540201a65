// The comparison of a triangulation with its container dump read back.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

class CTriangulation;

// The test-channel reports of mesh against dumped, in order: no dumped mesh (ends), point count
// (ends), the largest point deviation, triangle count (ends), the first neighbour that differs
// by index, the first corner that differs by index, and the error values when the dump holds
// them. Nothing is reported when the two agree.
VUZ_API void CompareTriangulationWithDump(const CTriangulation& mesh, const CTriangulation* dumped);

} // namespace VUZ
