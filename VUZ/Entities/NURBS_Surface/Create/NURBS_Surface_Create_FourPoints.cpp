/*
 * Writes a flat bilinear patch into the surface as a clamped, non-rational net of n x n control
 * points. The planar-points entry fits a rectangle to a point cloud and passes its corners on, and
 * the array entry unpacks its four elements; both end in the overload taking four corners. There,
 * arguments are checked and corners reordered on copies first, and only then are space, flags,
 * knots and control points of the surface written.
 */
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cstdint>
#include <vector>

namespace VUZ {

namespace {

constexpr const char* kFourPoints = "VUZ::CNURBS_Surface_Create::FromFourPoints";

// With n > p >= 1 there are at least two control points each way, and the divisors p and n - p
// used later cannot be zero.
void CheckPatchArguments(int num_ctrl_uv, int degree)
{
    if (degree < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFourPoints, "degree", "Degree must be greater than zero");
    if (num_ctrl_uv <= degree)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFourPoints, "num_ctrl_uv",
                    "Number of control points must be greater than degree");
}

// A plane coordinate in millionths, truncated toward zero; one that does not fit 32 bits is
// refused before the surface is touched.
int32_t Millionths(double t)
{
    const double scaled = t * 1000000.0;
    // The limits are exclusive and one beyond the 32-bit range because the cast truncates:
    // -2147483648.5 still becomes -2147483648. Written as a negated test, it refuses NaN too. A
    // coordinate of 1.2345678 gives 1234567.
    if (!(scaled > -2147483649.0 && scaled < 2147483648.0))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFourPoints, "ptsOrdered", "Corners too far apart for ordering");
    return static_cast<int32_t>(scaled);
}

} // namespace

void CNURBS_Surface_Create::FromFourPoints(const CZPK_Array<CPoint3f>& pts, int num_ctrl_uv, int degree,
                                           bool ptsOrdered)
{
    VUZ_FRAME_BEGIN(kFourPoints)
    if (pts.Count() != 4)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFourPoints, "pts", "4 point required");
    CheckPatchArguments(num_ctrl_uv, degree);
    FromFourPoints(pts[0], pts[1], pts[2], pts[3], num_ctrl_uv, degree, ptsOrdered);
    VUZ_FRAME_END
}

void CNURBS_Surface_Create::FromPlanarPoints(const CPointSet& planarPts)
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Surface_Create::FromPlanarPoints";
    VUZ_FRAME_BEGIN(kFunc)
    if (planarPts.GetNumPts() < 3)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "planarPts", "At least 3 points required");
    if (planarPts.Debug.AllPointsCollinear())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "planarPts", "Points are collinear or coincident");
    CMatrix3 axes;
    planarPts.Analyse.ComputePrincipalAxes(&axes);
    const CPoint3f e[3] = {CPoint3f(axes.GetCol(0)), CPoint3f(axes.GetCol(1)), CPoint3f(axes.GetCol(2))};
    // The centre of mass is cached by the point set; reading it changes nothing of its points.
    const CPoint3f c = const_cast<CPointSet&>(planarPts).GetCenMass();
    // Zero is the centre of mass itself, which lies within the points' extent, so starting there
    // cannot widen the box.
    float lo[3] = {0.0f, 0.0f, 0.0f};
    float hi[3] = {0.0f, 0.0f, 0.0f};
    for (int s = 0; s < planarPts.GetNumSec(); ++s) {
        const CPointSet_Section& section = planarPts.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i) {
            const CPoint3f d = section.get_Pts(i) - c;
            for (int k = 0; k < 3; ++k) {
                const float t = static_cast<float>(static_cast<double>(d.x) * e[k].x +
                                                   static_cast<double>(d.y) * e[k].y +
                                                   static_cast<double>(d.z) * e[k].z);
                if (t < lo[k])
                    lo[k] = t;
                else if (t > hi[k])
                    hi[k] = t;
            }
        }
    }
    // 10 % beyond the extent, measured from the centre of mass.
    const CPoint3f A0 = c + e[0] * static_cast<float>(1.1 * lo[0]);
    // Both ends are scaled about the centre: an extent from -2 to 3 becomes -2.2 to 3.3, so the
    // width grows from 5 to 5.5.
    const CPoint3f A1 = c + e[0] * static_cast<float>(1.1 * hi[0]);
    const CPoint3f B0 = c + e[1] * static_cast<float>(1.1 * lo[1]);
    const CPoint3f B1 = c + e[1] * static_cast<float>(1.1 * hi[1]);
    auto corner = [&](const CPoint3f& A, const CPoint3f& B) { return c + (A - c) + (B - c); };
    // First and fourth corner are already opposite, so the reordering finds its first pair
    // crossing and keeps this order. U runs along the second principal axis, V along the first.
    FromFourPoints(corner(A1, B0), corner(A1, B1), corner(A0, B0), corner(A0, B1), 8, 3, false);
    VUZ_FRAME_END
}

void CNURBS_Surface_Create::FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int num_ctrl_uv,
                                           int degree, bool ptsOrdered)
{
    VUZ_FRAME_BEGIN(kFourPoints)
    CheckPatchArguments(num_ctrl_uv, degree);
    CPoint3f c[4] = {p0, p1, p2, p3};
    if (!ptsOrdered) {
        Working<CPointSet> work;
        for (int k = 0; k < 4; ++k)
            work->Modify.AddPoint(c[k], false);
        CMatrix3 axes;
        work->Analyse.ComputePrincipalAxes(&axes);
        const CPoint3f a(axes.GetCol(0)), b(axes.GetCol(1));
        const CPoint3f centre = work->GetCenMass();
        int32_t q[4][2];
        for (int k = 0; k < 4; ++k) {
            q[k][0] = Millionths(CIntersect::LineParameterOfPoint(c[k], centre, a));
            q[k][1] = Millionths(CIntersect::LineParameterOfPoint(c[k], centre, b));
        }
        // Opposite corners are joined by the diagonals, which cross. If 0-3 and 1-2 cross, the
        // order stands; if 0-1 and 2-3 cross, corner 1 moves to fourth place; otherwise corner 2
        // does. Corners walked round a square, (0,0), (1,0), (1,1), (0,1), take the last branch
        // and become (0,0), (1,0), (0,1), (1,1).
        if (SegmentsIntersect2D(q[0], q[3], q[1], q[2])) {
        } else if (SegmentsIntersect2D(q[0], q[1], q[2], q[3])) {
            SwapPoints3f(c[1], c[3]);
        } else {
            SwapPoints3f(c[2], c[3]);
        }
    }
    const int n = num_ctrl_uv;
    const int p = degree;
    // The refusals above come before this first change to the surface. The space must be set
    // before the knots are written through the raw array below.
    m_surface.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(n), static_cast<unsigned>(p + 1),
                         static_cast<unsigned>(p + 1));
    m_surface.SetClosedU(false);
    m_surface.SetClosedV(false);
    m_surface.SetNonRational(false);
    m_surface.SetPeriodicInU(false);
    m_surface.SetPeriodicInV(false);
    // For n = 5 and p = 3 the nine knots are 0,0,0,0,0.5,1,1,1,1; with n = p + 1 there are no
    // interior ones.
    std::vector<double> t(static_cast<std::size_t>(n + p + 1));
    for (int k = 0; k <= n + p; ++k)
        t[k] = k <= p ? 0.0 : (k >= n ? 1.0 : static_cast<double>(k - p) / (n - p));
    for (CNURBS_KnotVector* kv : {&m_surface.GetKnotVectorU(), &m_surface.GetKnotVectorV()}) {
        double* knots = kv->GetArray();
        for (int k = 0; k <= n + p; ++k)
            knots[k] = t[k];
    }
    // The mean of p successive knots per control point; the knots above give 0, 0.167, 0.5, 0.833
    // and 1.
    std::vector<double> g(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int k = i + 1; k <= i + p; ++k)
            s += t[k];
        g[i] = s / p;
    }
    // Control points at the Greville abscissae of the bilinear patch: exactly that patch.
    std::vector<CPoint3d> net(static_cast<std::size_t>(n * n));
    auto at = [&](int i, int j) -> CPoint3d& { return net[static_cast<std::size_t>(j * n + i)]; };
    at(0, 0) = CPoint3d(c[0]);
    at(n - 1, 0) = CPoint3d(c[1]);
    at(0, n - 1) = CPoint3d(c[2]);
    at(n - 1, n - 1) = CPoint3d(c[3]);
    // The two edge rows must be filled first, because the rows between are interpolated from them.
    // With n = 2 both loops are empty and the corners are the whole net.
    for (int i = 1; i < n - 1; ++i) {
        at(i, 0) = at(0, 0) + (at(n - 1, 0) - at(0, 0)) * g[i];
        at(i, n - 1) = at(0, n - 1) + (at(n - 1, n - 1) - at(0, n - 1)) * g[i];
    }
    for (int j = 1; j < n - 1; ++j)
        for (int i = 0; i < n; ++i)
            at(i, j) = at(i, 0) + (at(i, n - 1) - at(i, 0)) * g[j];
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const CPoint3d& q = at(i, j);
            m_surface.set_CtrlPts(i, j, CCtrlPoint(q.x, q.y, q.z, 1.0));
        }
    VUZ_FRAME_END
}

} // namespace VUZ
