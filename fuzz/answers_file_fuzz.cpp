// The answers file of the host program and the diagnostics (--answers FILE) over outside bytes.
// Promise: no crash, hang or sanitizer finding; a file of at most 1 MB loads, a larger one is
// refused before a line is taken; the heap within a small multiple of the file.
#include "fuzz_core.h"

#include "platform/win/win_test.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    vuz_fuzz::HeapMeter::Install();
    const char* path = vuz_fuzz::InputFile("answers_file", data, size);
    std::string why;
    bool loaded;
    {
        vuz_fuzz::Budget budget(size);
        loaded = platform::test::LoadAnswers(path, &why);
    }
    vuz_fuzz::Require(loaded == (size <= platform::test::kLargestAnswersFile), "a file of at most 1 MB loads");
    vuz_fuzz::Require(loaded || !why.empty(), "a refusal says why");
    platform::test::ClearAnswers();
    return 0;
}
