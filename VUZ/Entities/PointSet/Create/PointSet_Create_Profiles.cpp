/*
 * Builds point sets from profiles: cross-sections along a direction, an offset outline in a plane,
 * and grid offsets from the six axis sides. The cross-sections step a plane through the scan and
 * keep one section per plane that is crossed an even number of times. The outline comes from two
 * contour passes in a frame where the plane's normal is +Z, and a mesh takes the same path through
 * its vertices. The grid offsets only choose a direction and leave the checks and the work to
 * CZovTypeOffset.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"

#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/Create/PointSet_Create_ZovTypeOffset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/Support/General/Intersection/ProfileIntersection.h"

#include <vector>

namespace VUZ {

void CPointSet_Create::ProfileIntersections(const CPointSet& scan, CPoint3f a, CPoint3f b, float step)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::ProfileIntersections";
    VUZ_FRAME_BEGIN(kFunc)
    const float lo = 0.000001f, hi = 1000000000.0f;
    if (!IsBetween(&step, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "step", "Parameter out of range");
    // Only read; the analysis family takes a modifiable set.
    CPointSet& source = const_cast<CPointSet&>(scan);
    // d is the normal of the cutting planes, and t lies in them, square to a. The planes start at
    // the scan's farthest point against d and go on towards the farthest point along d.
    const CPoint3f d = b.GetNormalised();
    CPoint3f t;
    t.Cross(a, b);
    t.Normalise();
    const CPoint3f first = source.Analyse.ComputeFarthestPointAlongDirection(-d);
    const CPoint3f last = source.Analyse.ComputeFarthestPointAlongDirection(d);
    // The scan may be this point set: keep a copy before emptying it.
    const CPointSet* cut = &scan;
    CPointSet copy(kFreeEntity);
    if (&scan == &m_pointSet) {
        copy.Copy(scan);
        cut = &copy;
    }
    m_pointSet.Reset();
    const double dd = static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
    // True while the last point lies strictly in front of the plane through c, so a plane that
    // just reaches the far end is not cut.
    auto ahead = [&](const CPoint3f& c) {
        const double dot = (static_cast<double>(last.x) - c.x) * d.x + (static_cast<double>(last.y) - c.y) * d.y +
                           (static_cast<double>(last.z) - c.z) * d.z;
        return dot / dd > 0.0;
    };
    CProfileIntersection crossings;
    CPoint3f c = first;
    while (ahead(c)) {
        crossings.CalcIntersections(cut, c, d, t);
        const int n = crossings.GetNumIntersections();
        // A closed profile is entered and left in pairs. Any other count leaves no usable pairs,
        // so the plane is skipped with a warning and the scan goes on.
        if (n == 0 || n % 2 == 1) {
            Output.Warning("Odd number or zero intersections found in scan calculation");
        } else {
            CPointSet_Section section(n, 0x001, nullptr, nullptr);
            for (int i = 0; i < n; ++i)
                section.set_Pts(i, crossings.GetIntersection(i));
            m_pointSet.Modify.AddSection(section, nullptr);
        }
        const CPoint3f next = c + d * step;
        // Near x = 100 neighbouring floats are about 7.6e-6 apart, so adding 1e-6 gives 100 again.
        // Without this exit the loop would never end.
        if (next == c) {
            Output.Warning("Scan step too small to advance the cutting plane");
            break;
        }
        c = next;
    }
    VUZ_FRAME_END
}

namespace {

// Takes the caller's name so that the error points to the public method that was called.
void CheckOffset(float offset_dist, const char* function)
{
    const float lo = 0.000001f, hi = 1000000000.0f;
    if (!IsBetween(&offset_dist, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "offset_dist", "Parameter out of range");
}

} // namespace

// Works in two passes: a contour at offset_dist around the profile, then a second one traced
// inside that ring at the same distance. The profile is copied first, so the caller's set is not
// turned. The outline is added to m_pointSet without a Reset.
void CPointSet_Create::ProfileOffset(const CPointSet& profile, const CPlane3f& plane, float offset_dist)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::ProfileOffset";
    VUZ_FRAME_BEGIN(kFunc)
    CheckOffset(offset_dist, kFunc);
    CPointSet turned(kFreeEntity);
    turned.Copy(profile);
    CMatrix4 m;
    CQuaternion(plane.GetNormal().GetNormalised(), CPoint3f(0.0f, 0.0f, 1.0f)).ConvertToMatrix(&m);
    turned.Transform(m);

    CPointSet outward(kFreeEntity);
    COffset2D out;
    out.Offset2D(turned, offset_dist, &outward);
    const CPoint3f first = turned.GetSection(0).get_Pts(0);
    CProfileIntersection inner;
    // The count is tested first so that an empty contour is not searched. The first profile point
    // has to lie inside the ring because it is the seed of the inward pass below.
    if (outward.GetNumPts() == 0 || !inner.IsInnerXY(&outward, first))
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED_15, kFunc, "", "Profile offsetting malfunction occurred");

    COffset2D in;
    std::vector<CPoint2f> uv;
    const CPointSet_Section& ring = outward.GetSection(0);
    for (int i = 0; i < ring.GetNumPts(); ++i)
        uv.emplace_back(ring.get_Pts(i).x, ring.get_Pts(i).y);
    in.AddPoints(static_cast<int>(uv.size()), uv.data());
    in.SetSeedPoint(CPoint2f(first.x, first.y));
    in.SetSeedDir(COffset2D::SEED_POS_U);
    in.SetThreshold(offset_dist);
    // Five cells to the offset distance: an offset of 2 gives cells of 0.4.
    in.SetCellSize(0.2f * offset_dist);
    in.CreateOffset();
    if (in.GetNumResultPts() == 0)
        return; // no inward contour: nothing to add
    CPointSet_Section outline;
    in.GetPolyPoints(&outline);
    m_pointSet.Modify.AddSection(outline, nullptr);
    // The second pass works on x and y alone, so the height along the normal is lost. Turning back
    // restores the direction of the outline, and the projection then puts it on the plane itself.
    m_pointSet.Transform(m.GetInverted());
    m_pointSet.Modify.ProjectToPlane(plane);
    VUZ_FRAME_END
}

void CPointSet_Create::TriangulationProfile(const CTriangulation& mesh, const CPlane3f& plane, float offset_dist)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Create::TriangulationProfile";
    VUZ_FRAME_BEGIN(kFunc)
    CPointSet vertices(kFreeEntity);
    mesh.Extract.Vertices(&vertices);
    // ProfileOffset repeats this check, but doing it here makes the error carry this method's
    // name.
    CheckOffset(offset_dist, kFunc);
    // Only the vertices are passed on; the triangles between them play no part.
    ProfileOffset(vertices, plane, offset_dist);
    VUZ_FRAME_END
}

// The name tells the side on which the result lies, not the way the ball moves: for the negative
// side it starts at low X and travels towards +X.
void CPointSet_Create::GridOffsetNegX(const CPointSet& source, float offset_dist, float step_over)
{
    CZovTypeOffset::ZovTypeOffsetX(source, offset_dist, step_over, CPoint3f(1.0f, 0.0f, 0.0f), &m_pointSet);
}

// Starts beyond the high X side and travels back, hence the negative direction.
void CPointSet_Create::GridOffsetPosX(const CPointSet& source, float offset_dist, float step_over)
{
    CZovTypeOffset::ZovTypeOffsetX(source, offset_dist, step_over, CPoint3f(-1.0f, 0.0f, 0.0f), &m_pointSet);
}

void CPointSet_Create::GridOffsetNegY(const CPointSet& source, float offset_dist, float step_over)
{
    CZovTypeOffset::ZovTypeOffsetY(source, offset_dist, step_over, CPoint3f(0.0f, 1.0f, 0.0f), &m_pointSet);
}

void CPointSet_Create::GridOffsetPosY(const CPointSet& source, float offset_dist, float step_over)
{
    CZovTypeOffset::ZovTypeOffsetY(source, offset_dist, step_over, CPoint3f(0.0f, -1.0f, 0.0f), &m_pointSet);
}

void CPointSet_Create::GridOffsetNegZ(const CPointSet& source, float offset_dist, float step_over)
{
    CZovTypeOffset::ZovTypeOffsetZ(source, offset_dist, step_over, CPoint3f(0.0f, 0.0f, 1.0f), &m_pointSet);
}

void CPointSet_Create::GridOffsetPosZ(const CPointSet& source, float offset_dist, float step_over)
{
    CZovTypeOffset::ZovTypeOffsetZ(source, offset_dist, step_over, CPoint3f(0.0f, 0.0f, -1.0f), &m_pointSet);
}

} // namespace VUZ
