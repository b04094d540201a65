#include "outside/host/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vuz_host {

namespace {

constexpr char kLockName[] = ".vuz_host.lock";

// The process id the lock file holds; empty when it holds none.
std::string HolderOf(int fd)
{
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid;
}

} // namespace

CRunLock::~CRunLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held: a run that opens it now locks a name that is gone and tries again.
    unlink(m_path.c_str());
    close(m_fd);
}

bool CRunLock::Take(const std::string& folder, bool wait, std::string* why)
{
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + kLockName;
    for (;;) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            *why = "cannot write to " + folder + ": " + std::strerror(errno);
            return false;
        }
        if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
            const int err = errno;
            const std::string holder = HolderOf(fd);
            close(fd);
            if (err == EINTR)
                continue;
            *why = err == EWOULDBLOCK ? "another run is writing to " + folder +
                                            (holder.empty() ? std::string() : " (process " + holder + ")")
                                      : "cannot lock " + path + ": " + std::strerror(err);
            return false;
        }
        // The lock holds only while the name still leads to the file locked: the run before may
        // have removed it between the open and the lock.
        struct stat held {
        }, named{};
        if (fstat(fd, &held) != 0 || stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            close(fd);
            continue;
        }
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            *why = "cannot write to " + folder + ": " + std::strerror(errno);
            unlink(path.c_str());
            close(fd);
            return false;
        }
        m_path = path;
        m_fd = fd;
        return true;
    }
}

} // namespace vuz_host
