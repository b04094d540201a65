#include "platform/zip/zip_writer.h"

#include <zip.h>

#include "platform/file/file_write.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>

namespace platform::zip {

namespace {

// The whole file in a malloc block that libzip frees; null when it cannot be read.
void* ReadWhole(const std::string& path, std::size_t& size)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return nullptr;
    std::size_t capacity = 1 << 16;
    size = 0;
    auto* data = static_cast<unsigned char*>(std::malloc(capacity));
    while (data != nullptr) {
        const std::size_t n = std::fread(data + size, 1, capacity - size, f);
        size += n;
        if (n == 0)
            break;
        if (size == capacity) {
            capacity *= 2;
            auto* bigger = static_cast<unsigned char*>(std::realloc(data, capacity));
            if (bigger == nullptr) {
                std::free(data);
                data = nullptr;
            }
            data = bigger;
        }
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        std::free(data);
        return nullptr;
    }
    return data;
}

// The bytes libzip wrote into the memory source; an archive without entries is the bare end record
// libzip leaves out.
bool ArchiveBytes(zip_source_t* memory, std::string& bytes)
{
    bytes.clear();
    if (zip_source_open(memory) != 0)
        return false;
    bool ok = zip_source_seek(memory, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(memory) : -1;
    ok = size >= 0 && zip_source_seek(memory, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<std::size_t>(size));
        ok = size == 0 || zip_source_read(memory, bytes.data(), static_cast<zip_uint64_t>(size)) == size;
    }
    zip_source_close(memory);
    if (ok && bytes.empty())
        bytes.assign("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
    return ok;
}

} // namespace

ZipWriter::~ZipWriter()
{
    if (m_archive != nullptr)
        zip_discard(m_archive);
    if (m_memory != nullptr)
        zip_source_free(m_memory);
}

bool ZipWriter::Fail()
{
    m_error = m_archive ? zip_strerror(m_archive) : "no archive";
    return false;
}

bool ZipWriter::Create(const std::string& path)
{
    if (m_archive != nullptr)
        zip_discard(m_archive);
    if (m_memory != nullptr)
        zip_source_free(m_memory);
    m_archive = nullptr;
    m_path = path;
    // The archive is built in memory and written whole at Close, so a failure keeps the old one.
    zip_error_t error;
    zip_error_init(&error);
    m_memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (m_memory != nullptr) {
        zip_source_keep(m_memory);
        m_archive = zip_open_from_source(m_memory, ZIP_TRUNCATE, &error);
    }
    if (m_archive == nullptr) {
        m_error = zip_error_strerror(&error);
        if (m_memory != nullptr)
            zip_source_free(m_memory);
        m_memory = nullptr;
    }
    zip_error_fini(&error);
    return m_archive != nullptr;
}

bool ZipWriter::AddFile(const std::string& source, const std::string& entryName)
{
    if (m_archive == nullptr)
        return Fail();
    std::size_t size = 0;
    void* data = ReadWhole(source, size);
    if (data == nullptr) {
        m_error = "cannot read " + source;
        return false;
    }
    if (size == 0) {
        // libzip keeps no buffer of an empty file, so it would never free it.
        std::free(data);
        data = nullptr;
    }
    zip_source_t* src = zip_source_buffer(m_archive, data, size, data != nullptr ? 1 : 0);
    if (src == nullptr) {
        std::free(data);
        return Fail();
    }
    const zip_int64_t index = zip_file_add(m_archive, entryName.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(src);
        return Fail();
    }
    if (zip_set_file_compression(m_archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0)
        return Fail();
    // The entry keeps its file's time, not the time it was packed: two packs of the same files are
    // the same archive.
    struct stat st {};
    if (stat(source.c_str(), &st) == 0 &&
        zip_file_set_mtime(m_archive, static_cast<zip_uint64_t>(index), st.st_mtime, 0) != 0)
        return Fail();
    return true;
}

bool ZipWriter::AddFolderEntry(const std::string& name)
{
    if (m_archive == nullptr)
        return Fail();
    return zip_dir_add(m_archive, name.c_str(), ZIP_FL_ENC_UTF_8) >= 0 || Fail();
}

bool ZipWriter::Close()
{
    if (m_archive == nullptr)
        return Fail();
    if (zip_close(m_archive) != 0) {
        Fail();
        zip_discard(m_archive);
        m_archive = nullptr;
        return false;
    }
    m_archive = nullptr;
    std::string bytes;
    const bool read = ArchiveBytes(m_memory, bytes);
    zip_source_free(m_memory);
    m_memory = nullptr;
    if (!read) {
        m_error = "cannot build the archive in memory";
        return false;
    }
    std::string error;
    if (!platform::file::WriteWholeFile(m_path, bytes, &error)) {
        m_error = error;
        return false;
    }
    return true;
}

} // namespace platform::zip
