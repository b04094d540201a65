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

void CNURBS_Surface_Create::FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int num_ctrl_uv,
                                           int degree, bool ptsOrdered)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Create::FromFourPoints")
    if (degree < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Surface_Create::FromFourPoints", "degree",
                    "Degree must be greater than zero");
    if (num_ctrl_uv <= degree)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CNURBS_Surface_Create::FromFourPoints", "num_ctrl_uv",
                    "Number of control points must be greater than degree");
    CPoint3f c[4] = {p0, p1, p2, p3};
    if (!ptsOrdered) {
        CPointSet work(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
        for (int k = 0; k < 4; ++k)
            work.Modify.AddPoint(c[k], false);
        CMatrix3 axes;
        work.Analyse.ComputePrincipalAxes(&axes);
        const CPoint3f a(axes.GetCol(0)), b(axes.GetCol(1));
        const CPoint3f centre = work.GetCenMass();
        int32_t q[4][2];
        for (int k = 0; k < 4; ++k) {
            q[k][0] = static_cast<int32_t>(CIntersect::LineParameterOfPoint(c[k], centre, a) * 1000000.0);
            q[k][1] = static_cast<int32_t>(CIntersect::LineParameterOfPoint(c[k], centre, b) * 1000000.0);
        }
        if (SegmentsIntersect2D(q[0], q[3], q[1], q[2])) {
        } else if (SegmentsIntersect2D(q[0], q[1], q[2], q[3])) {
            SwapPoints3f(c[1], c[3]);
        } else {
            SwapPoints3f(c[2], c[3]);
        }
    }
    const int n = num_ctrl_uv;
    const int p = degree;
    m_surface.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(n), static_cast<unsigned>(p + 1),
                         static_cast<unsigned>(p + 1));
    m_surface.SetClosedU(false);
    m_surface.SetClosedV(false);
    m_surface.SetNonRational(false);
    m_surface.SetPeriodicInU(false);
    m_surface.SetPeriodicInV(false);
    std::vector<double> t(static_cast<std::size_t>(n + p + 1));
    for (int k = 0; k <= n + p; ++k)
        t[k] = k <= p ? 0.0 : (k >= n ? 1.0 : static_cast<double>(k - p) / (n - p));
    for (CNURBS_KnotVector* kv : {&m_surface.GetKnotVectorU(), &m_surface.GetKnotVectorV()}) {
        double* knots = kv->GetArray();
        for (int k = 0; k <= n + p; ++k)
            knots[k] = t[k];
    }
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
