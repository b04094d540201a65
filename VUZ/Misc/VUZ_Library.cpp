#include "VUZ/Misc/VUZ_Library.h"

#include "VUZ/Misc/VUZ_FaultTranslator.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "platform/com/com_init.h"
#include "platform/win/win_system.h"
#include "platform/win/win_thread.h"

#ifndef VUZ_VERSION_TEXT
#define VUZ_VERSION_TEXT "0.0.0"
#endif

namespace VUZ {

namespace {

// The library's load step, on the loading thread. Runs after the constant-initialised globals it
// uses (Output); the application object is built at its first use.
__attribute__((constructor)) void OnLibraryLoad()
{
    detail::SetLoadInstance(platform::win::GetModuleHandleA("VUZ.dll"));
    namespace com = platform::com;
    if (!com::Succeeded(com::CoInitializeEx(nullptr, com::COINIT_APARTMENTTHREADED)))
        Output.DebugOut("COM initialise error");
    if (!com::Succeeded(com::CoInitializeSecurity(nullptr, -1, com::RPC_C_AUTHN_LEVEL_DEFAULT,
                                                  com::RPC_C_IMP_LEVEL_IMPERSONATE, com::EOAC_NONE)))
        Output.DebugOut("COM initialise error");
    platform::win::SetThreadPriority(platform::win::THREAD_PRIORITY_BELOW_NORMAL);
    Output.DebugLibraryTruncFile();
    InstallFaultHandlers();
    EnableFaultTranslation();
}

// Unload: COM only.
__attribute__((destructor)) void OnLibraryUnload() { platform::com::CoUninitialize(); }

} // namespace

namespace detail {
// The load step again, for tests that check what it does.
VUZ_API void RunLibraryLoadStep() { OnLibraryLoad(); }
} // namespace detail

sLibraryBuildInfo GetLibraryBuildInfo() noexcept { return {"VUZ", VUZ_VERSION_TEXT, __DATE__ " " __TIME__}; }

} // namespace VUZ
