// The scripted answer of the colour chooser: any text; a colour is three numbers of at most three
// digits, each 0 to 255, between blanks and commas.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/win/win_dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string answer(reinterpret_cast<const char*>(data), size);
    platform::win::COLORREF colour = 0xFFFFFFFFu;
    const bool ok = platform::win::ParseColourAnswer(answer, &colour);
    if (ok != (colour != 0xFFFFFFFFu) || (ok && colour > 0xFFFFFFu))
        __builtin_trap();
    if (ok) {
        // The three channels, written back, read the same.
        const std::string again = std::to_string(platform::win::GetRValue(colour)) + " " +
                                  std::to_string(platform::win::GetGValue(colour)) + " " +
                                  std::to_string(platform::win::GetBValue(colour));
        platform::win::COLORREF twice = 0;
        if (!platform::win::ParseColourAnswer(again, &twice) || twice != colour)
            __builtin_trap();
    }
    return 0;
}
