#include "VUZ/Entities/PointSet/Modify/PointSet_Modify_InFillSpiral.h"

#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/PointSet/ParametricSection.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"

#include <cmath>
#include <iterator>
#include <list>
#include <vector>

namespace VUZ {

namespace {

constexpr float kFar = 1000000000.0f;

inline float SqDist(const CPoint3f& a, const CPoint3f& b) { return static_cast<float>(DistanceSquared(a, b)); }

// Appends the in-fill points between a and b (none when they lie within the tolerance).
void AppendInFill(std::vector<CPoint3f>& out, CPoint3f a, CPoint3f b, float tolerance, CPointSet_Section& scratch)
{
    scratch.CheckSpace(0, PTS_DATA_PTS);
    CalcInFillPoints(a, b, tolerance, &scratch);
    for (int i = 0; i < scratch.GetNumPts(); ++i)
        out.push_back(scratch.get_Pts(i));
}

// Appends a section of the points to the point set.
void AppendSection(CPointSet& ps, const std::vector<CPoint3f>& pts)
{
    CPointSet_Section section(static_cast<int>(pts.size()), PTS_DATA_PTS, nullptr, nullptr);
    for (size_t i = 0; i < pts.size(); ++i)
        section.set_Pts(static_cast<int>(i), pts[i]);
    ps.Modify.AddSection(section, nullptr);
}

void CheckPointSet(const CPointSet* pPts, const char* func)
{
    if (!pPts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pPts", "Null Pointer");
    if (!IsPointSetObject(pPts))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, "pPts", "Invalid Pointer");
}

void CheckRange(float value, const char* func, const char* name)
{
    if (!(value >= 0.000001f && value <= kFar))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, name, "Parameter out of range");
}

// A point of the scan chain with its neighbours along the chain and its partners on the turns
// before and after.
class CPointLinked {
public:
    // Moves the next-turn link along the chain to a locally closest point: back while a
    // predecessor is strictly closer, then forwards while a successor is.
    void MoveNextTurnToClosest(bool smoothed)
    {
        float d = Dist(m_pNextTurn, smoothed);
        while (m_pNextTurn->m_pPrev) {
            const float e = Dist(m_pNextTurn->m_pPrev, smoothed);
            if (!(e < d))
                break;
            m_pNextTurn = m_pNextTurn->m_pPrev;
            d = e;
        }
        while (m_pNextTurn->m_pNext) {
            const float e = Dist(m_pNextTurn->m_pNext, smoothed);
            if (!(e < d))
                break;
            m_pNextTurn = m_pNextTurn->m_pNext;
            d = e;
        }
    }

    // Moves the previous-turn link to the first chain point, met going forwards, on the
    // non-negative side of this point's radial plane.
    void FindPrevTurn(CPoint3f normal)
    {
        while (m_pPrevTurn->m_pPrev) {
            m_pPrevTurn = m_pPrevTurn->m_pPrev;
            if (!(CIntersect::LineParameterOfPoint(m_pPrevTurn->m_point, m_point, normal) > 0.0))
                break;
        }
        while (m_pPrevTurn->m_pNext) {
            m_pPrevTurn = m_pPrevTurn->m_pNext;
            if (!(CIntersect::LineParameterOfPoint(m_pPrevTurn->m_point, m_point, normal) < 0.0))
                break;
        }
    }

    CPoint3f m_point;
    CPoint3f m_smooth_point;
    CPointLinked* m_pPrev = nullptr;
    CPointLinked* m_pNext = nullptr;
    CPointLinked* m_pPrevTurn = nullptr;
    CPointLinked* m_pNextTurn = nullptr;

private:
    float Dist(const CPointLinked* other, bool smoothed) const
    {
        return smoothed ? SqDist(m_smooth_point, other->m_smooth_point) : SqDist(m_point, other->m_point);
    }
};

// One radial profile: its points in their current order.
class CXSection : public std::list<CPoint3f> {
public:
    // Reorders the profile into a chain of nearest later points from its lowest point; points
    // before the start and points jumped over are dropped. The chain ends at the list's last point,
    // or earlier when no later point lies within the squared distance 1e9. Returns 1 when two
    // consecutive chain points lie farther apart than max_gap (never when it is exactly 1e9).
    int OrderFromLowest(float max_gap)
    {
        if (empty())
            return 0;
        iterator start = begin();
        for (iterator it = begin(); it != end(); ++it)
            if (it->z < start->z)
                start = it;
        std::vector<CPoint3f> chain{*start};
        const iterator last = std::prev(end());
        for (iterator cur = start; cur != last;) {
            iterator best = end();
            float bestD = kFar;
            for (iterator it = std::next(cur); it != end(); ++it) {
                const float d = SqDist(*cur, *it);
                if (d < bestD) {
                    bestD = d;
                    best = it;
                }
            }
            if (best == end())
                break;
            chain.push_back(*best);
            cur = best;
        }
        assign(chain.begin(), chain.end());
        if (max_gap == kFar)
            return 0;
        for (size_t i = 1; i < chain.size(); ++i)
            if (PointDistance(chain[i - 1], chain[i]) > max_gap)
                return 1;
        return 0;
    }

    // A copy of the first point at the base level goes in front.
    void AddBasePoint(float base_z)
    {
        if (empty())
            return;
        CPoint3f base = front();
        base.z = base_z;
        push_front(base);
    }

    // Every gap wider than the tolerance receives its in-fill points.
    void InFill(float tolerance)
    {
        if (empty())
            return;
        const float limit = tolerance * tolerance;
        CPointSet_Section scratch;
        std::vector<CPoint3f> fill;
        for (iterator a = begin(), b = std::next(begin()); b != end(); a = b, ++b) {
            if (!(SqDist(*a, *b) > limit))
                continue;
            fill.clear();
            AppendInFill(fill, *a, *b, tolerance, scratch);
            insert(b, fill.begin(), fill.end());
        }
    }

    void AddToPointSet(CPointSet* pPts) const
    {
        if (!empty())
            AppendSection(*pPts, std::vector<CPoint3f>(begin(), end()));
    }
};

} // namespace

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPointLinked, "class VUZ::CPointLinked")

namespace VUZ {

namespace {

// The plane through p holding the axis direction: its normal.
CPoint3f RadialNormal(const CPoint3f& p, const CPoint3f& axis_point, const CPoint3f& axis_dir)
{
    CPoint3f radial = p - axis_point;
    radial.Normalise();
    CPoint3f n;
    n.Cross(radial, axis_dir);
    return n;
}

} // namespace

void CInFillSpiral::InFillSpiral(float tolerance, CPoint3f axis_point, CPoint3f axis_dir, CPointSet* pPts,
                                 bool fill_base)
{
    static constexpr const char* kFunc = "VUZ::CInFillSpiral::InFillSpiral";
    VUZ_FRAME_BEGIN(kFunc)
    CheckRange(tolerance, kFunc, "tolerance");
    CheckPointSet(pPts, kFunc);
    CDiagnostics clock;
    axis_dir.Normalise();

    // Densified into working copies first, so that a scan refused below stays as it was.
    const int numSec = pPts->GetNumSec();
    std::vector<std::vector<CPoint3f>> dense(static_cast<size_t>(numSec));
    CPointSet smooth(kFreeEntity);
    int total = 0;
    CPointList list;
    for (int s = 0; s < numSec; ++s) {
        const CPointSet_Section& section = pPts->GetSection(s);
        if (section.GetNumPts() < 1)
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, kFunc);
        for (int i = 0; i < section.GetNumPts(); ++i)
            list.PushBack(section.get_Pts(i));
        list.CheckMinDist(tolerance);
        list.ResetSpin();
        for (int i = 0; i < list.Count(); ++i)
            dense[s].push_back(list.Spin()->Point());
        list.Clear();
        AppendSection(smooth, dense[s]);
        total += static_cast<int>(dense[s].size());
    }
    smooth.Modify.SmoothScansAve(100);

    CZPK_Array<CPointLinked> chain(total);
    for (int s = 0, k = 0; s < numSec; ++s) {
        const CPointSet_Section& smoothed = smooth.GetSection(s);
        for (size_t i = 0; i < dense[s].size(); ++i, ++k) {
            CPointLinked& q = chain[k];
            q.m_point = dense[s][i];
            q.m_smooth_point = smoothed.get_Pts(static_cast<int>(i));
            q.m_pPrev = k > 0 ? &chain[k - 1] : nullptr;
            q.m_pNext = k + 1 < total ? &chain[k + 1] : nullptr;
        }
    }

    // The first point of the second turn: past the run on the positive side of the first point's
    // radial plane and the run on its negative side.
    CPointLinked& P0 = chain[0];
    const CPoint3f n0 = RadialNormal(P0.m_point, axis_point, axis_dir);
    CPointLinked* F = P0.m_pNext;
    while (F && CIntersect::LineParameterOfPoint(F->m_smooth_point, P0.m_smooth_point, n0) > 0.0)
        F = F->m_pNext;
    while (F && CIntersect::LineParameterOfPoint(F->m_smooth_point, P0.m_smooth_point, n0) < 0.0)
        F = F->m_pNext;
    if (!F) {
        Output.Warning("Spiral scan does not complete a turn");
        return;
    }
    P0.m_pNextTurn = F;
    F->m_pPrevTurn = &P0;
    P0.MoveNextTurnToClosest(true);

    for (CPointLinked* q = F->m_pNext; q; q = q->m_pNext) {
        q->m_pPrevTurn = q->m_pPrev->m_pPrevTurn;
        q->FindPrevTurn(RadialNormal(q->m_point, axis_point, axis_dir));
        q->m_pPrevTurn->m_pNextTurn = q;
    }
    // The points after the last point's previous-turn partner form the last turn: no turn follows
    // them, and a link taken over from a predecessor would join them to the chain's end across the scan.
    const CPointLinked* lastTurn = chain[total - 1].m_pPrevTurn ? chain[total - 1].m_pPrevTurn : &P0;
    bool onLastTurn = false;
    for (CPointLinked* q = P0.m_pNext; q; q = q->m_pNext) {
        if (!q->m_pNextTurn) {
            if (onLastTurn)
                continue;
            q->m_pNextTurn = q->m_pPrev->m_pNextTurn;
        }
        q->MoveNextTurnToClosest(true);
        onLastTurn = onLastTurn || q == lastTurn;
    }

    const float limit = tolerance * tolerance;
    std::vector<CPoint3f> out;
    CPointSet_Section scratch;
    for (CPointLinked* q = P0.m_pNext; q; q = q->m_pNext)
        if (q->m_pPrevTurn && SqDist(q->m_point, q->m_pPrevTurn->m_point) > limit)
            AppendInFill(out, q->m_point, q->m_pPrevTurn->m_point, tolerance, scratch);
    for (CPointLinked* q = P0.m_pNext; q; q = q->m_pNext)
        if (q->m_pNextTurn && SqDist(q->m_point, q->m_pNextTurn->m_point) > limit)
            AppendInFill(out, q->m_point, q->m_pNextTurn->m_point, tolerance, scratch);
    if (fill_base) {
        CPoint3f lowest(kFar, kFar, kFar);
        for (CPointLinked* q = P0.m_pNextTurn; q; q = q == &P0 ? nullptr : q->m_pPrev)
            if (q->m_point.z < lowest.z)
                lowest = q->m_point;
        for (CPointLinked* q = P0.m_pNextTurn; q; q = q == &P0 ? nullptr : q->m_pPrev) {
            if (!(q->m_point.z - lowest.z > tolerance))
                continue;
            const CPoint3f foot(q->m_point.x, q->m_point.y, lowest.z);
            AppendInFill(out, q->m_point, foot, tolerance, scratch);
            out.push_back(foot);
        }
    }

    for (int s = 0; s < numSec; ++s) {
        CPointSet_Section& section = pPts->GetSection(s);
        const int count = static_cast<int>(dense[s].size());
        if (count == section.GetNumPts())
            continue;
        section.CheckSpace(count, PTS_DATA_PTS);
        for (int i = 0; i < count; ++i)
            section.set_Pts(i, dense[s][i]);
    }
    if (!out.empty())
        AppendSection(*pPts, out);
    clock.ShowClock("Time taken for in-filling points = ");
    VUZ_FRAME_END
}

int32_t CInFillSpiral::CreateSectionsSpiral(float tolerance, float max_tol, CPointSet* pPts, bool fill_base)
{
    static constexpr const char* kFunc = "VUZ::CInFillSpiral::CreateSectionsSpiral";
    VUZ_FRAME_BEGIN(kFunc)
    CheckRange(tolerance, kFunc, "tolerance");
    CheckRange(max_tol, kFunc, "max_tol");
    CheckPointSet(pPts, kFunc);
    if (pPts->GetNumSec() != 1) {
        Output.Warning("This routine works with single section point sets only");
        return 1;
    }

    // Point j: the normal of the vertical half-plane j degrees counter-clockwise from +X.
    CPointSet normals(kFreeEntity);
    normals.Create.PitchCircleDiameter(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 1, 0), 1.0, 360, 2.0 * M_PI);
    const CPointSet_Section& dirs = *normals.GetHead();

    const CPointSet_Section& spiral = *pPts->GetHead();
    const int n = spiral.GetNumPts();
    const CPoint3f C = spiral.get_Pts(n - 1);
    float base_z = kFar;
    for (int i = 0; i + 1 < n; ++i)
        if (spiral.get_Pts(i).z < base_z)
            base_z = spiral.get_Pts(i).z;

    std::vector<CXSection> profiles(360);
    const CPoint3f X(1, 0, 0), Y(0, 1, 0);
    for (int i = 0; i + 1 < n; ++i) {
        const CPoint3f p = spiral.get_Pts(i), q = spiral.get_Pts(i + 1);
        CPoint3f u = p - C, v = q - C;
        u.z = 0;
        v.z = 0;
        u.Normalise();
        v.Normalise();
        const double a = CAngle::FromReference(u, X, Y) / (2.0 * M_PI);
        const double b = CAngle::FromReference(v, X, Y) / (2.0 * M_PI);
        double lo = a < b ? a : b, hi = a < b ? b : a;
        if (!std::isfinite(lo) || !std::isfinite(hi))
            continue;
        if (lo < 0.125 && hi > 0.875) {
            const double across = lo + 1.0;
            lo = hi;
            hi = across;
        }
        const int kLo = static_cast<int>(lo * 360.0), kHi = static_cast<int>(hi * 360.0);
        for (int j = kLo + 1; j <= kHi; ++j) {
            const int index = j >= 360 ? j - 360 : j;
            const CPoint3f& d = dirs.get_Pts(index);
            const float da = static_cast<float>(std::fabs(CIntersect::LineParameterOfPoint(p, C, d)));
            const float db = static_cast<float>(std::fabs(CIntersect::LineParameterOfPoint(q, C, d)));
            // Both ends on the half-plane's plane: the first stands for the crossing.
            const float sum = da + db;
            profiles[index].push_back(sum > 0.0f ? p * (db / sum) + q * (da / sum) : p);
        }
    }

    // A one-point spiral has no base level to drop to.
    const bool addBase = fill_base && base_z != kFar;
    int32_t result = 0;
    for (int s = 0; s < 360; ++s) {
        CXSection& profile = profiles[s];
        if (s % 16 == 0)
            profile.push_back(C);
        result += profile.OrderFromLowest(max_tol);
        if (addBase)
            profile.AddBasePoint(base_z);
        profile.InFill(tolerance);
        profile.AddToPointSet(pPts);
    }
    return result;
    VUZ_FRAME_END
}

} // namespace VUZ
