/*
 * Holds a name by keeping a lock file open under an exclusive flock; closing the descriptor gives
 * the name up, while the file itself stays in the folder.
 */
#include "platform/win/win_named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/win_handover.h"

namespace platform::win {

NamedMutex::~NamedMutex() { Release(); }

bool NamedMutex::Create(const std::string& name, bool* alreadyExisted)
{
    Release();
    if (alreadyExisted)
        *alreadyExisted = false;
    // A slash or a dot name could lead out of the folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    const std::string folder = HandOverFolder();
    if (folder.empty())
        return false;
    // O_CLOEXEC keeps programs started later from inheriting the descriptor, and the lock with it.
    const int fd = open((folder + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        if (alreadyExisted)
            *alreadyExisted = held;
        // True here leaves m_fd at -1, so Release has nothing to give up.
        return held; // the other holder's mutex exists
    }
    m_fd = fd;
    return true;
}

void NamedMutex::Release()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

} // namespace platform::win
