#include "platform/win/win_sound.h"

#include <cstdio>

namespace platform::win {

void MessageBeep(unsigned int)
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
}

} // namespace platform::win
