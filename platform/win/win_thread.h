// Stand-in for the Win32 thread and clock services the library uses:
// GetCurrentThreadId and GetTickCount.
#pragma once
#include <cstdint>

#include "platform/win/win_api.h"

namespace platform::win {

// A process-unique 32-bit id of the calling thread; never 0 (0 marks "no thread").
PLATFORM_WIN_API uint32_t GetCurrentThreadId();

// Milliseconds since an arbitrary start, wrapping at 2^32 like the Win32 tick.
PLATFORM_WIN_API uint32_t GetTickCount();

} // namespace platform::win
