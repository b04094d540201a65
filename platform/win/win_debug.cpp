/*
 * Passes text unchanged to standard error, adding no newline; null writes nothing.
 */
#include "platform/win/win_debug.h"

#include <cstdio>

namespace platform::win {

void OutputDebugString(const char* text)
{
    if (text)
        std::fputs(text, stderr);
}

} // namespace platform::win
