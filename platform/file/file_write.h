// Writing a file so that nothing is lost: the bytes go to a new temporary in the target's own
// folder (created exclusively, never through a link), every write and the close are checked, the
// data is flushed to disc and the temporary is renamed over the final name, then the folder is
// flushed. Until Commit succeeds the old file stays as it was; on any failure, or when the writer
// is dropped uncommitted, the temporary is removed. A temporary left by a process that died is
// removed by the next writer of the same name. A final name that is a link is replaced, never
// followed.
//
// AppendFile opens a log for appending: created 0600, a link is refused, writes go to the end.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform::file {

class AtomicFile {
public:
    // Private (0600) for key files; otherwise the mode is 0666 less the umask.
    enum class Access { Shared, Private };

    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    // Creates the temporary beside target. False, with Error() set, when it cannot.
    bool Open(const std::string& target, Access access = Access::Shared);
    bool IsOpen() const { return m_file != nullptr; }

    // A stdio stream on the temporary, for writers that print; errors on it are found by Commit.
    std::FILE* Stream() { return m_file; }
    // Writes all of the bytes; false on the first failure (the file is then only fit to drop).
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view text) { return Write(text.data(), text.size()); }

    // Checks, flushes and renames the temporary into place. False, with Error() set and the old
    // file untouched, when anything failed.
    bool Commit();
    // Removes the temporary; the old file stays.
    void Discard();

    const std::string& Target() const { return m_target; }
    const std::string& TempPath() const { return m_temp; }
    // What failed, in words: "cannot write FILE: No space left on device".
    const std::string& Error() const { return m_error; }

private:
    bool Fail(const char* what, int err);

    std::FILE* m_file = nullptr;
    std::string m_target;
    std::string m_temp;
    std::string m_error;
    bool m_failed = false;
};

// The whole of bytes as the new content of target. False with *error in words on failure.
bool WriteWholeFile(const std::string& target, std::string_view bytes, std::string* error = nullptr,
                    AtomicFile::Access access = AtomicFile::Access::Shared);

// A file descriptor open for appending to path (created 0600), or -1 with *error set: a link,
// a folder, a device or a FIFO is refused.
int OpenAppend(const std::string& path, std::string* error = nullptr);
// Appends text to path, one write; false when it could not (a link, a full disc).
bool AppendText(const std::string& path, std::string_view text, std::string* error = nullptr);

// The name temporaries of target take; a test may look for them.
bool IsTemporaryOf(const std::string& target, const std::string& candidateName);

} // namespace platform::file
