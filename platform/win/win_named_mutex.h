// Stand-in for a named mutex (CreateMutex with a name, GetLastError ERROR_ALREADY_EXISTS,
// CloseHandle) used as a guard against a second instance: a lock file "<name>.lock" in this
// user's private run-time folder, held with an exclusive flock while the object lives.
#pragma once
#include <string>

#include "platform/win/win_api.h"

namespace platform::win {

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
