#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug_Dumps.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <limits.h>
#include <memory>

namespace VUZ {

namespace {
#ifdef PATH_MAX
constexpr std::size_t kMaxPath = PATH_MAX; // terminator included
#else
constexpr std::size_t kMaxPath = 4096;
#endif

std::atomic<int> g_dumpNumber{0};

bool NeighboursAgree(const CTriangulation& a, const CTriangulation& b)
{
    for (int i = 0; i < a.GetNumTris(); ++i)
        for (int j = 0; j < 3; ++j) {
            const CTriangle* ta = a.get_Tris(i).get_t(j);
            const CTriangle* tb = b.get_Tris(i).get_t(j);
            if (!ta && !tb)
                continue;
            if (!ta || !tb || a.Analyse.GetTriangleIndex(ta) != b.Analyse.GetTriangleIndex(tb))
                return false;
        }
    return true;
}

bool CornersAgree(const CTriangulation& a, const CTriangulation& b)
{
    for (int i = 0; i < a.GetNumTris(); ++i)
        for (int j = 0; j < 3; ++j)
            if (a.Analyse.GetPointIndex(a.get_Tris(i).get_pt(j)) != b.Analyse.GetPointIndex(b.get_Tris(i).get_pt(j)))
                return false;
    return true;
}

// Only called when the dump holds error values; NaN never equals.
bool ErrorsAgree(const CTriangulation& mesh, const CTriangulation& dumped)
{
    if (!mesh.get_Error())
        return false;
    for (int i = 0; i < dumped.GetNumPts(); ++i)
        if (!(mesh.get_Error(i) == dumped.get_Error(i)))
            return false;
    return true;
}

} // namespace

void CompareTriangulationWithDump(const CTriangulation& mesh, const CTriangulation* dumped)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump_Compare")
    if (!dumped) {
        Output.TestOut("No tris found in VUV file.");
        return;
    }
    if (mesh.GetNumPts() != dumped->GetNumPts()) {
        Output.TestOut("Triangulation number of points differ.");
        return;
    }
    double maxDeviation = 0.0;
    for (int i = 0; i < mesh.GetNumPts(); ++i) {
        const double d = PointDistance(mesh.get_Pts(i), dumped->get_Pts(i));
        if (d > maxDeviation)
            maxDeviation = d;
    }
    if (maxDeviation != 0.0)
        Output.TestOut("Triangulation points differ - maximum deviation = %.16lf", maxDeviation);
    if (mesh.GetNumTris() != dumped->GetNumTris()) {
        Output.TestOut("Triangulation number of triangles differ.");
        return;
    }
    if (!NeighboursAgree(mesh, *dumped))
        Output.TestOut("Triangle connectivities differ.");
    if (!CornersAgree(mesh, *dumped))
        Output.TestOut("Triangle topologies differ.");
    if (dumped->get_Error() && !ErrorsAgree(mesh, *dumped))
        Output.TestOut("Triangulation errors differ.");
    VUZ_FRAME_END
}

void CTriangulation_Debug::CoreDump(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump")
    CWMQParser::ExportSingleEnt(fileName, &m_triangulation, CWMQ_Encryption_Key());
    VUZ_FRAME_END
}

void CTriangulation_Debug::DumpVUV(const char* folder) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::DumpVUV")
    const std::string file = MakeDumpVUVFileName(folder, m_triangulation.GetName().GetString(), g_dumpNumber++);
    CoreDump(file.c_str());
    VUZ_FRAME_END
}

void CTriangulation_Debug::CoreDump_Compare(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump_Compare")
    // The import lists the triangulation in the model; it is only needed for the comparison.
    const std::unique_ptr<CTriangulation> dumped(CWMQParser::ImportSingleTri(fileName));
    CompareTriangulationWithDump(m_triangulation, dumped.get());
    VUZ_FRAME_END
}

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
