// One run writes into a case folder at a time: a run holds a lock file in the folder it writes
// into (".vuz_host.lock", its process id inside) for as long as it runs, and removes it at its
// end. A second run is refused before it does anything, or waits when asked; a lock file left by
// a process that died holds nothing (the system drops a dead process's lock) and is taken over.
// Taking the lock is also the check that the folder can be written at all, before any work.
#pragma once

#include <string>

namespace vuz_host {

class CRunLock {
public:
    CRunLock() = default;
    CRunLock(const CRunLock&) = delete;
    CRunLock& operator=(const CRunLock&) = delete;
    ~CRunLock();

    // Takes the folder's lock; false with *why in words ("another run is writing to FOLDER
    // (process 123)", "cannot write to FOLDER: Permission denied"). With wait, waits for the run
    // that holds it to end.
    bool Take(const std::string& folder, bool wait, std::string* why);

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace vuz_host
