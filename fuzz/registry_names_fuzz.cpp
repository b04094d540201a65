// The kept name of a registry key: any file text beside a key's file. What comes back is the
// kept text only when it names that key ignoring case and holds no separator, NUL or line break;
// else the key's file name, whatever that holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_core.h"
#include "platform/registry/registry.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace pr = platform::reg;
    const std::string_view kept(reinterpret_cast<const char*>(data), size);
    std::string lower(kept);
    for (char& c : lower)
        c = Lower(c);
    const bool plain = kept.find_first_of(std::string_view("\\/\n\r\0", 5)) == std::string_view::npos;
    // The input as the file name of its own key and as the name kept beside another key.
    for (const std::string& file : {lower, std::string("vid_0000&pid_0000")}) {
        const std::string name = pr::KeptKeyName(kept, file);
        const bool keep = plain && SameIgnoringCase(kept, file);
        vuz_fuzz::Require(name == (keep ? std::string(kept) : file),
                          "the kept name only when it names the key and is one plain name, else the file name");
    }
    return 0;
}
