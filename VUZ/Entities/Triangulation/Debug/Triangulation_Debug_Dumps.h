// File naming of the container dumps of a triangulation.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <string>

namespace VUZ {

// "<folder>/<number>_<name>.vuv". In the name, "/", "\\", ".." and control characters become
// "_" so that a renamed entity cannot leave the folder. A path beyond the system limit: reason 22.
VUZ_API std::string MakeDumpVUVFileName(const char* folder, const char* entityName, int number);

} // namespace VUZ
