#include "VUZ/Misc/VUZ_Library.h"

#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Output.h"

#ifndef VUZ_VERSION_TEXT
#define VUZ_VERSION_TEXT "0.0.0"
#endif

namespace VUZ {

namespace {

// The library's load step: fault translation on the loading thread, an empty debug-library file.
// Runs after the constant-initialised globals it uses (Output) are in place.
__attribute__((constructor)) void OnLibraryLoad()
{
    InstallFaultHandlers();
    EnableFaultTranslation();
    Output.DebugLibraryTruncFile();
}

} // namespace

sLibraryBuildInfo GetLibraryBuildInfo() noexcept
{
    return {"VUZ", VUZ_VERSION_TEXT, __DATE__ " " __TIME__};
}

} // namespace VUZ
