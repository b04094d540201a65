/*
 * Turns the command line into options and picks the X11 or the headless back-end from them.
 * ParseOptions just fills a struct; Init reads the environment, tries to start X11 if it is wanted
 * and keeps the outcome in g_backend, which CurrentBackend reads later. Until Init has run, that
 * answer is Headless.
 */
#include "platform/win/platform_init.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win/win_test.h"
#include "platform/win/x11/x11_display.h"

namespace platform {

namespace {
Backend g_backend = Backend::Headless;
}

Options ParseOptions(int argc, const char* const* argv)
{
    Options o;
    for (int i = 1; i < argc && argv != nullptr; ++i) {
        const char* a = argv[i];
        if (a == nullptr)
            continue;
        if (std::strcmp(a, "--headless") == 0) {
            o.headless = true;
        } else if (std::strcmp(a, "--x11") == 0) {
            o.x11 = true;
        } else if (std::strcmp(a, "--size") == 0 && i + 1 < argc) {
            int w = 0;
            int h = 0;
            char tail = 0;
            // The %c must find nothing: "800x600" converts two fields and is taken, "800x600px"
            // converts three and leaves the size as it was. The value is consumed either way, so
            // it is not looked at again as a switch.
            if (std::sscanf(argv[++i], "%dx%d%c", &w, &h, &tail) == 2 && w > 0 && h > 0) {
                o.width = w;
                o.height = h;
            }
        } else if (std::strcmp(a, "--answers") == 0 && i + 1 < argc) {
            o.answersFile = argv[++i];
        }
    }
    return o;
}

Backend Init(const Options& options, bool* ok)
{
    const char* display = std::getenv("DISPLAY");
    const bool reachable = display != nullptr && *display != '\0';
    // --headless beats --x11. For CI its mere presence counts, even with an empty value.
    const bool wanted = !options.headless && reachable && (options.x11 || std::getenv("CI") == nullptr);
    bool fine = true;
    if (wanted && win::x11::Start()) {
        g_backend = Backend::X11;
    } else {
        g_backend = Backend::Headless;
        // A failed --x11 clears ok, yet the size and the answers below are still applied.
        if (options.x11 && !options.headless) {
            std::fprintf(stderr, "[platform] cannot open the display %s\n", reachable ? display : "(DISPLAY not set)");
            fine = false;
        } else if (wanted) {
            // The window was asked for by DISPLAY: say why none comes.
            std::fprintf(stderr, "[platform] cannot open the display %s: running headless\n", display);
        }
    }
    if (ok)
        *ok = fine;
    if (options.width > 0 && options.height > 0)
        test::SetClientSize(options.width, options.height);
    std::string why;
    if (!options.answersFile.empty() && !test::LoadAnswers(options.answersFile.c_str(), &why))
        std::fprintf(stderr, "[platform] cannot read answers from %s: %s\n", options.answersFile.c_str(), why.c_str());
    return g_backend;
}

Backend CurrentBackend() { return g_backend; }

} // namespace platform
