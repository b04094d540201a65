// Dropped text/uri-list bytes from another desktop client become paths.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/x11/x11_display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string list(reinterpret_cast<const char*>(data), size);
    for (const std::string& path : platform::win::x11::DroppedPaths(list))
        if (path.find('\0') != std::string::npos && list.find('\0') == std::string::npos)
            __builtin_trap(); // a decoded zero would cut the path short
    return 0;
}
