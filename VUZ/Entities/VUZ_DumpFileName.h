// The file names of the numbered container dumps that every debug family writes into a folder.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <string>

namespace VUZ {

// "<folder>/<number>_<name>.vuv". In the name, "/", "\\", ".." and control characters become "_"
// so that a renamed entity cannot leave the folder. A path beyond the system limit: ZPK_GENERAL,
// located in `caller`.
VUZ_API std::string MakeDumpVUVFileName(const char* folder, const char* entityName, int number, const char* caller);

// The same with the next number of the run's one dump counter (from 0), shared by every family.
VUZ_API std::string NextDumpVUVFileName(const char* folder, const char* entityName, const char* caller);

} // namespace VUZ
