// Start-up of the platform layer: picks the back-end and reads the layer's own switches.
#pragma once
#include <string>

#include "platform/win/win_api.h"

namespace platform {

enum class Backend { Headless, X11 };

struct Options {
    bool headless = false; // --headless
    bool x11 = false;      // --x11: the desktop back-end even where CI is set
    int width = 0;         // --size WxH (0: default client size)
    int height = 0;
    std::string answersFile; // --answers FILE
};

// Reads "--headless", "--x11", "--size WxH" and "--answers FILE"; other arguments are left alone.
PLATFORM_WIN_API Options ParseOptions(int argc, const char* const* argv);
// Headless with --headless, with CI set or without DISPLAY; the X11 back-end otherwise, and
// with --x11 also where CI is set. Headless when the display does not open, unless --x11 asked
// for it: then Init fails and gives no back-end (the return value is false through ok).
// Applies the size and loads the answers.
PLATFORM_WIN_API Backend Init(const Options& options, bool* ok = nullptr);
PLATFORM_WIN_API Backend CurrentBackend();

} // namespace platform
