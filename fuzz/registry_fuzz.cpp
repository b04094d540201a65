// The registry key-file reader: any file text; what it keeps must survive a write and a re-read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/registry/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace pr = platform::reg;
    auto values = pr::ParseKeyFile(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = pr::FormatKeyFile(values);
    if (pr::FormatKeyFile(pr::ParseKeyFile(text)) != text)
        __builtin_trap();
    return 0;
}
