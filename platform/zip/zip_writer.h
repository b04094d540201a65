// Stand-in for the ZIP writer kit (create an archive, add files, close) on libzip: PKZIP
// format, files deflated at level 9. A file's bytes are read when it is added, so a file that
// cannot be read fails its own AddFile and never the whole archive at Close. The archive is built
// in memory and written at Close through platform/file's temporary and rename: on any failure the
// old archive stays whole and LastError says why.
#pragma once
#include <string>

#define PLATFORM_ZIP_API __attribute__((visibility("default")))

struct zip;
struct zip_source;

namespace platform::zip {

class PLATFORM_ZIP_API ZipWriter {
public:
    ZipWriter() = default;
    ~ZipWriter(); // an archive not closed is discarded
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // A new archive at path; an old file there is replaced at Close.
    bool Create(const std::string& path);
    // The file's bytes, now, under entryName; false when it cannot be read or added.
    bool AddFile(const std::string& source, const std::string& entryName);
    // A folder entry without contents ("name/").
    bool AddFolderEntry(const std::string& name);
    // Writes the archive; false when it could not be written.
    bool Close();
    // libzip's text of the last failure.
    const std::string& LastError() const { return m_error; }

private:
    bool Fail();

    ::zip* m_archive = nullptr;
    ::zip_source* m_memory = nullptr;
    std::string m_path;
    std::string m_error;
};

} // namespace platform::zip
