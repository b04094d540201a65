// Borders of a mesh (open sides, status and type regions) as lines or point sections.
#include "VUZ/Entities/Triangulation/Debug/Triangulation_Debug.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

// Must run before the caller dereferences the pointer to hand it on. The function and parameter
// names go into the exception, so each caller passes its own.
void NeedOutput(const void* p, const char* function, const char* param)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
}

// The walk the border finders share: visit(t) picks the triangles, take(t, k) their sides.
template <class Visit, class Take>
void BorderLines(const CTriangulation& tri, CLineSet& lines, bool bIndices, const char* label, Visit visit, Take take)
{
    // The time shown covers the whole walk, including the adding of lines.
    CDiagnostics clock;
    clock.ResetClock();
    const CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < tri.GetNumTris(); ++i) {
        const CTriangle& t = tris[i];
        if (!visit(t))
            continue;
        for (int k = 0; k < 3; ++k) {
            if (!take(t, k))
                continue;
            // Side k runs from corner k to the next one, and take(t, k) judges the neighbour
            // stored under the same k. The remainder closes the triangle: side 2 runs from corner
            // 2 back to corner 0.
            const CPoint3f* a = t.get_pt(k);
            const CPoint3f* b = t.get_pt((k + 1) % 3);
            const int line = lines.Modify.AddLine(*a, *b);
            if (bIndices) {
                // The line is reached again through the index AddLine returned, so the values land
                // on the new line even when the caller's set already held others.
                CLineSegment3f& s = lines.get_Lines(line);
                s.set_StartValue(tri.Analyse.GetPointIndex(a));
                s.set_EndValue(tri.Analyse.GetPointIndex(b));
            }
        }
    }
    clock.ShowClock(label);
}

} // namespace

// Takes every triangle and keeps the sides with a null neighbour. A side whose two triangles refer
// to each other is passed over from both.
void CTriangulation_Debug::FindBoundingLinesFromNullPointers(CLineSet* pLineSet, bool bIndices) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::FindBoundingLinesFromNullPointers")
    NeedOutput(pLineSet, "VUZ::CTriangulation_Debug::FindBoundingLinesFromNullPointers", "pLineSet");
    BorderLines(
        m_triangulation, *pLineSet, bIndices, "Finding Boundaries", [](const CTriangle&) { return true; },
        [](const CTriangle& t, int k) { return !t.get_t(k); });
    VUZ_FRAME_END
}

// The type test applies to the triangle being visited, not to its neighbour: a side next to a type
// 2 triangle has a neighbour and so is not taken.
void CTriangulation_Debug::FindNonEdgeBoundingLinesFromNullPointers(CLineSet* pLineSet, bool bIndices) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::FindNonEdgeBoundingLinesFromNullPointers")
    NeedOutput(pLineSet, "VUZ::CTriangulation_Debug::FindNonEdgeBoundingLinesFromNullPointers", "pLineSet");
    BorderLines(
        m_triangulation, *pLineSet, bIndices, "Finding Non edge Boundaries",
        [](const CTriangle& t) { return t.get_type() != 2; }, [](const CTriangle& t, int k) { return !t.get_t(k); });
    VUZ_FRAME_END
}

// Only the status-1 side of a border adds a line, so a border between status 1 and status 0 is
// drawn once. A neighbour of status 2, for example, does not make a border here.
void CTriangulation_Debug::FindBoundingLinesFromTriangleStatus(CLineSet* pLineSet, bool bIndices) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::FindBoundingLinesFromTriangleStatus")
    NeedOutput(pLineSet, "VUZ::CTriangulation_Debug::FindBoundingLinesFromTriangleStatus", "pLineSet");
    BorderLines(
        m_triangulation, *pLineSet, bIndices, "Finding Boundaries",
        [](const CTriangle& t) { return t.get_status() == 1; },
        [](const CTriangle& t, int k) {
            const CTriangle* u = t.get_t(k);
            return !u || u->get_status() == 0;
        });
    VUZ_FRAME_END
}

// For type 3, a side towards another type 3 triangle is skipped, while one towards type 5 or
// towards nothing is taken. Lines come only from triangles of the given type, so each runs in the
// direction of the triangle inside the region.
void CTriangulation_Debug::FindBoundingLinesFromTriangleType(int type, CLineSet* pLineSet, bool bIndices) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::FindBoundingLinesFromTriangleType")
    NeedOutput(pLineSet, "VUZ::CTriangulation_Debug::FindBoundingLinesFromTriangleType", "pLineSet");
    BorderLines(
        m_triangulation, *pLineSet, bIndices, "Finding Boundaries",
        [type](const CTriangle& t) { return t.get_type() == type; },
        [type](const CTriangle& t, int k) {
            const CTriangle* u = t.get_t(k);
            return !u || u->get_type() != type;
        });
    VUZ_FRAME_END
}

// Does its own walk instead of using BorderLines, since its output is sections and not lines. A
// single triangle without neighbours gives three sections: corners 0 to 1, 1 to 2 and 2 to 0.
void CTriangulation_Debug::ExtractEdges(CPointSet* pPointSet) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::ExtractEdges")
    NeedOutput(pPointSet, "VUZ::CTriangulation_Debug::ExtractEdges", "pPointSet");
    const CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < m_triangulation.GetNumTris(); ++i) {
        const CTriangle& t = tris[i];
        for (int k = 0; k < 3; ++k) {
            if (t.get_t(k))
                continue;
            // Built anew for each open side with room for exactly two points, start and end.
            CPointSet_Section edge(2, PTS_DATA_PTS, nullptr, nullptr);
            edge.set_Pts(0, *t.get_pt(k));
            edge.set_Pts(1, *t.get_pt((k + 1) % 3));
            pPointSet->Modify.AddSection(edge, nullptr);
        }
    }
    VUZ_FRAME_END
}

void CTriangulation_Debug::DisplayPointsToTrianglesLines(CLineSet* pLineSet) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Debug::DisplayPointsToTrianglesLines")
    NeedOutput(pLineSet, "VUZ::CTriangulation_Debug::DisplayPointsToTrianglesLines", "pLineSet");
    CTriangulation& tri = m_triangulation;
    for (int i = 0; i < tri.GetNumPts(); ++i) {
        // Row i lists the triangles around point i, so a triangle listed for its three corners
        // gets three lines meeting at its centre.
        const CPtsToTris_Element& row = tri.PtsToTris[i];
        for (int r = 0; r < row.Count(); ++r)
            pLineSet->Modify.AddLine(tri.get_Pts(i), row[r]->ComputeCentreOfMass());
    }
    VUZ_FRAME_END
}

} // namespace VUZ
