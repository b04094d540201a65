// Projection of the control net onto a point cloud and the approximate offset along the normals.
// Both move control points only; degrees, knots and weights stay.
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <vector>

namespace VUZ {

namespace {

// g(i) = (t(i+1) + ... + t(i+p)) / p in double precision.
std::vector<double> GrevilleOfKnots(const CNURBS_KnotVector& k, int count)
{
    const int p = k.GetDegree();
    std::vector<double> g(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        double sum = 0.0;
        for (int t = i + 1; t <= i + p; ++t)
            sum += k[t];
        g[static_cast<std::size_t>(i)] = sum / p;
    }
    return g;
}

// How many control points at each end of a closed periodic direction are wrapped duplicates.
int Skip(bool wrapped, int order)
{
    if (!wrapped)
        return 0;
    if (order <= 2)
        return 1;
    return order % 2 == 0 ? order / 2 - 1 : (order - 1) / 2;
}

// The wrapped duplicate of index i outside the processed range [skip, last - skip], or -1.
int Partner(int i, int skip, int last, int order)
{
    int partner = -1;
    for (int k = skip - 1; k >= 0; --k) {
        if (order % 2 == 0) {
            if (i == 2 * skip - k)
                partner = last - k;
            else if (i == last - k - skip - 1)
                partner = skip - k - 1;
        } else {
            if (i == skip + k)
                partner = last - skip + k + 1;
            else if (i == last - k - skip)
                partner = skip - k - 1;
        }
    }
    return partner;
}

void AddOffset(CNURBS_Surface& s, int i, int j, const CPoint3f& o)
{
    CCtrlPoint& q = s.get_CtrlPts(i, j);
    q.set_x(q.x + o.x);
    q.set_y(q.y + o.y);
    q.set_z(q.z + o.z);
}

} // namespace

void CNURBS_Surface_Modify::ProjectToPointSet(const CPointSet& pointsToProjectTo)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ProjectToPointSet"))
    if (pointsToProjectTo.GetNumSec() > 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "pointsToProjectTo", "Multiple sections");
    if (pointsToProjectTo.GetNumPts() < 1 || !pointsToProjectTo.GetHead())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "pointsToProjectTo", "No points in pointset");
    CNURBS_Surface& s = m_surface;
    const std::vector<double> gu = GrevilleOfKnots(s.GetKnotVectorU(), s.GetNumCtrlU());
    const std::vector<double> gv = GrevilleOfKnots(s.GetKnotVectorV(), s.GetNumCtrlV());
    const CPointSet_Section& cloud = *pointsToProjectTo.GetHead();
    const CClosestPointVector search(cloud.get_Pts(), cloud.GetNumPts(), 0);
    auto snap = [&](int i, int j) {
        CCtrlPoint& q = s.get_CtrlPts(i, j);
        const CPoint3f at(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
        const CPoint3f& near = cloud.get_Pts(search.FindClosestQuick(at, nullptr));
        q.set_x(near.x);
        q.set_y(near.y);
        q.set_z(near.z);
    };
    for (int pass = 0; pass < 5; ++pass)
        surface_lines::WeightedPass(s, gu, gv, false, snap);
    VUZ_FRAME_END
}

void CNURBS_Surface_Modify::ApproximateOffset(float distance)
{
    VUZ_FRAME_BEGIN(VUZ_SURFACE_MODIFY_NAME("ApproximateOffset"))
    CNURBS_Surface& s = m_surface;
    s.Validate();
    // The cache's own tables: the domain ends written below stay there until the cache resets.
    CZPK_Array<float>& gu = const_cast<CZPK_Array<float>&>(s.Cache.GetGrevPtsU());
    CZPK_Array<float>& gv = const_cast<CZPK_Array<float>&>(s.Cache.GetGrevPtsV());
    const int n = s.GetUpperIndexU(), m = s.GetUpperIndexV(), pu = s.GetOrderU(), pv = s.GetOrderV();
    const bool wrapU = s.IsClosedU() && s.IsPeriodicInU(), wrapV = s.IsClosedV() && s.IsPeriodicInV();
    const int su = Skip(wrapU, pu), sv = Skip(wrapV, pv);
    if (wrapU && pu % 2 == 0) {
        gu[su] = static_cast<float>(s.GetStartU());
        gu[n - su] = static_cast<float>(s.GetEndU());
    }
    if (wrapV && pv % 2 == 0) {
        gv[sv] = static_cast<float>(s.GetStartV());
        gv[m - sv] = static_cast<float>(s.GetEndV());
    }
    const int cu = n - 2 * su + 1, cv = m - 2 * sv + 1;
    std::vector<CPoint3f> normals(static_cast<std::size_t>(cu > 0 ? cu : 0) * (cv > 0 ? cv : 0));
    for (int i = su; i <= n - su; ++i)
        for (int j = sv; j <= m - sv; ++j)
            s.Analyse.ComputePointAtUV(gu[i], gv[j], &normals.at(static_cast<std::size_t>(i - su) * cv + (j - sv)));
    // On an even-order seam the first and last processed points are one point, evaluated at the two
    // ends of the domain; one normal for both keeps them equal to the last bit.
    auto normal = [&](int i, int j) -> CPoint3f& {
        return normals.at(static_cast<std::size_t>(i - su) * cv + (j - sv));
    };
    if (wrapU && pu % 2 == 0 && n - su > su)
        for (int j = sv; j <= m - sv; ++j)
            normal(n - su, j) = normal(su, j);
    if (wrapV && pv % 2 == 0 && m - sv > sv)
        for (int i = su; i <= n - su; ++i)
            normal(i, m - sv) = normal(i, sv);
    for (int i = su; i <= n - su; ++i) {
        const int pi = Partner(i, su, n, pu);
        for (int j = sv; j <= m - sv; ++j) {
            const CPoint3f o = normal(i, j) * distance;
            AddOffset(s, i, j, o);
            const int pj = Partner(j, sv, m, pv);
            // Every wrapped duplicate moves with its point, so the seams stay closed.
            if (pi >= 0)
                AddOffset(s, pi, j, o);
            if (pj >= 0)
                AddOffset(s, i, pj, o);
            if (pi >= 0 && pj >= 0)
                AddOffset(s, pi, pj, o);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
