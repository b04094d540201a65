#include "platform/zip/zip_writer.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

} // namespace

ZipWriter::~ZipWriter()
{
    if (m_archive != nullptr)
        zip_discard(m_archive);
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
    int code = 0;
    m_archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (m_archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        m_error = zip_error_strerror(&error);
        zip_error_fini(&error);
        return false;
    }
    return true;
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
    return true;
}

} // namespace platform::zip
