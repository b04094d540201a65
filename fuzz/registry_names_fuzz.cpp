// The kept name of a registry key: any file text beside a key's file. What comes back is the
// kept text only when it names that key ignoring case and holds no separator or line break.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace pr = platform::reg;
    const std::string_view kept(reinterpret_cast<const char*>(data), size);
    std::string lower(kept);
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const std::string& file : {lower, std::string("vid_0000&pid_0000")}) {
        const std::string name = pr::KeptKeyName(kept, file);
        if (name != file && name != kept)
            __builtin_trap();
        if (name.size() != file.size() || name.find_first_of(std::string("\\/\n\r\0", 5)) != std::string::npos)
            __builtin_trap();
    }
    return 0;
}
