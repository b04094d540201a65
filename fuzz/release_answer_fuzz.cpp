// The release check's answer from the network: any body; a release text is four characters of
// a 4- to 9-byte answer with "." second, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VUZ/System/VUZ_AppUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string answer(reinterpret_cast<const char*>(data), size);
    const std::string release = VUZ::CAppUtils::ReleaseOfAnswer(answer);
    const bool counts = size >= 4 && size <= 9 && answer[1] == '.';
    if (counts != !release.empty() || (counts && release != answer.substr(0, 4)))
        __builtin_trap();
    return 0;
}
