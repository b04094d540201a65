// Curve modification of the whole curve: reparameterisation, reversal, smoothing, rebuilding and
// extrapolation at either end.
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

// Maps the knots linearly onto [start, end] and leaves the control points alone, which keeps the
// shape. Knots 3 and 5 on [2, 6] become 0.25 and 0.75 on [0, 1].
void CNURBS_Curve_Modify::Reparameterise(double start, double end)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Reparameterise"))
    m_curve.Validate();
    if (!(end > start))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Invalid parameteric values for reparametrisation");
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "",
                    "The curve is not clamped, this method works with clamped curves only");
    const float scale = static_cast<float>((end - start) / m_curve.GetRangeU());
    const int p = m_curve.GetDegree(), n = m_curve.GetNumCtrl(), m = m_curve.GetNumKnots();
    // Copied before the loop, which overwrites the knot it comes from.
    const double u0 = m_curve.get_Knots(p);
    CNURBS_KnotVector& U = m_curve.GetKnotVector();
    for (int i = 0; i < m; ++i) {
        float k;
        // The first p + 1 knots and those from n on are set to the limits directly, so that
        // rounding cannot split the clamped ends.
        if (i <= p)
            k = static_cast<float>(start);
        else if (i < n)
            k = static_cast<float>((U[i] - u0) * scale + start);
        else
            k = static_cast<float>(end);
        // The stored knot is a float value. A later exact lookup of 0.2 has to use the float
        // rounding of 0.2.
        U[i] = k;
    }
    // The knots were written in place and not through Write, so the cache has to be told here.
    m_curve.Cache.OnModify();
    VUZ_FRAME_END
}

// Keeps the start value and appends the knot spans in opposite order, while the control points are
// reversed together with their weights. Knots 0.2 and 0.7 on [0, 1] become 0.3 and 0.8, up to
// float rounding.
void CNURBS_Curve_Modify::Reverse()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Reverse"))
    m_curve.Validate();
    sCurveData d = Read(m_curve);
    const int m = d.m();
    std::vector<float> K(static_cast<std::size_t>(m));
    K[0] = static_cast<float>(d.U[0]);
    for (int i = 1; i < m; ++i)
        K[i] = static_cast<float>(K[i - 1] + (d.U[m - i] - d.U[m - i - 1]));
    for (int i = 0; i < m; ++i)
        d.U[i] = K[i];
    std::reverse(d.P.begin(), d.P.end());
    Write(m_curve, d);
    VUZ_FRAME_END
}

// Replaces each inner point by the mean of itself and its two neighbours, once for each pass. The
// end points and the weights stay, and with fewer than three points or no iterations nothing
// moves.
void CNURBS_Curve_Modify::Smooth(int iterations)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Smooth"))
    m_curve.Validate();
    const int n = m_curve.GetNumCtrl();
    std::vector<CPoint3f> copy(static_cast<std::size_t>(n));
    for (int pass = 0; pass < iterations; ++pass) {
        // The pass reads from this copy, so a point is averaged with its neighbours' old positions
        // and not with ones already smoothed.
        for (int i = 0; i < n; ++i) {
            const CCtrlPoint& q = m_curve.get_CtrlPts(i);
            copy[i] = CPoint3f(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z));
        }
        for (int i = 1; i <= n - 2; ++i) {
            const CPoint3f s = copy[i - 1] + copy[i] + copy[i + 1];
            CCtrlPoint& q = m_curve.get_CtrlPts(i);
            q.RawSetX(static_cast<float>(s.x / 3.0));
            q.RawSetY(static_cast<float>(s.y / 3.0));
            q.RawSetZ(static_cast<float>(s.z / 3.0));
        }
        m_curve.Cache.OnModify();
    }
    VUZ_FRAME_END
}

namespace {

// The interior knot of the curve whose float rounding is v (the first one), else v itself.
double KnotOfFloat(const CNURBS_Curve& c, float v)
{
    // Needed because RemoveKnot compares exactly: a knot stored as the double 0.7 is not equal to
    // 0.7f. The clamped end knots are not searched.
    const int p = c.GetDegree();
    for (int i = p + 1; i < c.GetNumCtrl(); ++i)
        if (static_cast<float>(c.get_Knots(i)) == v)
            return c.get_Knots(i);
    return v;
}

} // namespace

// Replaces the interior knots by N - 1 evenly spaced ones, so the curve ends with N + p control
// points. N = 1 leaves no interior knot.
void CNURBS_Curve_Modify::Rebuild(int N)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Rebuild"))
    if (N < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Insufficient number of knot spans specified.");
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_CURVE_PARAMETER, vuz_frame_name_, "",
                    "The curve is not clamped, this method expects a clamped curve.");
    const int p = m_curve.GetDegree();
    const float h = static_cast<float>(m_curve.GetRangeU() / N);
    std::vector<float> old(static_cast<std::size_t>(m_curve.GetNumKnots()));
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<float>(m_curve.get_Knots(static_cast<int>(i)));
    const float start = static_cast<float>(m_curve.GetStartU());
    std::vector<float> K;
    // The grid is calculated in float, so the resulting knots equal start + j * h in float
    // arithmetic and not the exact fractions.
    for (int j = 1; j <= N - 1; ++j)
        K.push_back(start + static_cast<float>(j) * h);

    // Rebuilt apart and committed whole on success.
    CNURBS_Curve work(nullptr);
    work.Copy(m_curve);
    // Gives RebuildOntoGrid the knot operations it needs, all bound to the working copy; m_curve
    // is not touched until the final Copy.
    struct Ops {
        CNURBS_Curve& w;
        int Multiplicity(double u) const { return w.Analyse.ComputeKnotMultiplicity(u); }
        void Insert(double u) const { w.Modify.InsertKnot(u, 1); }
        void Remove(double u) const { w.Modify.RemoveKnot(u); }
        // The old knots off the new grid, each found by its float rounding.
        double Current(float old) const { return KnotOfFloat(w, old); }
    } ops{work};
    knot_removal::RebuildOntoGrid(K, old, p, ops);
    m_curve.Copy(work);
    VUZ_FRAME_END
}

namespace {

// The straight extension of the curve at one end, spaced like the curve's average span.
void Extrapolate(CNURBS_Curve& curve, double d, bool atEnd, const char* func)
{
    if (!(d >= 1e-6f && d <= 1e9f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, func, "distance", "Parameter out of range");
    const double u0 = curve.GetStartU(), u1 = curve.GetEndU();
    const double at = atEnd ? u1 : u0;
    const CPoint3f T = curve.Analyse.ComputeTangent(at).GetNormalised();
    const CPoint3f P = curve.Analyse.ComputePoint(at);
    const CPoint3d Pd(P.x, P.y, P.z), Td(T.x, T.y, T.z);
    // At the start the piece extends against the tangent. It is still created from Q to P, so that
    // it runs in the same direction as the curve it is joined to.
    const CPoint3d Qd = atEnd ? Pd + Td * d : Pd - Td * d;
    const CPoint3f Q(static_cast<float>(Qd.x), static_cast<float>(Qd.y), static_cast<float>(Qd.z));
    CNURBS_Curve E(nullptr);
    if (atEnd)
        E.Create.FromTwoPoints(P, Q, 4, 3);
    else
        E.Create.FromTwoPoints(Q, P, 4, 3);
    const double L = curve.Analyse.ComputeDistanceAlongCurve(0.001f, u0, u1);
    // The parameter length is chosen so that the piece has the curve's average speed: for a range
    // of 1, a length of 10 and a distance of 2 it is 0.2.
    const double e = (u1 - u0) * d / L;
    E.Modify.Reparameterise(E.GetStartU(), E.GetStartU() + e);
    const double step = (u1 - u0) / curve.GetNumKnotSpans();
    const double es = E.GetStartU(), ee = E.GetEndU();
    if (atEnd) {
        // Knots are placed at the average span width, counted from the junction in both branches.
        // The strict comparison keeps them off the far end. A piece of 0.6 with a step of 0.25
        // gets two of them.
        for (int j = 1; es + j * step < ee; ++j)
            E.Modify.InsertKnot(es + j * step, 1);
    } else {
        for (int j = 1; ee - j * step > es; ++j)
            E.Modify.InsertKnot(ee - j * step, 1);
    }
    CNURBS_Curve C(nullptr), work(nullptr);
    C.Copy(curve);
    // The join takes the earlier piece first, so the extension comes second at the end and first
    // at the start.
    if (atEnd)
        work.Merge.Basic(C, E, true);
    else
        work.Merge.Basic(E, C, true);
    // The junction was stored as float by the join.
    work.Modify.RemoveKnot(KnotOfFloat(work, static_cast<float>(atEnd ? u1 : ee)));
    curve.Copy(work);
}

} // namespace

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Curve_Modify::ExtrapolateEnd(double distance)
{
    // The frame hands its name to the lambda, and a distance out of range is then reported under
    // the public method's name.
    InFrame<"VUZ::CNURBS_Curve_Modify::ExtrapolateEnd">(
        kSite, [&](const char* name) { Extrapolate(m_curve, distance, true, name); });
}

void CNURBS_Curve_Modify::ExtrapolateStart(double distance)
{
    InFrame<"VUZ::CNURBS_Curve_Modify::ExtrapolateStart">(
        kSite, [&](const char* name) { Extrapolate(m_curve, distance, false, name); });
}

} // namespace VUZ
