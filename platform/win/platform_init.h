// Start-up of the platform layer: picks the back-end and reads the layer's own switches.
#pragma once
#include <string>

#include "platform/win/win_api.h"

namespace platform {

enum class Backend { Headless, X11 };

struct Options {
    bool headless = false;   // --headless
    int width = 0;           // --size WxH (0: default client size)
    int height = 0;
    std::string answersFile; // --answers FILE
};

// Reads "--headless", "--size WxH" and "--answers FILE"; other arguments are left alone.
PLATFORM_WIN_API Options ParseOptions(int argc, const char* const* argv);
// Headless with --headless, with CI set or without DISPLAY; the desktop back-end otherwise
// once it is built (until then headless too). Applies the size and loads the answers.
PLATFORM_WIN_API Backend Init(const Options& options);
PLATFORM_WIN_API Backend CurrentBackend();

} // namespace platform
