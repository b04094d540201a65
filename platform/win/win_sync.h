// Stand-in for the Win32 critical sections (CRITICAL_SECTION and its four calls):
// a re-entrant mutex, so a thread that holds a section may enter it again.
#pragma once

#include <mutex>
#include <string>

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

// Stand-in for a named mutex (CreateMutex with a name, GetLastError ERROR_ALREADY_EXISTS,
// CloseHandle) used as a guard against a second instance: a lock file "<name>.lock" in this
// user's private run-time folder, held with an exclusive flock while the object lives.
class PLATFORM_WIN_API NamedMutex {
public:
    NamedMutex() = default;
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    // False when it cannot be made (no private folder, a bad name); alreadyExisted tells
    // whether another holder has it.
    bool Create(const std::string& name, bool* alreadyExisted);
    void Release();

private:
    int m_fd = -1;
};

} // namespace platform::win
