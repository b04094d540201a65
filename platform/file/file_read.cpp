/*
 * Opens and reads files by what the kernel says they are, and passes on regular files only.
 * ReadWholeFile goes through OpenRegular, which opens first and then asks fstat about the
 * descriptor, so the type and the size both belong to the file that is read. IsRegularFile asks by
 * name alone, so its answer may be out of date by the time of a later open.
 */
#include "platform/file/file_read.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::file {
namespace {

// Links have no case here because stat and fstat follow them and report the target.
const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

void Say(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
}

} // namespace

bool IsRegularFile(const std::string& path, std::string* error)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        Say(error, "cannot read " + path + ": " + std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        Say(error, path + " is not a regular file (" + KindOf(st.st_mode) + ")");
        return false;
    }
    return true;
}

// The caller owns the stream and ends it with fclose. Until fdopen succeeds the descriptor still
// belongs to this function, so each failure path closes it. *size is written only on success.
std::FILE* OpenRegular(const std::string& path, std::uint64_t* size, std::string* error)
{
    // Non-blocking, so that opening a FIFO does not wait for a writer; the kind is then checked on
    // what was opened, not on a name that may change in between.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        Say(error, "cannot read " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Say(error, path + " is not a regular file (" + KindOf(st.st_mode) + ")");
        close(fd);
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) {
        // The message is built before close, which may change errno.
        Say(error, "cannot read " + path + ": " + std::strerror(errno));
        close(fd);
        return nullptr;
    }
    if (size != nullptr)
        *size = static_cast<std::uint64_t>(st.st_size);
    return f;
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::uint64_t maxBytes, std::string* error)
{
    std::uint64_t size = 0;
    std::FILE* f = OpenRegular(path, &size, error);
    if (f == nullptr)
        return false;
    // Checked before anything is allocated. A file of exactly maxBytes passes, and a refusal
    // leaves *bytes as it was.
    if (size > maxBytes) {
        std::fclose(f);
        Say(error,
            path + " is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")");
        return false;
    }
    // The buffer takes the size found at opening, so bytes added to the file later are not read.
    // If 100 bytes were expected and 60 came, the resize below cuts the string to 60.
    bytes->assign(static_cast<std::size_t>(size), '\0');
    const std::size_t got = size == 0 ? 0 : std::fread(bytes->data(), 1, bytes->size(), f);
    // Asked before fclose, after which the stream may no longer be used.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        Say(error, "cannot read " + path);
        return false;
    }
    // A file that shrank while read gives what it held.
    bytes->resize(got);
    return true;
}

} // namespace platform::file
