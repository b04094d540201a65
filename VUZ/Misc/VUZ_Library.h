// The library's identity as built, for its host programs.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

struct sLibraryBuildInfo {
    const char* name;    // "VUZ"
    const char* version; // the project version, "1.0.0"
    const char* stamp;   // build time of the library, "Dec 15 2025 05:30:00"
};

VUZ_API sLibraryBuildInfo GetLibraryBuildInfo() noexcept;

} // namespace VUZ

namespace VUZ::detail {
// Runs the library's load step once more on the calling thread (tests).
VUZ_API void RunLibraryLoadStep();
} // namespace VUZ::detail
