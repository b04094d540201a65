// Creation of curves from points, nets, arcs and scans.
//
// Single precision is part of the result: the arc's weight and running angle, the scan parameters
// and the working knot vector are floats; everything stored is double.
#include "VUZ/Entities/NURBS_Curve/Create/NURBS_Curve_Create.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_PointFit.h"
#include "VUZ/Solvers/VUZ_Solvers.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <cmath>
#include <vector>

namespace VUZ {

namespace {

// Converts degrees to radians in CircularArc. It is a double, so an angle held in float is widened
// before the sine or cosine is taken.
const double kPi = 4.0 * std::atan(1.0);

// The name is joined to the prefix as adjacent string literals, so op must be a literal and not a
// variable.
#define VUZ_CREATE_NAME(op) "VUZ::CNURBS_Curve_Create::" op

// Takes the operation's name as an argument, so a refusal raised in a shared helper is still
// reported under the public operation that called it.
void ThrowInvalid(const char* function, const char* param, const char* message)
{
    VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, param, message);
}

// Degree 0 is refused here because later steps divide by the degree or size the order as degree +
// 1. The upper limit depends on the number of points and is checked by each caller.
void CheckDegree(const char* function, int degree)
{
    if (degree < 1)
        ThrowInvalid(function, "degree", "Degree must be greater than zero");
}

// Knots and control points were written without notices.
void Touch(CNURBS_Curve& c) { c.Cache.OnModify(); }

// For curves that are built open, with unit weights and clamped knots: flags left from the curve's
// former shape would otherwise survive the rebuild.
void ClearFlags(CNURBS_Curve& c)
{
    c.SetClosed(false);
    c.SetNonRational(false);
    c.SetPeriodic(false);
}

// p + 1 zeros, inner knots from inner(j), j = 1 ... n - p - 1, p + 1 ones.
template <class Inner>
void WriteClampedKnots(CNURBS_Curve& c, int n, int p, Inner inner)
{
    // The vector must already be sized for n control points of degree p, that is n + p + 1 knots.
    // With n = 5 and p = 2, indexes 0 to 2 get 0, indexes 5 to 7 get 1, and inner(1) and inner(2)
    // fill indexes 3 and 4.
    CNURBS_KnotVector& U = c.GetKnotVector();
    for (int i = 0; i <= p; ++i) {
        U[i] = 0.0;
        U[n + i] = 1.0;
    }
    // With n = p + 1 there are no inner knots, the loop does not run and the curve is a single
    // Bezier segment.
    for (int j = 1; j <= n - p - 1; ++j)
        U[p + j] = inner(j);
}

// Cumulative chord lengths of the scan (float chords, double sum); the total is returned.
double ChordLengths(const CPointSet_Section& scan, bool centripetal, std::vector<float>& d)
{
    // After the call d[k] holds the single chord from point k - 1 to point k, and d[0] is 0.
    // Callers add the chords up themselves and divide by the returned total.
    const int N = scan.GetNumPts();
    d.assign(static_cast<std::size_t>(N), 0.0f);
    double total = 0.0;
    for (int k = 1; k < N; ++k) {
        float dk = (scan.get_Pts(k) - scan.get_Pts(k - 1)).Mag();
        // The root damps long chords: lengths 1 and 4 count as 1 and 2, so a wide gap takes a
        // smaller share of the parameter range.
        if (centripetal)
            dk = std::sqrt(dk);
        d[static_cast<std::size_t>(k)] = dk;
        total += dk;
    }
    return total;
}

void CheckChordTotal(const char* function, double total)
{
    // Written as a negated comparison so that a NaN total is refused along with zero. The callers
    // divide by this total next.
    if (!(total > 0.0))
        ThrowInvalid(function, "scanPts", "Total chord length of scan is zero");
}

// The working knot vector of the universal and Greville parameters, inner knots j / divisor.
std::vector<float> WorkingKnots(int N, int p, int divisor)
{
    // Zero-filled, so the p + 1 leading knots are already in place. Ones go to indexes N to N + p
    // and the loop fills p + 1 to N - 1.
    std::vector<float> U(static_cast<std::size_t>(N + p + 1), 0.0f);
    for (int i = N; i <= N + p; ++i)
        U[static_cast<std::size_t>(i)] = 1.0f;
    for (int j = 1; j <= N - p - 1; ++j) {
        // The division is done in float because the parameters derived from these knots depend on
        // that rounding. For N = 9, p = 3 and divisor 6 the knots are 1/6 to 5/6.
        const float knot = static_cast<float>(j) / static_cast<float>(divisor);
        U[static_cast<std::size_t>(p + j)] = knot;
        Output.DebugOut("knot:%f", knot);
    }
    return U;
}

// Carries the arguments of one basis function through the solver's void pointer. It is filled by
// position, so the member order matters, and knots is borrowed: the vector behind it must outlive
// the solve.
struct sBlendingRecord {
    int i;
    int p;
    int m;
    float* knots;
};

} // namespace

// ---- points, nets and arcs ----

void CNURBS_Curve_Create::FromTwoPoints(CPoint3f start, CPoint3f end, int num_ctrl, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("FromTwoPoints"))
    CheckDegree(vuz_frame_name_, degree);
    if (num_ctrl < degree + 1)
        ThrowInvalid(vuz_frame_name_, "num_ctrl", "Num of ctrl points should be at least equal to the order of curve");
    // All arguments have been checked by now, so a refused call returns before the curve is
    // touched. The same order holds in the other operations.
    ClearFlags(m_curve);
    m_curve.CheckSpace(static_cast<unsigned>(num_ctrl), static_cast<unsigned>(degree + 1));
    // Drops whatever was cached for the former knots, so that the abscissae fetched next belong to
    // the present knot vector.
    Touch(m_curve);
    // Copied: the first control-point write drops the cache that holds them.
    const float* cached = m_curve.Analyse.GetGrevPts();
    const std::vector<float> g(cached, cached + num_ctrl);
    const CPoint3f d = end - start;
    for (int i = 0; i < num_ctrl; ++i) {
        // The end points are assigned rather than interpolated, so the curve starts and ends on
        // the given coordinates without rounding. num_ctrl is at least 2 here, because the degree
        // is at least 1.
        CPoint3f q = i == 0 ? start : end;
        if (i > 0 && i < num_ctrl - 1) {
            const float gi = g[i];
            // With control points at the Greville abscissae a B-spline reproduces a linear
            // function, which gives the uniform speed. For 4 points of degree 3 the abscissae are
            // 0, 1/3, 2/3 and 1.
            q = CPoint3f(start.x + gi * d.x, start.y + gi * d.y, start.z + gi * d.z);
        }
        m_curve.set_CtrlPts(i, CCtrlPoint(q.x, q.y, q.z, 1.0));
    }
    Touch(m_curve);
    VUZ_FRAME_END
}

// The count is checked before the degree, so an array of the wrong size is reported as pts even
// when the degree is wrong as well.
void CNURBS_Curve_Create::FromTwoPoints(const CZPK_Array<CPoint3f>& pts, int num_ctrl, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("FromTwoPoints"))
    if (pts.Count() != 2)
        ThrowInvalid(vuz_frame_name_, "pts", "2 points required");
    CheckDegree(vuz_frame_name_, degree);
    FromTwoPoints(pts[0], pts[1], num_ctrl, degree);
    VUZ_FRAME_END
}

// The checks run from the net to the degree to the combination of both, and this order decides
// which parameter a call with several errors reports. Nothing is reset until all of them have
// passed.
void CNURBS_Curve_Create::FromCtrlNet(const CPointSet& ctrlNet, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("FromCtrlNet"))
    if (ctrlNet.GetNumPts() == 0)
        ThrowInvalid(vuz_frame_name_, "ctrlNet", "No points in pointset");
    CheckDegree(vuz_frame_name_, degree);
    if (ctrlNet.GetNumSec() != 1)
        ThrowInvalid(vuz_frame_name_, "ctrlNetPts", "Pointset has mutliple sections");
    const CPointSet_Section& section = *ctrlNet.GetHead();
    const int N = section.GetNumPts();
    const int p = degree;
    if (N < p + 1)
        ThrowInvalid(vuz_frame_name_, "ctrlNetPts", "Number of points less than or equal to degree");
    m_curve.Reset();
    ClearFlags(m_curve);
    m_curve.CheckSpace(static_cast<unsigned>(N), static_cast<unsigned>(p + 1));
    // The inner knots split 0 to 1 into N - p equal spans: 5 points of degree 2 give 1/3 and 2/3.
    // The cast keeps the quotient from being an integer division.
    WriteClampedKnots(m_curve, N, p, [&](int j) { return static_cast<double>(j) / (N - p); });
    for (int i = 0; i < N; ++i) {
        const CPoint3f& q = section.get_Pts(i);
        m_curve.set_CtrlPts(i, CCtrlPoint(q.x, q.y, q.z, 1.0));
    }
    Touch(m_curve);
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::FromFourPoints(CPoint3f p0, CPoint3f p1, CPoint3f p2, CPoint3f p3, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("FromFourPoints"))
    CheckDegree(vuz_frame_name_, degree);
    // The four points go through a temporary one-section net, so FromCtrlNet supplies the knots
    // and the upper degree check. Degree 4 is refused there, under the parameter name ctrlNetPts.
    CPointSet net(kFreeEntity);
    for (const CPoint3f& q : {p0, p1, p2, p3})
        net.Modify.AddPoint(q, false);
    FromCtrlNet(net, degree);
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::FromFourPoints(const CZPK_Array<CPoint3f>& pts, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("FromFourPoints"))
    if (pts.Count() != 4)
        ThrowInvalid(vuz_frame_name_, "pts", "4 points required");
    CheckDegree(vuz_frame_name_, degree);
    FromFourPoints(pts[0], pts[1], pts[2], pts[3], degree);
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::CircularArc(CPoint3f centre, CPoint3f X, CPoint3f Y, float radius, float startAngle,
                                      float endAngle)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("CircularArc"))
    if (endAngle < startAngle)
        endAngle += 360.0f;
    // A sweep across zero has had one full turn added: 350 to 10 becomes 350 to 370, a sweep of
    // 20. Equal angles get no turn and are refused below as a zero sweep.
    const float theta = endAngle - startAngle;
    // Parallel end tangents leave the middle point undefined.
    if (!(theta > 0.0f) || theta > 360.0f)
        ThrowInvalid(vuz_frame_name_, "endAngle", "Invalid sweep angle");
    m_curve.Reset();
    // No segment spans more than 90 degrees, so the half angle stays at 45 or less and the middle
    // weight at about 0.707 or more. A sweep of 200 gives 3 segments of about 66.7 degrees.
    const int segments = theta <= 90.0f ? 1 : theta <= 180.0f ? 2 : theta <= 270.0f ? 3 : 4;
    const float delta = theta / static_cast<float>(segments);
    // The cosine of half the segment angle is the middle weight that makes a quadratic rational
    // segment an exact circular arc. All segments are equally long, so one weight serves them all.
    const float w1 = static_cast<float>(std::cos(delta / 2.0f * kPi / 180.0));
    // Neighbouring segments share their end point, which gives 2 * segments + 1 control points: 3,
    // 5, 7 or 9. The order is 3.
    m_curve.CheckSpace(static_cast<unsigned>(2 * segments + 1), 3u);

    auto pointAt = [&](float angle) {
        const double a = angle * kPi / 180.0;
        return centre + X * static_cast<float>(radius * std::cos(a)) + Y * static_cast<float>(radius * std::sin(a));
    };
    // The derivative of pointAt by angle without the radius. Only its direction matters, since it
    // is used to define a line.
    auto tangentAt = [&](float angle) {
        const double a = angle * kPi / 180.0;
        return Y * static_cast<float>(std::cos(a)) - X * static_cast<float>(std::sin(a));
    };
    float angle = startAngle;
    CPoint3f P0 = pointAt(angle), T0 = tangentAt(angle);
    m_curve.set_CtrlPts(0, CCtrlPoint(P0.x, P0.y, P0.z, 1.0));
    for (int i = 1; i <= segments; ++i) {
        // The angle is accumulated in float instead of being computed as startAngle + i * delta,
        // and the stored points depend on that rounding.
        angle += delta;
        const CPoint3f P2 = pointAt(angle), T2 = tangentAt(angle);
        m_curve.set_CtrlPts(2 * i, CCtrlPoint(P2.x, P2.y, P2.z, 1.0));
        CPoint3f a, b;
        // The middle control point lies where the tangents at both segment ends meet. LineToLine
        // yields one point for each line, and their midpoint evens out the rounding between them.
        CDistance::LineToLine(P0, T0, P2, T2, &a, &b);
        const CPoint3f P1 = (a + b) * 0.5f;
        const CPoint3f wP1 = P1 * w1;
        // Control points are stored in homogeneous form, so x, y and z are multiplied by the
        // weight before they are stored next to it.
        m_curve.set_CtrlPts(2 * i - 1, CCtrlPoint(wP1.x, wP1.y, wP1.z, w1));
        // The end of this segment becomes the start of the next one, so point and tangent are
        // carried over instead of being computed again.
        if (i < segments) {
            P0 = P2;
            T0 = T2;
        }
    }
    CNURBS_KnotVector& U = m_curve.GetKnotVector();
    const int n = 2 * segments + 1;
    for (int i = 0; i < 3; ++i) {
        U[i] = 0.0;
        U[n + i] = 1.0;
    }
    // Each joint is a double knot, which lets the quadratic pieces meet at a shared control point
    // that lies on the curve. With 4 segments, indexes 3 and 4 hold 0.25, 5 and 6 hold 0.5, and 7
    // and 8 hold 0.75.
    for (int s = 1; s < segments; ++s) {
        // The quotient passes through float before it is stored as double, so 1/3 is kept as
        // 0.3333333432674408.
        const double knot = static_cast<float>(static_cast<double>(s) / segments);
        U[1 + 2 * s] = knot;
        U[2 + 2 * s] = knot;
    }
    // Only a sweep of exactly 360 marks the curve as closed.
    m_curve.SetClosed(theta == 360.0f);
    m_curve.SetNonRational(false);
    m_curve.SetPeriodic(false);
    Touch(m_curve);
    VUZ_FRAME_END
}

// ---- scans ----

double CNURBS_Curve_Create::CalcBlendingFunction(double u, void* data)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("CalcBlendingFunction"))
    const sBlendingRecord& r = *static_cast<const sBlendingRecord*>(data);
    return CNURBS_Curve_Analyse::CalcBasisFunction(r.i, u, r.p, r.m, r.knots);
    VUZ_FRAME_END
}

// The derivative is taken numerically from CalcBlendingFunction with a step of 1e-6. data is
// handed on unread, so it must be the same record.
double CNURBS_Curve_Create::CalcBlendingFunctionDeriv(double u, void* data)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("CalcBlendingFunctionDeriv"))
    return CSolvers::CentralDifference(&CNURBS_Curve_Create::CalcBlendingFunction, u, 1e-6, data);
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::InterpolateScan(const CPointSet_Section& scan, int degree, int type)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("InterpolateScan"))
    const int N = scan.GetNumPts();
    const int p = degree;
    if (N == 0)
        ThrowInvalid(vuz_frame_name_, "scanPts", "No points in scan");
    CheckDegree(vuz_frame_name_, degree);
    if (N <= p)
        ThrowInvalid(vuz_frame_name_, "scanPts", "Number of scan points less than or equal to degree");

    std::vector<float> d;
    // The chords are measured for every type, but only types 0 and 1 divide by the total.
    // Coincident points are therefore accepted with the other types.
    const double D = ChordLengths(scan, type == 1, d);
    if (type == 0 || type == 1)
        CheckChordTotal(vuz_frame_name_, D);

    std::vector<float> ubar(static_cast<std::size_t>(N), 0.0f);
    if (type == 0 || type == 1) {
        // Each parameter adds its chord's share of the total to the one before. Chords of 1, 2 and
        // 1 give 0, 0.25, 0.75 and, set after the branches, 1.
        for (int k = 1; k <= N - 2; ++k)
            ubar[k] = static_cast<float>(ubar[k - 1] + d[k] / D);
    } else if (type == 2) {
        // Universal parameters come from the knots alone: parameter k is sought where the
        // derivative of basis function k vanishes. The scan's coordinates play no part.
        std::vector<float> W = WorkingKnots(N, p, N - p + 1);
        for (int k = 1; k <= N - 2; ++k) {
            const float lo = W[k], hi = W[k + p];
            const float delta = 0.03f * (hi - lo);
            sBlendingRecord rec{k, p, N + p, W.data()};
            ubar[k] = static_cast<float>(CSolvers::FalsePosition(&CNURBS_Curve_Create::CalcBlendingFunctionDeriv,
                                                                 lo + delta, hi - delta, 1e-6, 100, &rec));
        }
    } else if (type == 3) {
        // Uniform steps: 5 points get 0, 0.25, 0.5, 0.75 and 1, whatever their distances.
        for (int k = 1; k <= N - 2; ++k)
            ubar[k] = static_cast<float>(k) / static_cast<float>(N - 1);
    } else {
        std::vector<float> W = WorkingKnots(N, p, N - p);
        // The Greville abscissa is the mean of the p knots after index k. With N = 9 and p = 3,
        // parameter 1 is (0 + 0 + 1/6) / 3 = 1/18, and parameter 0 averages three zeros.
        for (int k = 0; k <= N - 2; ++k) {
            float sum = 0.0f;
            for (int i = k + 1; i <= k + p; ++i)
                sum += W[i];
            ubar[k] = sum / static_cast<float>(p);
        }
    }
    // The last parameter is set and not accumulated, so rounding can't leave it short of the end
    // knot or push it beyond.
    ubar[N - 1] = 1.0f;

    // Built apart and committed whole: a failing solve leaves the curve as it was.
    CNURBS_Curve work(nullptr);
    // Closed means that the first and last points coincide exactly. A tiny gap leaves the curve
    // open.
    work.SetClosed(DistanceSquared(scan.get_Pts(N - 1), scan.get_Pts(0)) == 0.0);
    work.CheckSpace(static_cast<unsigned>(N), static_cast<unsigned>(p + 1));
    // The return type is spelled out because one branch returns float and the other double, which
    // the compiler would refuse to deduce.
    WriteClampedKnots(work, N, p, [&](int j) -> double {
        double knot;
        if (type < 2) {
            // Averaging p neighbouring parameters makes the knots follow the spacing of the points
            // and helps keep the system solvable. With p = 3, the first inner knot is the mean of
            // parameters 1, 2 and 3.
            float sum = 0.0f;
            for (int i = j; i <= j + p - 1; ++i)
                sum += ubar[i];
            return sum / static_cast<float>(p);
        }
        knot = type == 2 ? static_cast<double>(j) / (N - p + 1) : static_cast<double>(j) / (N - p);
        Output.DebugOut("knot:%f", knot);
        return knot;
    });

    nurbs_fit::CPointFit fit(N, p + 1);
    CDiagnostics clock;
    const CNURBS_KnotVector& U = work.GetKnotVector();
    for (int k = 0; k < N; ++k) {
        // Writes the p + 1 basis values that can be nonzero at this parameter and returns the knot
        // span s. They belong to control points s - p to s, so s = 4 with p = 3 fills indexes 1 to
        // 4.
        const int s = U.CalcBasisFuns(ubar[k], &fit.values[0]);
        for (int j = 0; j <= p; ++j)
            fit.indexes[j] = s - p + j;
        fit.Add(scan.get_Pts(k));
    }
    clock.DebugClock("Multiplication of ATA took: ");
    auto [sx, sy, sz] = fit.Solve();
    // The solved coordinates are stored with weight 1, so no division by a weight comes into play.
    for (int i = 0; i < N; ++i)
        work.set_CtrlPts(i, CCtrlPoint(sx[i], sy[i], sz[i], 1.0));
    m_curve.Copy(work);
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::ApproximateScan(const CPointSet_Section& scan)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("ApproximateScan"))
    const int n = m_curve.GetNumCtrl();
    const int N = scan.GetNumPts();
    const int p = m_curve.GetDegree();
    // With fewer points than control points the least-squares system can't determine every
    // unknown. An empty scan is normally refused here too.
    if (N < n)
        ThrowInvalid(vuz_frame_name_, "scanPts", "No points in scan");
    const CPoint2f* uv = scan.get_CUV();
    if (!uv)
        ThrowInvalid(vuz_frame_name_, "scanPts", "No parameterisation in scan");
    // The start values lie far outside any expected parameter, so the first point replaces both.
    float umin = 1e9f, umax = -1e9f;
    for (int k = 0; k < N; ++k) {
        if (uv[k].u < umin)
            umin = uv[k].u;
        if (uv[k].u > umax)
            umax = uv[k].u;
    }
    if (!(m_curve.GetStartU() <= umin && umax <= m_curve.GetEndU()))
        ThrowInvalid(vuz_frame_name_, "scanPts", "Pointset parameterisation incompatible with curve");

    // A closed periodic curve repeats its first p control points at the end.
    const int unknowns = m_curve.IsPeriodic() && m_curve.IsClosed() ? n - p : n;
    nurbs_fit::CPointFit fit(unknowns, p + 1);
    const CNURBS_KnotVector& U = m_curve.GetKnotVector();
    for (int k = 0; k < N; ++k) {
        const int s = U.CalcBasisFuns(uv[k].u, &fit.values[0]);
        // Wraps the basis indexes onto the independent unknowns. With n = 9 and p = 3 there are 6
        // unknowns, and span 8 covers control points 5, 6, 7 and 8, which map to unknowns 5, 0, 1
        // and 2.
        for (int j = 0; j <= p; ++j)
            fit.indexes[j] = ((s - p + j) % n) % unknowns;
        fit.Add(scan.get_Pts(k));
    }
    auto [sx, sy, sz] = fit.Solve();
    // All n control points are written, the repeated ones from the same solution entry. In the
    // example of 9 points, 6, 7 and 8 receive exactly the values of 0, 1 and 2.
    for (int i = 0; i < n; ++i) {
        CCtrlPoint& c = m_curve.get_CtrlPts(i);
        const int e = i % unknowns;
        c.RawSetX(sx[e]);
        c.RawSetY(sy[e]);
        c.RawSetZ(sz[e]);
    }
    Touch(m_curve);
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::ApproximateScan(const CPointSet_Section& scan, int num_ctrl_pts, int degree,
                                          bool useOwnParameters)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("ApproximateScan"))
    const int N = scan.GetNumPts();
    const int p = degree;
    if (N == 0)
        ThrowInvalid(vuz_frame_name_, "scanPts", "No points in scan");
    CheckDegree(vuz_frame_name_, degree);
    if (N < num_ctrl_pts)
        ThrowInvalid(vuz_frame_name_, "", "Number of scan points less than desired control points");
    if (num_ctrl_pts <= p)
        ThrowInvalid(vuz_frame_name_, "num_ctrl_pts", "Number of control points less than or equal to degree");
    if (N <= p)
        ThrowInvalid(vuz_frame_name_, "scanPts", "Number of scan points less than or equal to degree");
    // Asking for the scan's own parameters isn't enough. Without stored u values the fit falls
    // back to chord lengths.
    const bool own = useOwnParameters && scan.get_CUV() != nullptr;
    std::vector<float> d;
    const double D = own ? 0.0 : ChordLengths(scan, false, d);
    if (!own)
        CheckChordTotal(vuz_frame_name_, D);

    // The scan is const, so the parameters go into a working copy. The fit below reads them from
    // there in both cases.
    CPointSet work(kFreeEntity);
    if (own) {
        work.Modify.AddSection(scan, nullptr);
    } else {
        work.CheckSpace(1, N, 5);
        CPointSet_Section& section = *work.GetHead();
        double c = 0.0;
        for (int k = 0; k < N; ++k) {
            if (k > 0)
                c += d[static_cast<std::size_t>(k)];
            section.set_Pts(k, scan.get_Pts(k));
            // The ends are set to exactly 0 and 1. A rounded last value above 1 would fail the
            // range check of the overload that does the fit.
            const float u = k == 0 ? 0.0f : k == N - 1 ? 1.0f : static_cast<float>(c / D);
            section.set_CUV(k, CPoint2f(u, 0.0f));
        }
    }

    // Sized and fitted apart, committed whole on success.
    CNURBS_Curve fit(nullptr);
    fit.CheckSpace(static_cast<unsigned>(num_ctrl_pts), static_cast<unsigned>(p + 1));
    const double step = 1.0 / (num_ctrl_pts - p);
    WriteClampedKnots(fit, num_ctrl_pts, p, [&](int j) { return j * step; });
    // The inner fit writes only x, y and z, so the weights must be set to 1 beforehand.
    for (int i = 0; i < num_ctrl_pts; ++i)
        fit.set_CtrlPts(i, CCtrlPoint(0.0, 0.0, 0.0, 1.0));
    Touch(fit);
    // Calls the one-argument overload, which solves for the knots and the control point count just
    // set up in fit.
    fit.Create.ApproximateScan(*work.GetHead());
    m_curve.Copy(fit);
    VUZ_FRAME_END
}

namespace {

void CheckScanList(const char* function, const CPointSet& pointSet, const CZPK_ObjectList<CNURBS_Curve>* list,
                   int degree)
{
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "list", "Null Pointer");
    if (pointSet.GetNumPts() == 0)
        ThrowInvalid(function, "multiScanPts", "No points in scan");
    if (pointSet.GetNumSec() == 0)
        ThrowInvalid(function, "multiScanPts", "No sections in pointset");
    CheckDegree(function, degree);
    // All sections are checked before the first one is fitted, so one section that is too short
    // for the degree refuses the call while the list is still unchanged.
    for (int s = 0; s < pointSet.GetNumSec(); ++s)
        if (pointSet.GetSection(s).GetNumPts() <= degree)
            ThrowInvalid(function, "scanPts", "Number of scan points less than or equal to degree");
}

// One working curve per section from fit; those with control points are copied into the list.
template <class Fit>
void FitSections(const CPointSet& pointSet, CZPK_ObjectList<CNURBS_Curve>* list, int minPoints, Fit fit)
{
    for (int s = 0; s < pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = pointSet.GetSection(s);
        if (section.GetNumPts() < minPoints) {
            Output.Warning("Point set scan has fewer than 4 points");
            continue;
        }
        // The list gets its new entry only after the fit has returned, so a fit that throws leaves
        // no empty curve behind.
        CNURBS_Curve work(nullptr);
        fit(work, section);
        if (work.GetNumKnots() > 0 && work.GetNumCtrl() > 0)
            list->New()->Copy(work);
    }
}

} // namespace

void CNURBS_Curve_Create::InterpolateScans(const CPointSet& pointSet, CZPK_ObjectList<CNURBS_Curve>* list, int degree,
                                           int type)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("InterpolateScans"))
    CheckScanList(vuz_frame_name_, pointSet, list, degree);
    // A section can pass the degree check and still be skipped: 3 points with degree 2 are enough
    // for the degree but fewer than 4, which gives a warning and no curve.
    FitSections(pointSet, list, 4,
                [&](CNURBS_Curve& c, const CPointSet_Section& s) { c.Create.InterpolateScan(s, degree, type); });
    VUZ_FRAME_END
}

void CNURBS_Curve_Create::ApproximateScans(const CPointSet& pointSet, int num_ctrl_pts,
                                           CZPK_ObjectList<CNURBS_Curve>* list, int degree)
{
    VUZ_FRAME_BEGIN(VUZ_CREATE_NAME("ApproximateScans"))
    CheckScanList(vuz_frame_name_, pointSet, list, degree);
    if (num_ctrl_pts <= degree)
        ThrowInvalid(vuz_frame_name_, "num_ctrl_pts", "Number of control points less than or equal to degree");
    // The minimum of 0 means that no section is skipped. A section with fewer points than
    // num_ctrl_pts makes the fit throw.
    FitSections(pointSet, list, 0, [&](CNURBS_Curve& c, const CPointSet_Section& s) {
        c.Create.ApproximateScan(s, num_ctrl_pts, degree, false);
    });
    VUZ_FRAME_END
}

#undef VUZ_CREATE_NAME

} // namespace VUZ
