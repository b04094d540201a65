/*
 * Makes the paths of numbered dump files. NextDumpVUVFileName draws a number from one atomic
 * counter, so concurrent calls get different ones, and MakeDumpVUVFileName replaces unwanted
 * characters, joins the parts and throws if the path is too long.
 */
#include "VUZ/Entities/VUZ_DumpFileName.h"

#include "VUZ/Misc/VUZ_Exception.h"

#include <atomic>
#include <filesystem>
#include <limits.h>

namespace VUZ {

namespace {
#ifdef PATH_MAX
constexpr std::size_t kMaxPath = PATH_MAX; // terminator included
#else
constexpr std::size_t kMaxPath = 4096;
#endif

std::atomic<int> g_dumpNumber{0};

} // namespace

std::string MakeDumpVUVFileName(const char* folder, const char* entityName, int number, const char* caller)
{
    // Path separators, parent steps and control characters would let a renamed entity write
    // outside the folder or make an unusable name.
    const std::string raw = entityName ? entityName : "";
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // Unsigned, because with a signed char the bytes above 0x7f in UTF-8 names would compare
        // below 0x20 and be replaced.
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        // Dots are consumed in pairs: "a...b" becomes "a_.b".
        if (c == '.' && i + 1 < raw.size() && raw[i + 1] == '.') {
            name += '_';
            ++i;
        } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) {
            name += '_';
        } else {
            name += static_cast<char>(c);
        }
    }
    const std::filesystem::path path = std::filesystem::path(folder ? folder : "") /
                                       (std::to_string(number) + "_" + name + ".vuv");
    std::string result = path.string();
    if (result.size() >= kMaxPath)
        VUZ_THROW_P(ZPK_GENERAL, caller ? caller : "", "folder", "Path too long");
    return result;
}

std::string NextDumpVUVFileName(const char* folder, const char* entityName, const char* caller)
{
    return MakeDumpVUVFileName(folder, entityName, g_dumpNumber++, caller);
}

} // namespace VUZ
