// Curve modification: the end conditions (clamping, unclamping, opening and closing).
#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify_Internal.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotRemoval.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

// Continues the knot spacing of one end beyond the other and recomputes the end control points so
// that the curve keeps its shape on the domain. For p = 3 and knots 0,0,0,0,1,2,3,3,3,3 the result
// is -3 to 6 in steps of 1, with the domain still 0 to 3. A curve already periodic is left as it
// is.
void CNURBS_Curve_Modify::Unclamp()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Unclamp"))
    m_curve.Validate();
    if (m_curve.IsPeriodic())
        return;
    sCurveData d = Read(m_curve);
    std::vector<double>& U = d.U;
    std::vector<DPt>& P = d.P;
    const int p = d.p();
    const int n = d.n() - 1;
    for (int i = 0; i <= p - 2; ++i) {
        // The new knot must be in place before the inner loop, whose last step (j = 0) divides by
        // a difference containing it.
        U.at(p - i - 1) = U.at(p - i) - (U.at(n - i + 1) - U.at(n - i));
        int k = p - 1;
        for (int j = i; j >= 0; --j) {
            const float alpha = static_cast<float>((U[p] - U[k]) / (U[p + j + 1] - U[k]));
            P.at(j) = (P.at(j) - P.at(j + 1) * alpha) / (1.0 - alpha);
            --k;
        }
    }
    // The outermost knot is set apart from the loop because no control point is recomputed for it;
    // the same holds for the last knot below.
    U.at(0) = U.at(1) - (U.at(n - p + 2) - U.at(n - p + 1));
    for (int i = 0; i <= p - 2; ++i) {
        U.at(n + i + 2) = U.at(n + i + 1) + (U.at(p + i + 1) - U.at(p + i));
        for (int j = i; j >= 0; --j) {
            const float alpha = static_cast<float>((U[n + 1] - U[n - j]) / (U[n - j + i + 2] - U[n - j]));
            P.at(n - j) = (P.at(n - j) - P.at(n - j - 1) * (1.0 - alpha)) / alpha;
        }
    }
    U.at(n + p + 1) = U.at(n + p) + (U.at(2 * p) - U.at(2 * p - 1));
    const int h = p / 2;
    bool closed = m_curve.IsClosed();
    // With fewer than 2p points the first p and the last p overlap and cannot repeat each other,
    // so the closed flag is given up.
    if (d.n() < 2 * p)
        closed = false;
    // Makes the last p points exact copies of the first p, removing rounding differences left by
    // the steps above. For p = 3 and n = 5: P4 = P1, P5 = P2 and P0 = P3.
    if (closed) {
        if (p % 2 == 1)
            P.at(n - h) = P.at(h);
        for (int i = 0; i < h; ++i) {
            P.at(n - i) = P.at(p - 1 - i);
            P.at(i) = P.at(n - p + 1 + i);
        }
    }
    Write(m_curve, d);
    m_curve.SetClosed(closed);
    m_curve.SetPeriodic(true);
    VUZ_FRAME_END
}

// The average is built as a separate object before either end is written, since a and b refer to
// the stored points. The closed flag is not touched; CloseSmooth sets it itself after calling
// this.
void CNURBS_Curve_Modify::Close()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Close"))
    m_curve.Validate();
    const int n = m_curve.GetUpperIndex();
    const CCtrlPoint& a = m_curve.get_CtrlPts(0);
    const CCtrlPoint& b = m_curve.get_CtrlPts(n);
    const CCtrlPoint mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5, (a.w + b.w) * 0.5);
    m_curve.set_CtrlPts(n, mid);
    m_curve.set_CtrlPts(0, mid);
    m_curve.Cache.OnModify();
    VUZ_FRAME_END
}

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Curve_Modify::Open()
{
    InFrame<"VUZ::CNURBS_Curve_Modify::Open">(kSite, [&] { m_curve.SetClosed(false); });
}

// Extracts the whole domain as a segment on a working curve and copies that back. The closed flag
// is read at the start and restored on the result, which CloseSmooth relies on.
void CNURBS_Curve_Modify::Clamp()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Clamp"))
    m_curve.Validate();
    if (!m_curve.IsPeriodic())
        return;
    const bool closed = m_curve.IsClosed();
    // The ends go in as floats, except one whose float falls outside the domain.
    const double start = m_curve.GetStartU(), end = m_curve.GetEndU();
    double u1 = static_cast<float>(start), u2 = static_cast<float>(end);
    // An end at 0.1 shows the case: its float is slightly above 0.1, hence outside the domain, and
    // the double is used instead.
    if (u1 < start)
        u1 = start;
    if (u2 > end)
        u2 = end;
    // Put back after the copy, so the curve keeps its own render type whatever work brings along.
    const ERenderType render = m_curve.GetRenderType();
    CNURBS_Curve work(nullptr);
    work.Copy(m_curve);
    work.Extract.CurveSegment(u1, u2, &work);
    work.SetPeriodic(false);
    if (closed) {
        // Repeats the first point exactly at the end, so that rounding in the extraction cannot
        // leave a gap in a closed curve.
        work.set_CtrlPts(work.GetNumCtrl() - 1, work.get_CtrlPts(0));
        work.SetClosed(true);
    }
    m_curve.Copy(work);
    m_curve.SetRenderType(render);
    VUZ_FRAME_END
}

namespace {

// The wrapped form of a periodic curve: its last p control points repeat its first p.
void Wrap(CNURBS_Curve& c)
{
    // For odd p the middle pair, n - h and h, is left to the caller: with p = 3 and n = 5 this
    // sets P5 = P2 and P0 = P3 but not P4 or P1.
    const int p = c.GetDegree(), n = c.GetUpperIndex(), h = p / 2;
    for (int i = 0; i < h; ++i) {
        c.set_CtrlPts(n - i, c.get_CtrlPts(p - 1 - i));
        c.set_CtrlPts(i, c.get_CtrlPts(n - p + 1 + i));
    }
}

// Tests the pairs that Wrap would copy, plus the middle pair for odd p, so a true result means
// that wrapping moves points by no more than about the tolerance.
bool IsWrapped(const CNURBS_Curve& c)
{
    const int p = c.GetDegree(), n = c.GetUpperIndex(), h = p / 2;
    const double tol = 1e-4f;
    for (int i = 0; i < h; ++i) {
        if (c.get_CtrlPts(n - i).Compare(c.get_CtrlPts(p - 1 - i), tol) != 0 ||
            c.get_CtrlPts(i).Compare(c.get_CtrlPts(n - p + 1 + i), tol) != 0)
            return false;
    }
    return p % 2 == 0 || c.get_CtrlPts(n - h).Compare(c.get_CtrlPts(h), tol) == 0;
}

} // namespace

// Works on an unclamped copy. If its ends already repeat, they are made exact and the flag is set;
// otherwise periodic knots and wrapped points are imposed, which changes the shape near the seam.
// A curve that came in clamped is clamped again before the final copy.
void CNURBS_Curve_Modify::CloseSmooth()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("CloseSmooth"))
    m_curve.Validate();
    if (m_curve.IsClosed()) {
        Output.ShowText("The curve is already closed.");
        return;
    }
    const bool wasPeriodic = m_curve.IsPeriodic();
    const int p = m_curve.GetDegree();
    CNURBS_Curve work(nullptr);
    work.Copy(m_curve);
    if (work.GetNumCtrl() < 2 * p) {
        Output.Warning("Not enough internal knots found to close the curve with C(p-1) continuity.");
        if (!wasPeriodic) {
            work.Modify.Close();
            work.SetClosed(true);
            m_curve.Copy(work);
        }
        return;
    }
    if (!wasPeriodic)
        work.Modify.Unclamp();
    const int n = work.GetUpperIndex(), h = p / 2;
    if (IsWrapped(work)) {
        Wrap(work);
        if (p % 2 == 1)
            work.set_CtrlPts(n - h, work.get_CtrlPts(h));
        work.SetClosed(true);
        if (!wasPeriodic)
            work.Modify.Clamp();
    } else {
        work.SetClosed(false);
        work.Modify.Clamp();
        // Periodic end knots over the clamped control polygon, then the ends wrapped onto it.
        CNURBS_KnotVector& U = work.GetKnotVector();
        const int m = work.GetNumKnots() - 1;
        // Given at least 2p control points, the knots read here lie within the domain and those
        // written lie outside it, so no step uses a value already replaced.
        for (int i = 0; i < p; ++i) {
            U[i] = U[p] - (U[m - p] - U[m - 2 * p + i]);
            U[m - i] = U[m - p] + (U[2 * p - i] - U[p]);
        }
        // Must come before Wrap, which overwrites both end points for p = 3 and above; the average
        // has to be taken from the clamped ends.
        if (p % 2 == 1) {
            const CCtrlPoint& a = work.get_CtrlPts(0);
            const CCtrlPoint& b = work.get_CtrlPts(n);
            const CCtrlPoint mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5, (a.w + b.w) * 0.5);
            work.set_CtrlPts(n - h, mid);
            work.set_CtrlPts(h, mid);
        }
        Wrap(work);
        // Both flags must be set before the last Clamp: it returns at once on a curve not marked
        // periodic, and it makes the ends meet only if the curve is marked closed.
        work.SetPeriodic(true);
        work.SetClosed(true);
        work.Cache.OnModify();
        if (!wasPeriodic)
            work.Modify.Clamp();
    }
    m_curve.Copy(work);
    VUZ_FRAME_END
}

} // namespace VUZ
