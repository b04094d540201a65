// Surfaces of revolution and extrusion, and the primitives revolved from a temporary profile.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Create/NURBS_Surface_Create_Work.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Constants.h"

#include <cmath>
#include <vector>

namespace VUZ {

using namespace surface_create;

namespace {

// The caller's frame name is handed in as where, so the error names the public method and not this
// helper.
void CheckDirection(CPoint3f axisDir, const char* where)
{
    if (!CMisc::IsValidDirection(axisDir))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "axisDir", "Invalid direction");
}

// Control points carry their coordinates multiplied by the weight, and this divides it out again.
// The weight must not be zero.
CPoint3f Cartesian(const CCtrlPoint& c)
{
    return CPoint3f(static_cast<float>(c.x / c.w), static_cast<float>(c.y / c.w), static_cast<float>(c.z / c.w));
}

// Inverse of Cartesian up to float rounding: the point (2, 0, 0) with weight 0.5 is stored as (1,
// 0, 0, 0.5).
CCtrlPoint Weighted(const CPoint3f& p, double w) { return CCtrlPoint(w * p.x, w * p.y, w * p.z, w); }

CPoint3f CrossOf(const CPoint3f& a, const CPoint3f& b)
{
    CPoint3f c;
    c.Cross(a, b);
    return c;
}

// A unit vector perpendicular to the unit axis n: from the basis vector of n's smallest signed
// component (the first such).
CPoint3f Perpendicular(const CPoint3f& n)
{
    const float comp[3] = {n.x, n.y, n.z};
    float least = 1.0f;
    int axis = 0;
    for (int k = 0; k < 3; ++k)
        if (comp[k] < least) {
            least = comp[k];
            axis = k;
        }
    const CPoint3f e(axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f);
    // The first product is perpendicular to both n and e; the second turns it back into the plane
    // of n and e while staying perpendicular to n. For n = (0, 0, 1) e is (1, 0, 0), A is (0, 1,
    // 0) and the result is (1, 0, 0).
    const CPoint3f A = CrossOf(n, e).GetNormalised();
    return CrossOf(A, n).GetNormalised();
}

// A full turn of the straight profile from the far end of the axis (off it by the radius, or on
// it for an apex) to the radius at the near end, about the axis through the near end.
void RevolvedSegment(CNURBS_Surface_Create& create, CPoint3f nearEnd, CPoint3f farEnd, float radius, bool apex)
{
    // The axis points from the near end to the far end. Near end (0, 0, 0), far end (0, 0, 5) and
    // radius 2 give n = (0, 0, 1) and B = (1, 0, 0), so the profile runs from (2, 0, 5) to (2, 0,
    // 0), or from (0, 0, 5) for an apex.
    const CPoint3f n = (farEnd - nearEnd).GetNormalised();
    const CPoint3f B = Perpendicular(n);
    Working<CNURBS_Curve> profile;
    profile->Create.FromTwoPoints(apex ? farEnd : farEnd + B * radius, nearEnd + B * radius, 3, 2);
    create.Revolved(*profile, nearEnd, n, 360.0f);
}

} // namespace

// Each profile control point is turned about the axis on its own and yields one row of circular
// arcs in V, while U keeps the knots of the profile. The arcs are quadratic and rational, which
// makes the circles exact and not approximated.
void CNURBS_Surface_Create::Revolved(const CNURBS_Curve& profile, CPoint3f axisPt, CPoint3f axisDir,
                                     float revolution_angle)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Revolved"))
    CheckProfile(profile, vuz_frame_name_);
    CheckDirection(axisDir, vuz_frame_name_);
    // Checked before the reset, so a refused angle leaves the surface as it was.
    if (!(revolution_angle >= 0.0f && revolution_angle <= 360.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "revolution_angle", "Parameter out of range");
    m_surface.Reset();

    // An arc covers at most 90 degrees, which keeps its end tangents well away from parallel and
    // its middle weight at cos 45 degrees or more. An angle of 200 degrees takes three arcs of
    // about 66.7 degrees.
    const int arcs = revolution_angle <= 90.0f
                         ? 1
                         : (revolution_angle <= 180.0f ? 2 : (revolution_angle <= 270.0f ? 3 : 4));
    const float dtheta = revolution_angle / static_cast<float>(arcs);
    const double step = dtheta * DegToRad;
    // The middle control point of a quadratic circular arc has the cosine of half its angle as
    // weight: about 0.7071 for 90 degrees.
    const double wm = std::cos(step / 2.0);
    const int n = profile.GetNumCtrl();
    // Neighbouring arcs share their end point, so arcs need 2 * arcs + 1 rows; a full turn has
    // nine.
    m_surface.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(2 * arcs + 1),
                         static_cast<unsigned>(profile.GetOrder()), 3u);
    for (int j = 0; j < n; ++j) {
        const CCtrlPoint& cp = profile.get_CtrlPts(j);
        const double w = cp.w;
        const CPoint3f P = Cartesian(cp);
        // O is the foot of P on the axis. X points outwards from it and Y along the direction of
        // motion, so O, X, Y and r describe the circle that this point travels.
        CPoint3f O;
        const double r = CDistance::PointToLine(P, axisPt, axisDir, &O);
        const CPoint3f X = (P - O).GetNormalised();
        const CPoint3f Y = CrossOf(axisDir, X).GetNormalised();
        m_surface.set_CtrlPts(j, 0, Weighted(P, w));
        CPoint3f P0 = P, T0 = Y;
        double a = 0.0;
        // P0 and T0 are the start point and tangent of the current arc and take over the end
        // values after each pass. Even rows hold points on the circle, odd rows the middle points
        // between them.
        for (int i = 1; i <= arcs; ++i) {
            a += step;
            const float ca = static_cast<float>(std::cos(a)), sa = static_cast<float>(std::sin(a));
            const CPoint3f P2 = O + X * static_cast<float>(r * ca) + Y * static_cast<float>(r * sa);
            const CPoint3f T2 = Y * ca - X * sa;
            m_surface.set_CtrlPts(j, 2 * i, Weighted(P2, w));
            CPoint3f P1 = P0;
            // A point on the axis has no radius and so no tangent direction. When both tangents
            // have zero length there is nothing to intersect, and the middle point stays at P0.
            if (T0.Mag() != 0.0f || T2.Mag() != 0.0f) {
                CPoint3f c0 = P0, c2 = P2;
                // The middle point is where the two end tangents meet. In float the lines may just
                // miss each other, so the mean of their closest points is used. For a unit quarter
                // arc from (1, 0) to (0, 1) that is (1, 1).
                CDistance::LineToLine(P0, T0, P2, T2, &c0, &c2);
                P1 = (c0 + c2) * 0.5f;
            }
            m_surface.set_CtrlPts(j, 2 * i - 1, Weighted(P1, wm * w));
            P0 = P2;
            T0 = T2;
        }
    }
    CopyKnots(m_surface.GetKnotVectorU(), profile.GetKnotVector());
    // Each inner arc boundary is a double knot, which lets two quadratic arcs meet there on the
    // circle. Four arcs give 0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1: twelve knots for
    // nine rows of order three.
    std::vector<double> V = {0.0, 0.0, 0.0};
    for (int i = 1; i < arcs; ++i) {
        const double knot = static_cast<float>(static_cast<double>(i) / arcs);
        V.push_back(knot);
        V.push_back(knot);
    }
    V.insert(V.end(), {1.0, 1.0, 1.0});
    WriteKnots(m_surface.GetKnotVectorV(), V);
    // Only an angle of exactly 360 counts as closed in V. The surface is marked rational whatever
    // the profile is, because of the middle weights.
    SetFlags(m_surface, profile.IsClosed(), revolution_angle == 360.0f, false, profile.IsPeriodic(), false);
    VUZ_FRAME_END
}

// Approximates the full turn by ten rotated copies of the profile used as control rows, without
// the middle weights of a rational arc. The V degree is that of the profile, and the weights of
// the profile are carried over to each row.
void CNURBS_Surface_Create::RevolvedNonRational(const CNURBS_Curve& profile, CPoint3f axisPt, CPoint3f axisDir)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("RevolvedNonRational"))
    CheckProfile(profile, vuz_frame_name_);
    CheckDirection(axisDir, vuz_frame_name_);
    const int p = profile.GetDegree();
    // Order p + 1 on 10 control points in V.
    if (p >= 10)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "profile", "Profile degree must be below 10");
    const int n = profile.GetNumCtrl(), rows = 10;
    m_surface.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(rows), static_cast<unsigned>(p + 1),
                         static_cast<unsigned>(p + 1));
    SetFlags(m_surface, profile.IsClosed(), false, profile.IsNonRational(), profile.IsPeriodic(), false);
    CopyKnots(m_surface.GetKnotVectorU(), profile.GetKnotVector());
    WriteKnots(m_surface.GetKnotVectorV(), ClampedUniform(rows, p));
    // The Greville values are derived from the V knots, so they can be asked for only after those
    // have been written.
    const CZPK_Array<float>& g = m_surface.Cache.GetGrevPtsV();
    const float dtheta = static_cast<float>(360.0 / 7.0 * DegToRad);
    const double q = static_cast<double>(g[1]) / g[2];
    const double d = dtheta;
    // Inner rows are one seventh of a turn apart, and the second and the last but one are pulled
    // towards the ends by the ratio of the first two Greville values. With q = 1/3 they lie at
    // about 17.1 and 342.9 degrees.
    const double angles[rows] = {0.0, q * d, d, 2.0 * d, 3.0 * d, 4.0 * d, 5.0 * d, 6.0 * d, 7.0 * d - q * d, 7.0 * d};
    for (int i = 0; i < n; ++i)
        m_surface.set_CtrlPts(i, 0, profile.get_CtrlPts(i));
    for (int v = 1; v < rows; ++v) {
        // Each row starts from a fresh copy of the profile and is turned by its full angle, so
        // rounding does not build up from row to row. The points are read back from section 0 in
        // the order they were added.
        Working<CPointSet> pts;
        for (int i = 0; i < n; ++i) {
            const CCtrlPoint& c = profile.get_CtrlPts(i);
            pts->Modify.AddPoint(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z), false);
        }
        pts->Modify.RotateAbout(axisDir, angles[v], axisPt);
        const CPointSet_Section& row = pts->GetSection(0);
        for (int i = 0; i < n; ++i) {
            const CPoint3f& r = row.get_Pts(i);
            m_surface.set_CtrlPts(i, v, CCtrlPoint(r.x, r.y, r.z, profile.get_CtrlPts(i).w));
        }
    }
    VUZ_FRAME_END
}

// Sweeps the profile along end - start. V has as many rows as its order, hence a single span
// without interior knots.
void CNURBS_Surface_Create::Extruded(const CNURBS_Curve& profile, CPoint3f start, CPoint3f end, int order_v)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Extruded"))
    CheckProfile(profile, vuz_frame_name_);
    if (start == end)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Extrusion start and end points identical");
    if (order_v < 1 || order_v > 50)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "order_v", "Parameter out of range");
    const int n = profile.GetNumCtrl();
    m_surface.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(order_v),
                         static_cast<unsigned>(profile.GetOrder()), static_cast<unsigned>(order_v));
    SetFlags(m_surface, profile.IsClosed(), false, profile.IsNonRational(), profile.IsPeriodic(), false);
    CopyKnots(m_surface.GetKnotVectorU(), profile.GetKnotVector());
    WriteKnots(m_surface.GetKnotVectorV(), ClampedUniform(order_v, order_v - 1));
    const CPoint3f E = end - start;
    const int last = order_v - 1;
    for (int i = 0; i < n; ++i) {
        const CCtrlPoint& c = profile.get_CtrlPts(i);
        m_surface.set_CtrlPts(i, 0, c);
        // The shift is applied to the Cartesian point and the weight put back afterwards; added to
        // the weighted coordinates, it would be scaled down or up by the weight.
        m_surface.set_CtrlPts(i, last, Weighted(Cartesian(c) + E, c.w));
    }
    if (order_v > 2) {
        const CZPK_Array<float>& g = m_surface.Cache.GetGrevPtsV();
        // Rows between the ends are spaced at the Greville values, which keeps the V parameter
        // proportional to the distance travelled. Order 4 gives rows at 1/3 and 2/3 of the way.
        for (int v = 1; v < last; ++v)
            for (int i = 0; i < n; ++i) {
                // The weight is the same in each row of a column, so the straight line in V stays
                // a plain polynomial one.
                const double w = profile.get_CtrlPts(i).w;
                const CPoint3f A = Cartesian(m_surface.get_CtrlPts(i, 0));
                const CPoint3f B = Cartesian(m_surface.get_CtrlPts(i, last));
                m_surface.set_CtrlPts(i, v, Weighted(A + (B - A) * g[v], w));
            }
    }
    VUZ_FRAME_END
}

void CNURBS_Surface_Create::Sphere(CPoint3f centre, float radius)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Sphere"))
    Working<CNURBS_Curve> profile;
    const CPoint3f axis(0.0f, 0.0f, 1.0f);
    // The profile covers 180 degrees because the full turn supplies the rest; a whole circle would
    // cover the sphere twice.
    profile->Create.CircularArc(centre, axis, CPoint3f(1.0f, 0.0f, 0.0f), radius, 0.0f, 180.0f);
    Revolved(*profile, centre, axis, 360.0f);
    VUZ_FRAME_END
}

// The axis is normalised first because Perpendicular expects a unit vector. With a = 3 and b = 2
// the profile circle has its centre 3 away from centre and a radius of 1.
void CNURBS_Surface_Create::Torus(CPoint3f centre, CPoint3f axisDir, float a, float b)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Torus"))
    const CPoint3f n = axisDir.GetNormalised();
    const CPoint3f B = Perpendicular(n);
    Working<CNURBS_Curve> profile;
    profile->Create.CircularArc(centre + B * a, n, B, a - b, 0.0f, 360.0f);
    Revolved(*profile, centre, n, 360.0f);
    VUZ_FRAME_END
}

// The bottom is the near end, so the axis runs upwards from it and the profile is a line parallel
// to the axis, traversed from top to bottom.
void CNURBS_Surface_Create::Cylinder(CPoint3f bottom, CPoint3f top, float radius)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Cylinder"))
    RevolvedSegment(*this, bottom, top, radius, false);
    VUZ_FRAME_END
}

// Differs from the cylinder only in where the profile begins: at the tip on the axis, so the first
// U row collapses into one point.
void CNURBS_Surface_Create::Cone(CPoint3f base, CPoint3f tip, float radius)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_CREATE("Cone"))
    RevolvedSegment(*this, base, tip, radius, true);
    VUZ_FRAME_END
}

} // namespace VUZ
