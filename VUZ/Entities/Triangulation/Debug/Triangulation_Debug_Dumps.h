// File naming of the container dumps of a triangulation, and the comparison with a dump read back.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <string>

namespace VUZ {

class CTriangulation;

// "<folder>/<number>_<name>.vuv". In the name, "/", "\\", ".." and control characters become
// "_" so that a renamed entity cannot leave the folder. A path beyond the system limit: reason 22.
VUZ_API std::string MakeDumpVUVFileName(const char* folder, const char* entityName, int number);

// The test-channel reports of mesh against dumped, in order: no dumped mesh (ends), point count
// (ends), the largest point deviation, triangle count (ends), the first neighbour that differs
// by index, the first corner that differs by index, and the error values when the dump holds
// them. Nothing is reported when the two agree.
VUZ_API void CompareTriangulationWithDump(const CTriangulation& mesh, const CTriangulation* dumped);

} // namespace VUZ
