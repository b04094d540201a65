/*
 * Replaces whole files through a temporary and a rename, and appends to logs through a plain
 * descriptor. An AtomicFile goes through Open, any number of writes and then Commit; Discard
 * undoes whatever is left at any point and is also what the destructor runs. m_file and m_temp
 * hold that state: a stream still open, and a temporary still to be removed. Fail keeps the first
 * error, so later calls on a broken file still report the original cause. Temporaries carry the
 * writer's pid in their name, which lets a later Open tell a dead writer's leftovers from a live
 * writer's work.
 */
#include "platform/file/file_write.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {
namespace {

struct Split {
    std::string folder; // "" for the working folder
    std::string base;
};

// The folder keeps its slash, so folder + name is a path again: "a/b.stl" gives "a/" and "b.stl",
// "/x" gives "/" and "x", and "b.stl" gives "" and "b.stl".
Split SplitPath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The temporary's name is this, the writer's pid and a random number (17 bytes at the most): a
// long name is cut, with a digest of the whole, so that any name a folder holds has one that fits.
std::string Prefix(const std::string& base)
{
    constexpr std::size_t kKept = 216; // 1 + 216 + 9 + 4 + 17 bytes stay within NAME_MAX (255)
    // A cut name gets a 9 byte tail, so names up to 216 + 9 = 225 bytes can stay whole without
    // being longer than a cut one. From 226 bytes on the first 216 are kept.
    if (base.size() <= kKept + 9)
        return "." + base + ".tmp";
    uint32_t digest = 2166136261u; // FNV-1a
    for (const char c : base)
        digest = (digest ^ static_cast<unsigned char>(c)) * 16777619u;
    // "~", eight hex digits and the closing zero fill the ten bytes exactly.
    char tail[10];
    std::snprintf(tail, sizeof tail, "~%08x", digest);
    return "." + base.substr(0, kKept) + tail + ".tmp";
}

// An err of 0 means that no system reason is known, and the text then ends after the name.
std::string Describe(const char* what, const std::string& name, int err)
{
    std::string s = std::string(what) + " " + name;
    if (err != 0)
        s += std::string(": ") + std::strerror(err);
    return s;
}

// Temporaries of this target whose process is gone: a killed writer's leftovers.
void RemoveStaleTemporaries(const Split& at)
{
    DIR* dir = opendir(at.folder.empty() ? "." : at.folder.c_str());
    if (dir == nullptr)
        return;
    const std::string prefix = Prefix(at.base);
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        // A name shorter than the prefix compares unequal, so the digits below always start inside
        // the name or at its closing zero.
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const char* digits = name.c_str() + prefix.size();
        char* end = nullptr;
        // For target "out.stl" the name ".out.stl.tmp1234.567" gives pid 1234 with end at the
        // second number's dot. Names without a positive number and a dot in that place are left
        // alone.
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '.' || pid <= 0)
            continue;
        // This process may have another AtomicFile open on the same target.
        if (pid == static_cast<long>(getpid()))
            continue;
        // Signal 0 only asks whether the process exists. ESRCH alone counts as gone: EPERM means
        // that it runs under another user, and its temporary must stay.
        if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            unlink((at.folder + name).c_str());
    }
    closedir(dir);
}

// A rename is an entry in the folder, so the folder itself has to be flushed for the new name to
// outlast a power cut.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

AtomicFile::~AtomicFile() { Discard(); }

// Always returns false, so that callers can report and leave in one statement. m_target must be
// set before, since the message names it.
bool AtomicFile::Fail(const char* what, int err)
{
    if (!m_failed)
        m_error = Describe(what, m_target, err);
    m_failed = true;
    return false;
}

bool AtomicFile::Open(const std::string& target, Access access)
{
    // A file still open from an earlier use is dropped first, and its error is cleared so that it
    // cannot block this one.
    Discard();
    m_target = target;
    m_error.clear();
    m_failed = false;
    const Split at = SplitPath(target);
    // A path such as "dir/" has an empty base and, like "." and "..", names a folder.
    if (at.base.empty() || at.base == "." || at.base == "..")
        return Fail("cannot write", EISDIR);
    RemoveStaleTemporaries(at);
    const mode_t mode = access == Access::Private ? 0600 : 0666;
    // Seeded once for each thread. The number keeps apart several temporaries that one process has
    // for the same target.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = at.folder + Prefix(at.base) + std::to_string(getpid()) + "." +
                                 std::to_string(random() % 1000000000ULL);
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            // O_EXCL also gives EEXIST for a link under this name, so a taken name of whatever
            // kind leads to another number, up to 100 tries.
            if (errno == EEXIST)
                continue;
            return Fail("cannot write", errno);
        }
        m_file = fdopen(fd, "wb");
        if (m_file == nullptr) {
            // Saved because close and unlink may overwrite errno.
            const int err = errno;
            close(fd);
            unlink(temp.c_str());
            return Fail("cannot write", err);
        }
        m_temp = temp;
        return true;
    }
    return Fail("cannot write", EEXIST);
}

bool AtomicFile::Write(const void* data, std::size_t size)
{
    // After an earlier failure Fail changes nothing, so the 0 never reaches the message. EBADF is
    // recorded when nothing is open and no error has been set yet.
    if (m_file == nullptr || m_failed)
        return Fail("cannot write", m_file == nullptr ? EBADF : 0);
    if (size != 0 && std::fwrite(data, 1, size, m_file) != size)
        return Fail("cannot write", errno);
    return true;
}

bool AtomicFile::Commit()
{
    if (m_file == nullptr)
        return Fail("cannot write", EBADF);
    if (m_failed) {
        Discard();
        return false;
    }
    // The stream's error flag may come from an earlier print whose errno is long lost. Starting
    // from 0 makes the message leave the reason out instead of giving an unrelated one.
    errno = 0;
    const bool flushed = std::fflush(m_file) == 0 && !std::ferror(m_file);
    int err = errno;
    const bool synced = flushed && fsync(fileno(m_file)) == 0;
    if (flushed && !synced)
        err = errno;
    // Closes even when the flush or the sync failed, and err keeps the reason of the first step
    // that went wrong. The stream is gone after fclose whatever it returns, so m_file is cleared
    // at once to keep Discard from closing it again.
    const bool closed = std::fclose(m_file) == 0;
    if (synced && !closed)
        err = errno;
    m_file = nullptr;
    if (!flushed || !synced || !closed) {
        Fail("cannot write", err);
        Discard();
        return false;
    }
    // Comes after the data is synced, so the final name cannot point to content that never reached
    // the disc. Rename swaps the name in one step: a reader finds the old file or the new one, not
    // a part.
    if (std::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        Fail("cannot replace", errno);
        Discard();
        return false;
    }
    // The temporary's name no longer exists, and an empty m_temp leaves the destructor nothing to
    // remove.
    m_temp.clear();
    SyncFolder(SplitPath(m_target).folder);
    return true;
}

// May be called at any time and more than once. m_target and m_error stay, so Error() still tells
// the cause after a failed Commit.
void AtomicFile::Discard()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty()) {
        unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteWholeFile(const std::string& target, std::string_view bytes, std::string* error,
                    AtomicFile::Access access)
{
    AtomicFile file;
    // The first failing step stops the chain. The error is copied out before file is destroyed,
    // which removes a temporary left by a failed Write.
    const bool ok = file.Open(target, access) && file.Write(bytes) && file.Commit();
    if (!ok && error != nullptr)
        *error = file.Error();
    return ok;
}

int OpenAppend(const std::string& path, std::string* error)
{
    // O_NOFOLLOW makes a link as the last part of the path fail with ELOOP. O_NONBLOCK keeps a
    // FIFO without a reader from blocking the open; one that has a reader opens and is refused by
    // the type check below. The 0600 applies only when the file is created, so an existing log
    // keeps its mode.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (error != nullptr)
            *error = Describe("cannot append to", path, errno == ELOOP ? ELOOP : errno);
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        if (error != nullptr)
            *error = "cannot append to " + path + ": not a regular file";
        return -1;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

bool AppendText(const std::string& path, std::string_view text, std::string* error)
{
    const int fd = OpenAppend(path, error);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    // write may take fewer bytes than offered, so the rest is offered again from done. A call
    // interrupted by a signal is repeated, and a result of 0 counts as failure so that the loop
    // cannot spin. Bytes written before a failure stay in the log.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (error != nullptr)
                *error = Describe("cannot append to", path, errno);
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close.
    return close(fd) == 0;
}

// candidateName is a bare file name as a folder listing gives it, not a path.
bool IsTemporaryOf(const std::string& target, const std::string& candidateName)
{
    const std::string prefix = Prefix(SplitPath(target).base);
    return candidateName.compare(0, prefix.size(), prefix) == 0;
}

} // namespace platform::file
