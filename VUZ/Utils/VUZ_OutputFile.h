// A file the library writes for the user (a mesh, a point file, a container, a picture): its bytes
// go to a temporary beside the name and are renamed over it only when every write succeeded, so
// the old file stays whole on a full disc, a crash or an allocation failure. A failure is told as
// an error of the run in the user's words: "Unable to open output file NAME" when the file could
// not be made (with the system's cause when there is one),
// "Unable to write output file NAME: CAUSE" when writing or renaming failed. Once a run has said
// when it started, a write over a file that another writer changed since then says so first.
#pragma once

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/file/file_write.h"

namespace VUZ {

class VUZ_API COutputFile {
public:
    using Access = platform::file::AtomicFile::Access;

    COutputFile() = default;
    ~COutputFile();
    COutputFile(const COutputFile&) = delete;
    COutputFile& operator=(const COutputFile&) = delete;

    // False, with the error told, when the temporary cannot be made.
    bool Open(const char* path, Access access = Access::Shared);
    std::FILE* Stream() { return m_file.Stream(); }
    bool Write(const void* data, std::size_t size) { return m_file.Write(data, size); }
    bool Write(std::string_view text) { return m_file.Write(text); }
    // Renames the file into place; false, with the error told and the old file kept, otherwise.
    bool Commit();
    // Drops what was written; the old file stays. Done as well when the object ends uncommitted.
    void Discard() { m_file.Discard(); }
    // Drops what was written and tells why.
    void Abandon(const char* cause);
    const std::string& Error() const { return m_file.Error(); }

private:
    platform::file::AtomicFile m_file;
    std::string m_path;
};

// From now on, a write over a file that was changed at or after the time (seconds and
// nanoseconds of the real-time clock) and that this process did not write warns: "NAME was
// written by another run since this run started; this run replaces it".
VUZ_API void WarnOfResultsChangedSince(long long seconds, long nanoseconds);

// An ostream over a COutputFile, for the writers that print.
class VUZ_API COutputFileStream : private std::streambuf, public std::ostream {
public:
    COutputFileStream();
    ~COutputFileStream() override;
    COutputFileStream(const COutputFileStream&) = delete;
    COutputFileStream& operator=(const COutputFileStream&) = delete;

    bool Open(const char* path) { return m_file.Open(path); }
    using std::ostream::imbue;
    // The stream's bytes, then the file renamed into place; false with the error told.
    bool Commit();

private:
    std::streambuf::int_type overflow(std::streambuf::int_type c) override;
    int sync() override;
    bool Drain();

    COutputFile m_file;
    char m_buffer[1 << 16];
};

// The whole of bytes as the new content of path, the error told on failure.
VUZ_API bool WriteOutputFile(const char* path, std::string_view bytes);

} // namespace VUZ
