// Stand-in for the Win32 debugger output (OutputDebugString): the text goes to standard error.
#pragma once

#include "platform/win/win_api.h"

namespace platform::win {

PLATFORM_WIN_API void OutputDebugString(const char* text);

} // namespace platform::win
