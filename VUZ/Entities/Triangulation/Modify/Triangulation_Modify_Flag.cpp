// Flags from a geometric test per triangle: boxes, open sides, thin triangles, facing, a curve.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_RangeTests.h"

#include <algorithm>

namespace VUZ {

namespace {

// Clears the flag of every triangle whose corners all lie strictly outside the box on one of the
// tested axes, sets the others.
void FlagByBox(CTriangulation& tri, const CPoint3f& lower, const CPoint3f& upper, const bool (&axes)[3])
{
    // Each triangle's flag is written either way, so earlier flags need no clearing first.
    const int n = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < n; ++i) {
        CTriangle& t = tris[i];
        const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        bool outside = false;
        for (int a = 0; a < 3 && !outside; ++a) {
            if (!axes[a])
                continue;
            const float lo = lower.v(a), hi = upper.v(a);
            // The corners must all lie beyond the same face, and a corner exactly on a face counts
            // as inside. The test is therefore generous near box corners: for a box from 0 to 1 in
            // x and y, the triangle (2, 0.5), (0.5, 2), (2, 2) misses the box but is flagged,
            // because neither axis alone separates it.
            outside = (c[0]->v(a) < lo && c[1]->v(a) < lo && c[2]->v(a) < lo) ||
                      (c[0]->v(a) > hi && c[1]->v(a) > hi && c[2]->v(a) > hi);
        }
        t.set_flag(!outside);
    }
    if (n > 0)
        tri.Cache.SetMinMaxBoxModified();
}

} // namespace

// The z values of both corners are ignored, so the region is a column without end along z.
void CTriangulation_Modify::FlagTrianglesInXYRegion(CPoint3f lower, CPoint3f upper) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagTrianglesInXYRegion")
    FlagByBox(m_triangulation, lower, upper, {true, true, false});
    VUZ_FRAME_END
}

void CTriangulation_Modify::FlagTrianglesInXZRegion(CPoint3f lower, CPoint3f upper) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagTrianglesInXZRegion")
    FlagByBox(m_triangulation, lower, upper, {true, false, true});
    VUZ_FRAME_END
}

void CTriangulation_Modify::FlagTrianglesInYZRegion(CPoint3f lower, CPoint3f upper) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagTrianglesInYZRegion")
    FlagByBox(m_triangulation, lower, upper, {false, true, true});
    VUZ_FRAME_END
}

// With all three axes tested, one separating axis is enough to clear the flag.
void CTriangulation_Modify::FlagTrianglesInRegion(CPoint3f lower, CPoint3f upper) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagTrianglesInRegion")
    FlagByBox(m_triangulation, lower, upper, {true, true, true});
    VUZ_FRAME_END
}

// Flags are cleared first, because the loop only ever sets them.
void CTriangulation_Modify::FlagEdgeTriangles() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagEdgeTriangles")
    SetAllFlags(false);
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < m_triangulation.GetNumTris(); ++i)
        if (tris[i].HasNullEdge())
            tris[i].set_flag(true);
    VUZ_FRAME_END
}

// Flags a triangle when its smallest angle is below min_angle degrees. That angle is at most 60
// degrees in any triangle, so larger limits select practically everything.
void CTriangulation_Modify::FlagLargeAspectRatioTriangles(float min_angle) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagLargeAspectRatioTriangles")
    const float low = 1.0e-6f, high = 180.0f;
    // Checked before the flags are cleared, so a refused value leaves the earlier selection as it
    // was.
    if (!IsBetween(&min_angle, &low, &high))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "min_angle", "Parameter out of range");
    SetAllFlags(false);
    // Converted to radians for the comparison with the measured angles; 5 degrees becomes about
    // 0.0873.
    const double limit = min_angle / 180.0 * 3.14159265358979323846;
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < m_triangulation.GetNumTris(); ++i) {
        const CPoint3f& a = *tris[i].get_pt1();
        const CPoint3f& b = *tris[i].get_pt2();
        const CPoint3f& c = *tris[i].get_pt3();
        // The three calls rotate the corners, so each corner's angle is measured once.
        const float at2 = static_cast<float>(CAngle::FromThreePoints(a, b, c));
        const float at3 = static_cast<float>(CAngle::FromThreePoints(b, c, a));
        const float at1 = static_cast<float>(CAngle::FromThreePoints(c, a, b));
        if (std::min({at2, at3, at1}) < limit)
            tris[i].set_flag(true);
    }
    VUZ_FRAME_END
}

// Only the sign of the dot product matters, so the length of vecDirection has no influence. A
// triangle exactly edge-on to the direction gives 0 and stays unflagged. For the direction (0, 0,
// 1), a normal with z = -0.5 is flagged.
void CTriangulation_Modify::FlagTrianglesOppositeVector(CPoint3f vecDirection) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagTrianglesOppositeVector")
    if (!CMisc::IsValidDirection(vecDirection))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "vecDirection", "Invalid direction");
    SetAllFlags(false);
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < m_triangulation.GetNumTris(); ++i)
        if (CVectorOps::Dot(m_triangulation.TrisNms[i], vecDirection) < 0.0)
            tris[i].set_flag(true);
    VUZ_FRAME_END
}

void CTriangulation_Modify::FlagTrianglesInProximityOfCurve(const CNURBS_Curve& curve, float max_distance) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlagTrianglesInProximityOfCurve")
    const float low = 1.0e-6f, high = 1.0e9f;
    if (!IsBetween(&max_distance, &low, &high))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "max_distance", "Parameter out of range");
    SetAllFlags(false);
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < m_triangulation.GetNumTris(); ++i) {
        // One point stands for the whole triangle, so a large triangle that the curve crosses near
        // a corner can still measure as far away.
        const CPoint3f c = m_triangulation.TrisCoM[i];
        const float d = (c - curve.Analyse.ComputeClosestPointToPoint(c)).Mag();
        tris[i].set_flag(d > max_distance);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
