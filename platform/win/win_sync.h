// Stand-in for the Win32 critical sections (CRITICAL_SECTION and its four calls):
// a re-entrant mutex, so a thread that holds a section may enter it again.
#pragma once

#include <mutex>

#include "platform/win/win_api.h"

namespace platform::win {

struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};

// The mutex is ready once the section exists; these two keep the Win32 call pattern.
PLATFORM_WIN_API void InitializeCriticalSection(CRITICAL_SECTION* section);
PLATFORM_WIN_API void DeleteCriticalSection(CRITICAL_SECTION* section);

PLATFORM_WIN_API void EnterCriticalSection(CRITICAL_SECTION* section);
PLATFORM_WIN_API bool TryEnterCriticalSection(CRITICAL_SECTION* section);
PLATFORM_WIN_API void LeaveCriticalSection(CRITICAL_SECTION* section);

} // namespace platform::win
