/*
 * Writes a mesh to a container file or a raw dump, and compares a mesh with a container file read
 * back. The container route goes through CWMQParser both ways, and the comparison itself is a free
 * function that takes two meshes in memory. It compares counts before contents, because the loops
 * take their bounds from one mesh and index both with them. Neighbours and corners are compared by
 * index, since the two meshes have their own arrays and their pointers can never match.
 */
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug_Dumps.h"

#include "VUZ/Entities/Triangulation/Debug/Triangulation_RawDump.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_DumpFileName.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/General/Parsers/VUVParser.h"
#include "VUZ/Utils/VUZ_OutputFile.h"

#include <fstream>
#include <memory>

namespace VUZ {

namespace {

// Needs equal triangle counts, which the caller has checked. Stops at the first difference.
bool NeighboursAgree(const CTriangulation& a, const CTriangulation& b)
{
    for (int i = 0; i < a.GetNumTris(); ++i)
        for (int j = 0; j < 3; ++j) {
            const CTriangle* ta = a.get_Tris(i).get_t(j);
            const CTriangle* tb = b.get_Tris(i).get_t(j);
            // Two open sides agree; this also keeps nulls away from the lookups below.
            if (!ta && !tb)
                continue;
            // Reached with at most one null, which means that a side is open in one mesh only.
            if (!ta || !tb || a.Analyse.GetTriangleIndex(ta) != b.Analyse.GetTriangleIndex(tb))
                return false;
        }
    return true;
}

// Corner order counts: a triangle stored as 0, 1, 2 does not agree with one stored as 1, 2, 0,
// although both cover the same area.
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
    // The dump has error values and the mesh has none, which counts as a difference.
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
    // Ends here because the point loop below, and the later one over error values, index both
    // meshes with one count.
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
    // There is no tolerance: any deviation above zero is reported. If one point moved by 0.5 and
    // the rest are equal, the report says 0.5. The comparison goes on, since moved points do not
    // affect the index checks.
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
    // Error values that only the mesh has are not reported.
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
    const std::string file = NextDumpVUVFileName(folder, m_triangulation.GetName().GetString(),
                                                 "VUZ::CTriangulation_Debug::DumpVUV");
    // The numbered name is the only addition; the content is the same as from a direct CoreDump.
    CoreDump(file.c_str());
    VUZ_FRAME_END
}

void CTriangulation_Debug::CoreDump_Compare(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump_Compare")
    // The import lists the triangulation in the model; it is only needed for the comparison.
    const std::unique_ptr<CTriangulation> dumped(CWMQParser::ImportSingleTri(fileName));
    // May be null when the import yields no triangulation; the comparison reports that itself.
    CompareTriangulationWithDump(m_triangulation, dumped.get());
    VUZ_FRAME_END
}

void CTriangulation_Debug::CoreDump_0(const char* fileName) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::CoreDump_0")
    COutputFileStream out;
    if (!fileName || !out.Open(fileName)) {
        Output.Warning("Unable to open debug file %s", fileName ? fileName : "");
        return;
    }
    // Committed only when every section was written, so a failed stream never reaches Commit.
    if (WriteRawDump(m_triangulation, out))
        out.Commit();
    VUZ_FRAME_END
}

} // namespace VUZ
