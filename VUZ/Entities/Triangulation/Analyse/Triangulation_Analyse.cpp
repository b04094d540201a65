/*
 * Answers questions about a triangulation it only reads: which index a point or triangle has,
 * whether a point lies on the open border, how large the surface is and how densely points cover
 * it. Indices come from addresses within the triangulation's own arrays, so a pointer to a copy is
 * refused by an exception. The border test relies on the point-to-triangle table and neighbour
 * links being current, as nothing here builds them.
 */
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"

#include "VUZ/Entities/Triangulation/TriangleWalk.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cstdint>

namespace VUZ {

namespace {

template <class T>
int IndexOf(const T* p, const T* start, int count, const char* function, long line)
{
    // Subtracted as integers because p may lie outside the array, where pointer subtraction is
    // undefined.
    const intptr_t diff = reinterpret_cast<intptr_t>(p) - reinterpret_cast<intptr_t>(start);
    const intptr_t size = static_cast<intptr_t>(sizeof(T));
    // Truncated toward zero, as the address arithmetic of the lookups is.
    const intptr_t index = diff / size;
    // The sign is tested on diff, not index: one byte before the start truncates to index 0 and
    // would pass. A count of 0 refuses every pointer.
    if (!p || !start || diff < 0 || index >= count)
        detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, function, "index", "Parameter out of range", VUZ_SOURCE_FILE,
                           line, VUZ_SOURCE_STAMP);
    return static_cast<int>(index);
}

} // namespace

int CTriangulation_Analyse::GetPointIndex(const CPoint3f* pt) const
{
    return IndexOf(pt, m_triangulation.get_Pts(), m_triangulation.GetNumPts(),
                   "VUZ::CTriangulation_Analyse::GetPointIndex", __LINE__);
}

int CTriangulation_Analyse::GetTriangleIndex(const CTriangle* tri) const
{
    return IndexOf(tri, m_triangulation.get_Tris(), m_triangulation.GetNumTris(),
                   "VUZ::CTriangulation_Analyse::GetTriangleIndex", __LINE__);
}

bool CTriangulation_Analyse::IsPointOnEdge(int index_of_pt_to_examine) const
{
    CTriangulation& t = m_triangulation;
    if (index_of_pt_to_examine < 0 || index_of_pt_to_examine > t.GetNumPts() - 1)
        detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CTriangulation_Analyse::IsPointOnEdge",
                           "index_of_pt_to_examine", "Parameter out of range", VUZ_SOURCE_FILE, __LINE__,
                           VUZ_SOURCE_STAMP);
    // Corners are matched by address, so another point at the same place does not count.
    const CPoint3f* p = t.get_Pts() + index_of_pt_to_examine;
    const CPtsToTris_Element& row = t.PtsToTris[index_of_pt_to_examine];
    for (int r = 0; r < row.Count(); ++r) {
        const CTriangle* tri = row[r];
        for (int k = 0; k < 3; ++k) {
            if (tri->get_pt(k) != p)
                continue;
            // Corner 0 checks neighbours 0 and 2, corner 1 checks 1 and 0; the remaining side does
            // not decide for this corner.
            if (!tri->get_t(k) || !tri->get_t((k + 2) % 3))
                return true;
            break;
        }
    }
    // Also the answer for a point no triangle uses.
    return false;
}

bool CTriangulation_Analyse::IsPointOnEdge(const CPoint3f* ptToExamine) const
{
    return IsPointOnEdge(GetPointIndex(ptToExamine));
}

float CTriangulation_Analyse::ComputeArea() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeArea")
    // Summed in double: a float sum of millions of small areas loses the later ones.
    double sum = 0.0;
    // Triangles missing a corner add nothing.
    tri_walk::EachTriangle(m_triangulation.get_Tris(), m_triangulation.GetNumTris(), [&sum](int, const CTriangle& t) {
        if (t.get_pt1() && t.get_pt2() && t.get_pt3())
            sum += tri_measure::Area(*t.get_pt1(), *t.get_pt2(), *t.get_pt3());
    });
    return static_cast<float>(sum);
    VUZ_FRAME_END
}

float CTriangulation_Analyse::ComputePointsPerUnitArea() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputePointsPerUnitArea")
    const int n = m_triangulation.GetNumPts();
    // Thrown before the division, so an empty triangulation never yields 0/0.
    if (n < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "No points found in the triangulation.");
    // Points outside every triangle count too; zero area gives infinity.
    return static_cast<float>(static_cast<double>(n) / static_cast<double>(ComputeArea()));
    VUZ_FRAME_END
}

} // namespace VUZ
