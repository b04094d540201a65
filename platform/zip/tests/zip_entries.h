// The entry names of an archive, read back with libzip, for the tests of archive writers.
#pragma once
#include <zip.h>

#include <filesystem>
#include <set>
#include <string>

namespace zip_test {

inline std::set<std::string> ArchiveEntries(const std::filesystem::path& archive)
{
    std::set<std::string> names;
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (z == nullptr)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.insert(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
    zip_close(z);
    return names;
}

} // namespace zip_test
