// Stand-in for the Win32 thread and clock services the library uses: GetCurrentThreadId,
// GetTickCount, Sleep, GetLocalTime and SetThreadPriority.
#pragma once
#include <cstdint>

#include "platform/win/Constants.h"
#include "platform/win/win_api.h"

namespace platform::win {

// A process-unique 32-bit id of the calling thread; never 0 (0 marks "no thread").
PLATFORM_WIN_API uint32_t GetCurrentThreadId();

// Milliseconds since an arbitrary start, wrapping at 2^32 like the Win32 tick; the test clock's
// time while one is set (platform::test::Clock).
PLATFORM_WIN_API uint32_t GetTickCount();

PLATFORM_WIN_API void Sleep(uint32_t milliseconds);

struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;     // 1 to 12
    uint16_t wDayOfWeek = 0; // 0 Sunday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};
PLATFORM_WIN_API void GetLocalTime(SYSTEMTIME* time);

// Priority of the calling thread. Below normal is one nice step down (each step lower, one more);
// normal and above change nothing, since raising needs privileges. Best effort: true unless the
// system refused.
PLATFORM_WIN_API bool SetThreadPriority(int priority);

} // namespace platform::win
