// Stand-in for the outside host program that starts the modelling application: it hands its
// command line to the library's start functions and runs the application until it ends.
//
//   vuz_host [--headless] [--x11] [--size WxH] [--answers FILE] [--batch] [--help-view]
//            [--addin FILE] [--version] [command line...]
//
// --help-view starts in the help view on its title page (the application leaves entering help
// to its host).
// --batch closes the main window once the application is idle (no script, no command worker,
// no import that frees itself). Exit codes: 0 after a normal end, 1 when a "runtime_tests" run
// left test failures (each failed row's command string is printed after "Failed test: "), 2 when
// the application must not run (it went to a running instance, or the main window could not be
// made, or --x11 found no display), 3 when the --addin library or one of its entry points could
// not be loaded (the loader's text goes to standard error).
//
// --addin loads the shared library before the start and, once the application is initialised,
// installs its command handlers when its GetAddinType answers 1.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

#include "outside/host/help_view.h"

#include "VUZ/Misc/VUZ_Library.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/System/Globals.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_event.h"
#include "platform/win/win_system.h"

namespace {

// The entry points of an add-in library; the library stays loaded until the process ends.
struct sAddin {
    int (*getType)() = nullptr;
    int (*installHandlers)() = nullptr;
};

// False, with the loader's text on standard error, when the symbol is missing.
bool Resolve(void* library, const char* name, int (**slot)())
{
    ::dlerror();
    void* symbol = ::dlsym(library, name);
    const char* error = ::dlerror();
    if (error || !symbol) {
        std::fprintf(stderr, "%s\n", error ? error : name);
        return false;
    }
    *slot = reinterpret_cast<int (*)()>(symbol);
    return true;
}

bool LoadAddin(const char* file, sAddin* addin)
{
    void* library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return false;
    }
    return Resolve(library, "GetAddinType", &addin->getType) &&
           Resolve(library, "InstallHandlers", &addin->installHandlers);
}

} // namespace

int main(int argc, char** argv)
{
    bool batch = false;
    bool helpView = false;
    const char* addinFile = nullptr;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--version") == 0) {
            const VUZ::sLibraryBuildInfo info = VUZ::GetLibraryBuildInfo();
            std::printf("%s %s (built %s)\n", info.name, info.version, info.stamp);
            return 0;
        }
        if (std::strcmp(a, "--batch") == 0) {
            batch = true;
        } else if (std::strcmp(a, "--help-view") == 0) {
            helpView = true;
        } else if (std::strcmp(a, "--addin") == 0 && i + 1 < argc) {
            addinFile = argv[++i];
        } else if (std::strcmp(a, "--headless") == 0 || std::strcmp(a, "--x11") == 0) {
        } else if ((std::strcmp(a, "--size") == 0 || std::strcmp(a, "--answers") == 0) && i + 1 < argc) {
            ++i; // read by the platform layer
        } else {
            if (!commandLine.empty())
                commandLine += ' ';
            commandLine += a;
        }
    }
    sAddin addin;
    if (addinFile && !LoadAddin(addinFile, &addin))
        return 3;
    bool displayOpened = true;
    platform::Init(platform::ParseOptions(argc, argv), &displayOpened);
    if (!displayOpened)
        return 2;
    if (batch)
        platform::win::SetIdleHook(&VUZ::CloseWhenIdle);

    if (VUZ_InitialiseApp(platform::win::GetModuleHandleA(nullptr), nullptr, commandLine.data(), 1) != 0)
        return 2;
    if (addin.getType && addin.getType() == 1)
        addin.installHandlers();
    if (helpView)
        std::printf("Help view: %d links\n", vuz_host::EnterHelpView());
    VUZ_StartApp();
    if (commandLine == "runtime_tests") {
        const std::vector<std::string> failed = VUZ::TestRunFailures();
        for (const std::string& command : failed)
            std::printf("Failed test: %s\n", command.c_str());
        std::fflush(stdout);
        if (VUZ::TestFailureCount.load() > 0 || !failed.empty())
            return 1;
    }
    return 0;
}
