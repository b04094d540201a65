#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug_Dumps.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <climits>
#include <limits.h>
#include <filesystem>
#include <fstream>

namespace VUZ {

namespace {
#ifdef PATH_MAX
constexpr std::size_t kMaxPath = PATH_MAX; // terminator included
#else
constexpr std::size_t kMaxPath = 4096;
#endif
} // namespace

void CTriangulation_Debug::CoreDump_0(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump_0")
    std::ofstream out;
    if (fileName)
        out.open(fileName, std::ios::binary | std::ios::trunc);
    if (!out.is_open()) {
        Output.Warning("Unable to open debug file %s", fileName ? fileName : "");
        return;
    }
    WriteRawDump(m_triangulation, out);
    VUZ_FRAME_END
}

std::string MakeDumpVUVFileName(const char* folder, const char* entityName, int number)
{
    static constexpr const char* kFunc = "VUZ::CTriangulation_Debug::DumpVUV";
    // Path separators, parent steps and control characters would let a renamed entity write
    // outside the folder or make an unusable name.
    const std::string raw = entityName ? entityName : "";
    std::string name;
    name.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '.' && i + 1 < raw.size() && raw[i + 1] == '.') {
            name += '_';
            ++i;
        } else if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) {
            name += '_';
        } else {
            name += static_cast<char>(c);
        }
    }
    const std::filesystem::path path =
        std::filesystem::path(folder ? folder : "") / (std::to_string(number) + "_" + name + ".vuv");
    std::string result = path.string();
    if (result.size() >= kMaxPath)
        VUZ_THROW_P(ZPK_GENERAL, kFunc, "folder", "Path too long");
    return result;
}

} // namespace VUZ
