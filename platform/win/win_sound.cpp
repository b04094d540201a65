#include "platform/win/win_sound.h"

#include <cstdio>

#include "platform/win/x11/x11_display.h"

namespace platform::win {

void MessageBeep(unsigned int)
{
    if (x11::Active()) {
        x11::Bell();
        return;
    }
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

} // namespace platform::win
