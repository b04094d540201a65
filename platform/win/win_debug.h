// Stand-in for the Win32 debugger output (OutputDebugString): the text goes to standard error.
#pragma once

namespace platform::win {

void OutputDebugString(const char* text);

} // namespace platform::win
