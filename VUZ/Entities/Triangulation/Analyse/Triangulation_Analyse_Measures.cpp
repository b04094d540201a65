// Type-region border tests, the open-edge test of a triangle, and the mesh measures.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"

#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/TriangleWalk.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <climits>

namespace VUZ {

namespace {

using namespace tri_slots;

// The corner of t that is p (0, 1, 2, first match), -1 when none is.
int CornerOf(const CTriangle& t, const CPoint3f* p)
{
    // Corners are matched by address, so a different point object with equal coordinates does not
    // count.
    if (t.get_pt1() == p)
        return 0;
    if (t.get_pt2() == p)
        return 1;
    if (t.get_pt3() == p)
        return 2;
    return -1;
}

// A null neighbour link is an open side; a triangle with no neighbours gives 3.
int OpenSides(const CTriangle& t) { return (t.get_t1() ? 0 : 1) + (t.get_t2() ? 0 : 1) + (t.get_t3() ? 0 : 1); }

// The volume's sum, with the open sides counted on the same walk when asked for.
float VolumeOf(CTriangulation& tri, int* openEdges)
{
    // Zeroed before the early return, so an empty mesh reports 0 open sides as well as volume 0.
    if (openEdges)
        *openEdges = 0;
    const int n = tri.GetNumTris();
    if (n == 0)
        return 0.0f;
    const double zmin = tri.GetMin().z;
    // A centre table already made is read; otherwise each centre is worked out where it is used,
    // to the same value, rather than kept in a table of the whole mesh that nothing else asked for.
    const bool table = tri.TrisCoM.IsComputed();
    // Each step is worked out in double but rounded back to float here, so the result can depend
    // on the order of the triangles.
    float sum = 0.0f;
    int open = 0;
    tri_walk::EachTriangle(tri.get_Tris(), n, [&](int i, const CTriangle& t) {
        const CPoint3f& p1 = *t.get_pt1();
        const CPoint3f& p2 = *t.get_pt2();
        const CPoint3f& p3 = *t.get_pt3();
        // Signed area of the triangle seen from above: corners (0,0), (2,0), (0,2) give (2*2 -
        // 0*0) / 2 = 2, and the opposite winding gives -2. The casts come before the subtractions
        // so that these are done in double.
        const double area = ((static_cast<double>(p2.x) - p1.x) * (static_cast<double>(p3.y) - p1.y) -
                             (static_cast<double>(p2.y) - p1.y) * (static_cast<double>(p3.x) - p1.x)) /
                            2.0;
        // Height of the centre above the lowest z, times the area, is the volume of the column
        // under the triangle: a centre 3 above zmin over area 2 adds 6.
        const double c = table ? tri.TrisCoM[i].z : tri_measure::Centre(p1, p2, p3).z;
        sum = static_cast<float>(sum + (c - zmin) * area);
        open += OpenSides(t);
    });
    if (openEdges)
        *openEdges = open;
    return sum;
}

} // namespace

// True when triangles of the type and of another type meet at the point, or when a triangle of the
// type has an open side there. A point with no triangles, or only ones of other types, gives
// false.
bool CTriangulation_Analyse::IsPointOnEdgeOfTypeRegion(int index_of_pt_to_examine, int type) const
{
    CTriangulation& tri = m_triangulation;
    if (index_of_pt_to_examine < 0 || index_of_pt_to_examine > tri.GetNumPts() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CTriangulation_Analyse::IsPointOnEdgeOfTypeRegion",
                    "index_of_pt_to_examine", "Parameter out of range");
    const CPoint3f* p = tri.get_Pts() + index_of_pt_to_examine;
    const CPtsToTris_Element& row = tri.PtsToTris[index_of_pt_to_examine];
    bool seenType = false;
    bool seenOther = false;
    for (int r = 0; r < row.Count(); ++r) {
        const CTriangle& t = *row[r];
        if (t.get_type() != type) {
            seenOther = true;
            if (seenType)
                return true;
            continue;
        }
        seenType = true;
        const int k = CornerOf(t, p);
        // The sides tested for corner k are k and (k + 2) % 3, so corner 0 uses 0 and 2, and
        // corner 1 uses 1 and 0. An open side opposite the point does not count.
        if (k >= 0 && (!Nbr(t, k) || !Nbr(t, (k + 2) % 3)))
            return true;
        // Catches the order other type first, then this one; the test above catches the reverse,
        // so the order of the row does not matter.
        if (seenOther)
            return true;
    }
    return false;
}

bool CTriangulation_Analyse::IsPointOnEdgeOfTypeRegion(const CPoint3f* ptToExamine, int type) const
{
    return IsPointOnEdgeOfTypeRegion(GetPointIndex(ptToExamine), type);
}

// One corner on the edge is enough, so a triangle with neighbours on all three sides can still
// qualify.
bool CTriangulation_Analyse::IsTriangleOnEdge(const CTriangle& triToExamine) const
{
    (void)GetTriangleIndex(&triToExamine);
    return IsPointOnEdge(triToExamine.get_pt1()) || IsPointOnEdge(triToExamine.get_pt2()) ||
           IsPointOnEdge(triToExamine.get_pt3());
}

// Clockwise triangles, seen from above, subtract, so the volume can be negative.
float CTriangulation_Analyse::ComputeVolume() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeVolume")
    return VolumeOf(m_triangulation, nullptr);
    VUZ_FRAME_END
}

float CTriangulation_Analyse::ComputeVolume(int* openEdges) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeVolume")
    if (!openEdges)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "openEdges", "Null Pointer");
    return VolumeOf(m_triangulation, openEdges);
    VUZ_FRAME_END
}

// Counts sides, not triangles: two triangles joined along one side give 4.
int CTriangulation_Analyse::ComputeNumberOfOpenEdges() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeNumberOfOpenEdges")
    const int n = m_triangulation.GetNumTris();
    const CTriangle* tris = m_triangulation.get_Tris();
    int open = 0;
    for (int i = 0; i < n; ++i)
        open += OpenSides(tris[i]);
    return open;
    VUZ_FRAME_END
}

// Two triangles joined along one side have 3 * 2 + 4 = 10 sides counted, hence 5 edges. The
// halving relies on links being mutual; a one-way link leaves a side counted three times.
int CTriangulation_Analyse::ComputeTotalNumberOfEdges() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::ComputeTotalNumberOfEdges")
    // Each shared side is counted from both triangles, each open side once.
    const long long sides = 3LL * m_triangulation.GetNumTris() + ComputeNumberOfOpenEdges();
    return static_cast<int>(sides / 2);
    VUZ_FRAME_END
}

int CTriangulation_Analyse::GetApproxSize() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse::GetApproxSize")
    const long long size = static_cast<long long>(m_triangulation.GetApproxSize()) + sizeof(CTriangulation);
    // Capped, since a larger size would not fit the int result.
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
    VUZ_FRAME_END
}

} // namespace VUZ
