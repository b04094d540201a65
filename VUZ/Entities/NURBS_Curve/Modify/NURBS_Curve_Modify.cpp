// Modification of curves in place.
//
// The algorithms work on copies of the knots and control points and write the curve once at the
// end, so that a refusal or a failure part-way leaves it as it was. Their single-precision steps
// (working points of the insertion, ratios, rebuilt and reparameterised knots) are part of the
// result.
#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Structures/NURBS/VUZ_NURBS_KnotRemoval.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/vuz_test/VUZ_TestRoutines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VUZ {

#define VUZ_MODIFY_NAME(op) "VUZ::CNURBS_Curve_Modify::" op

namespace {

// A homogeneous point of the working arrays, in double or in float.
template <class T>
struct HPt {
    T x = 0, y = 0, z = 0, w = 0;
    HPt() = default;
    HPt(T X, T Y, T Z, T W) : x(X), y(Y), z(Z), w(W) {}
    template <class S>
    explicit HPt(const HPt<S>& o) : x(static_cast<T>(o.x)), y(static_cast<T>(o.y)), z(static_cast<T>(o.z)), w(static_cast<T>(o.w)) {}
    HPt operator+(const HPt& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    HPt operator-(const HPt& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    HPt operator*(T s) const { return {x * s, y * s, z * s, w * s}; }
    HPt operator/(T s) const { return {x / s, y / s, z / s, w / s}; }
    double Dist(const HPt& o) const
    {
        const T a[4] = {x, y, z, w}, b[4] = {o.x, o.y, o.z, o.w};
        return CDistance::Distance4D(a, b);
    }
};
using DPt = HPt<double>;
using FPt = HPt<float>;

// The curve's data as the algorithms change it.
struct sCurveData {
    int order = 0;
    std::vector<double> U;
    std::vector<DPt> P;
    int p() const { return order - 1; }
    int n() const { return static_cast<int>(P.size()); }
    int m() const { return static_cast<int>(U.size()); }
};

sCurveData Read(const CNURBS_Curve& c)
{
    sCurveData d;
    d.order = c.GetOrder();
    d.U.resize(static_cast<std::size_t>(c.GetNumKnots()));
    for (int i = 0; i < c.GetNumKnots(); ++i)
        d.U[i] = c.get_Knots(i);
    d.P.resize(static_cast<std::size_t>(c.GetNumCtrl()));
    for (int i = 0; i < c.GetNumCtrl(); ++i) {
        const CCtrlPoint& q = c.get_CtrlPts(i);
        d.P[i] = DPt(q.x, q.y, q.z, q.w);
    }
    return d;
}

// Sizes the curve to the data and writes it; one cache notice.
void Write(CNURBS_Curve& c, const sCurveData& d)
{
    c.CheckSpace(static_cast<unsigned>(d.n()), static_cast<unsigned>(d.order));
    CNURBS_KnotVector& U = c.GetKnotVector();
    for (int i = 0; i < d.m(); ++i)
        U[i] = d.U[i];
    for (int i = 0; i < d.n(); ++i) {
        CCtrlPoint& q = c.get_CtrlPts(i);
        q.RawSet(CPoint3d(d.P[i].x, d.P[i].y, d.P[i].z), d.P[i].w);
    }
    c.Cache.OnModify();
}

void CheckU(const CNURBS_Curve& c, const char* function, double u)
{
    const double s = c.GetStartU(), e = c.GetEndU();
    if (!(u >= s && u <= e))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "u_value", "Parameter out of range");
}

} // namespace

// ---- transforms ----

// The transform family registers its trace name only and lets exceptions pass.
#define VUZ_CURVE_MATRIX(NAME, CALL)                                                               \
    {                                                                                              \
        VUZ_FRAME_TRACE_ONLY(VUZ_MODIFY_NAME(NAME))                                                \
        CMatrix4 m;                                                                                \
        m.CALL;                                                                                    \
        m_curve.Transform(m);                                                                      \
    }

void CNURBS_Curve_Modify::Transform(const CMatrix4& m)
{
    VUZ_FRAME_TRACE_ONLY(VUZ_MODIFY_NAME("Transform"))
    m_curve.Transform(m);
}
void CNURBS_Curve_Modify::Rotate(double ax, double ay, double az) VUZ_CURVE_MATRIX("Rotate", Rotate(ax, ay, az))
void CNURBS_Curve_Modify::Rotate(CPoint3f a) VUZ_CURVE_MATRIX("Rotate", Rotate(a))
void CNURBS_Curve_Modify::RotateX(double a) VUZ_CURVE_MATRIX("RotateX", RotateX(a))
void CNURBS_Curve_Modify::RotateY(double a) VUZ_CURVE_MATRIX("RotateY", RotateY(a))
void CNURBS_Curve_Modify::RotateZ(double a) VUZ_CURVE_MATRIX("RotateZ", RotateZ(a))
void CNURBS_Curve_Modify::RotateAbout(CPoint3f from, CPoint3f to, CPoint3f centre)
    VUZ_CURVE_MATRIX("RotateAbout", RotateAbout(from, to, centre))
void CNURBS_Curve_Modify::RotateAbout(CPoint3f axis, double angle, CPoint3f centre)
    VUZ_CURVE_MATRIX("RotateAbout", RotateAbout(axis, angle, centre))
void CNURBS_Curve_Modify::Scale(CPoint3f s) VUZ_CURVE_MATRIX("Scale", Scale(s))
void CNURBS_Curve_Modify::Scale(double sx, double sy, double sz) VUZ_CURVE_MATRIX("Scale", Scale(sx, sy, sz))
void CNURBS_Curve_Modify::ScaleX(double s) VUZ_CURVE_MATRIX("ScaleX", ScaleX(s))
void CNURBS_Curve_Modify::ScaleY(double s) VUZ_CURVE_MATRIX("ScaleY", ScaleY(s))
void CNURBS_Curve_Modify::ScaleZ(double s) VUZ_CURVE_MATRIX("ScaleZ", ScaleZ(s))
void CNURBS_Curve_Modify::Translate(double tx, double ty, double tz) VUZ_CURVE_MATRIX("Translate", Translate(tx, ty, tz))
void CNURBS_Curve_Modify::Translate(CPoint3f t) VUZ_CURVE_MATRIX("Translate", Translate(t))
void CNURBS_Curve_Modify::TranslateX(double t) VUZ_CURVE_MATRIX("TranslateX", TranslateX(t))
void CNURBS_Curve_Modify::TranslateY(double t) VUZ_CURVE_MATRIX("TranslateY", TranslateY(t))
void CNURBS_Curve_Modify::TranslateZ(double t) VUZ_CURVE_MATRIX("TranslateZ", TranslateZ(t))
void CNURBS_Curve_Modify::MirrorX() VUZ_CURVE_MATRIX("MirrorX", MirrorX())
void CNURBS_Curve_Modify::MirrorY() VUZ_CURVE_MATRIX("MirrorY", MirrorY())
void CNURBS_Curve_Modify::MirrorZ() VUZ_CURVE_MATRIX("MirrorZ", MirrorZ())

#undef VUZ_CURVE_MATRIX

// ---- projections and bounds ----

namespace {

// Sets one stored coordinate of every control point to 0.
void ZeroCoordinate(CNURBS_Curve& c, double& (CCtrlPoint::*coord)())
{
    for (int i = 0; i < c.GetNumCtrl(); ++i)
        (c.get_CtrlPts(i).*coord)() = 0.0;
    c.Cache.OnModify();
}

// Moves every control point whose Cartesian coordinate lies beyond v (below for a minimum) onto v.
void ForceBound(CNURBS_Curve& c, const char* function, double& (CCtrlPoint::*coord)(), float v, bool minimum)
{
    const int n = c.GetNumKnots() > 0 ? c.GetNumCtrl() : 0;
    for (int i = 0; i < n; ++i)
        if (c.get_CtrlPts(i).w == 0.0)
            VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, function, "", "This is an invalid curve");
    for (int i = 0; i < n; ++i) {
        CCtrlPoint& q = c.get_CtrlPts(i);
        double& x = (q.*coord)();
        const double cart = x / q.w;
        if (minimum ? v > cart : v < cart)
            x = q.w * v;
    }
    c.Cache.OnModify();
}

} // namespace

void CNURBS_Curve_Modify::ProjectToPlaneXY()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlaneXY"))
    m_curve.Validate();
    ZeroCoordinate(m_curve, &CCtrlPoint::ref_z);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::ProjectToPlaneYZ()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlaneYZ"))
    m_curve.Validate();
    ZeroCoordinate(m_curve, &CCtrlPoint::ref_x);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::ProjectToPlaneZX()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlaneZX"))
    if (m_curve.GetNumKnots() > 0)
        ZeroCoordinate(m_curve, &CCtrlPoint::ref_y);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::ProjectToPlane(const CPlane3f& plane)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ProjectToPlane"))
    const CPoint3f o = plane.GetOrigin();
    const CPoint3f nrm = plane.GetNormal();
    const double nn = static_cast<double>(nrm.x) * nrm.x + static_cast<double>(nrm.y) * nrm.y + static_cast<double>(nrm.z) * nrm.z;
    const int n = m_curve.GetNumKnots() > 0 ? m_curve.GetNumCtrl() : 0;
    for (int i = 0; i < n; ++i) {
        CCtrlPoint& q = m_curve.get_CtrlPts(i);
        const double t = ((q.x - o.x) * nrm.x + (q.y - o.y) * nrm.y + (q.z - o.z) * nrm.z) / nn;
        q.RawSetX(q.x - nrm.x * t);
        q.RawSetY(q.y - nrm.y * t);
        q.RawSetZ(q.z - nrm.z * t);
    }
    m_curve.Cache.OnModify();
    VUZ_FRAME_END
}

#define VUZ_CURVE_BOUND(NAME, COORD, MIN)                                                          \
    {                                                                                              \
        VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME(NAME))                                                     \
        ForceBound(m_curve, vuz_frame_name_, &CCtrlPoint::COORD, v, MIN);                          \
        VUZ_FRAME_END                                                                              \
    }
void CNURBS_Curve_Modify::ForceMinX(float v) VUZ_CURVE_BOUND("ForceMinX", ref_x, true)
void CNURBS_Curve_Modify::ForceMinY(float v) VUZ_CURVE_BOUND("ForceMinY", ref_y, true)
void CNURBS_Curve_Modify::ForceMinZ(float v) VUZ_CURVE_BOUND("ForceMinZ", ref_z, true)
void CNURBS_Curve_Modify::ForceMaxX(float v) VUZ_CURVE_BOUND("ForceMaxX", ref_x, false)
void CNURBS_Curve_Modify::ForceMaxY(float v) VUZ_CURVE_BOUND("ForceMaxY", ref_y, false)
void CNURBS_Curve_Modify::ForceMaxZ(float v) VUZ_CURVE_BOUND("ForceMaxZ", ref_z, false)
#undef VUZ_CURVE_BOUND

// ---- ends ----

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
        U.at(p - i - 1) = U.at(p - i) - (U.at(n - i + 1) - U.at(n - i));
        int k = p - 1;
        for (int j = i; j >= 0; --j) {
            const float alpha = static_cast<float>((U[p] - U[k]) / (U[p + j + 1] - U[k]));
            P.at(j) = (P.at(j) - P.at(j + 1) * alpha) / (1.0 - alpha);
            --k;
        }
    }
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
    if (d.n() < 2 * p)
        closed = false;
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

void CNURBS_Curve_Modify::Open()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Open"))
    m_curve.SetClosed(false);
    VUZ_FRAME_END
}

// ---- knots ----

void CNURBS_Curve_Modify::InsertKnot(double u, int r)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("InsertKnot"))
    m_curve.Validate();
    CheckU(m_curve, vuz_frame_name_, u);
    const int p = m_curve.GetDegree();
    if (r < 1 || r > p)
        return;
    int k = m_curve.Analyse.ComputeKnotSpan(u);
    const int s = m_curve.Analyse.ComputeKnotMultiplicity(u);
    if (u == m_curve.GetEndU())
        k += s;
    if (s + r > p)
        return;
    const sCurveData d = Read(m_curve);
    const int n = d.n(), m = d.m();
    const std::vector<double>& U = d.U;
    sCurveData q;
    q.order = d.order;
    q.U.resize(static_cast<std::size_t>(m + r));
    for (int i = 0; i <= k; ++i)
        q.U[i] = U[i];
    for (int i = 1; i <= r; ++i)
        q.U[k + i] = u;
    for (int i = k + 1; i < m; ++i)
        q.U[i + r] = U[i];
    std::vector<FPt> Qw(static_cast<std::size_t>(n + r)), Rw(static_cast<std::size_t>(p + 1));
    for (int i = 0; i <= k - p; ++i)
        Qw.at(i) = FPt(d.P.at(i));
    for (int i = k - s; i < n; ++i)
        Qw.at(i + r) = FPt(d.P.at(i));
    for (int i = 0; i <= p - s; ++i)
        Rw[i] = FPt(d.P.at(k - p + i));
    int L = 0;
    for (int j = 1; j <= r; ++j) {
        L = k - p + j;
        for (int i = 0; i <= p - j - s; ++i) {
            // The ratio stays double; only the working points are single precision.
            const double alpha = (u - U[L + i]) / (U[i + k + 1] - U[L + i]);
            Rw[i] = FPt(DPt(Rw[i + 1]) * alpha + DPt(Rw[i]) * (1.0 - alpha));
        }
        Qw.at(L) = Rw[0];
        Qw.at(k + r - j - s) = Rw[p - j - s];
    }
    for (int i = L + 1; i < k - s; ++i)
        Qw.at(i) = Rw.at(i - L);
    q.P.resize(Qw.size());
    for (std::size_t i = 0; i < Qw.size(); ++i)
        q.P[i] = DPt(Qw[i]);
    Write(m_curve, q);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::RemoveKnot(double u)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveKnot"))
    m_curve.Validate();
    CheckU(m_curve, vuz_frame_name_, u);
    const int s = m_curve.Analyse.ComputeKnotMultiplicity(u);
    if (s == 0)
        VUZ_THROW_P(ZPK_INVALID_CURVE_PARAMETER, vuz_frame_name_, "u_value", "Given knot was not found");
    sCurveData d = Read(m_curve);
    const int p = d.p(), n = d.n();
    std::vector<double>& U = d.U;
    std::vector<DPt>& P = d.P;
    const int r = m_curve.GetKnotVector().FindKnotSpan(u);
    // At the end of a clamped curve the span found does not start at u: the formula does not apply.
    if (U[r] != u)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "u_value", "Parameter out of range");
    // The start knot of a clamped curve needs a control point before index 0: reason 4.
    (void)m_curve.get_CtrlPts(r - p - 1);
    std::vector<DPt> temp(static_cast<std::size_t>(2 * p + 1));
    knot_removal::RemoveFromRow(U, p, r, s, u, P.data(), n, temp);
    P.pop_back();
    Output.DebugOut("%d knot has been removed at u=%f ", 1, u);
    knot_removal::RemoveKnotValue(U, r);
    Write(m_curve, d);
    Output.ShowText("%d Knots removed from the curve", 1);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::RemoveKnotAtIndex(int index)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveKnotAtIndex"))
    m_curve.Validate();
    if (index < 0 || index >= m_curve.GetNumKnots())
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "index", "Parameter out of range");
    RemoveKnot(m_curve.get_Knots(index));
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::RemoveRedundantKnots()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveRedundantKnots"))
    m_curve.Validate();
    const float TOL = m_curve.CalculateTolerance();
    sCurveData d = Read(m_curve);
    const int p = d.p(), ord = d.order;
    if (d.m() - 1 - (p + 1) < p + 1)
        return;
    std::vector<double>& U = d.U;
    std::vector<FPt> Pw(d.P.size());
    for (std::size_t i = 0; i < Pw.size(); ++i)
        Pw[i] = FPt(d.P[i]);
    int removedTotal = 0;
    int idx = p + 1;
    // Interior values from left to right, each on the curve as the earlier removals left it.
    while (idx <= static_cast<int>(Pw.size()) - 1) {
        const double u = U[idx];
        int r = idx;
        while (r + 1 < static_cast<int>(Pw.size()) && U[r + 1] == u)
            ++r;
        const int s = r - idx + 1;
        const int nLast = static_cast<int>(Pw.size()) - 1;
        const int mLast = static_cast<int>(U.size()) - 1;
        const int fout = (2 * r - s - p) / 2;
        int first = r - p, last = r - s;
        std::vector<FPt> temp(static_cast<std::size_t>(2 * p + 1));
        int t = 0;
        for (; t < s; ++t) {
            const int off = first - 1;
            temp.at(0) = Pw.at(off);
            temp.at(last + 1 - off) = Pw.at(last + 1);
            int i = first, j = last, ii = 1, jj = last - off;
            while (j - i > t) {
                const float ai = static_cast<float>((u - U[i]) / (U[i + ord + t] - U[i]));
                const float aj = static_cast<float>((u - U[j - t]) / (U[j + ord] - U[j - t]));
                temp.at(ii) = (Pw[i] - temp[ii - 1] * (1.0f - ai)) / ai;
                temp.at(jj) = (Pw[j] - temp[jj + 1] * aj) / (1.0f - aj);
                ++i, ++ii, --j, --jj;
            }
            double dev;
            if (j - i < t) {
                dev = temp[ii - 1].Dist(temp[jj + 1]);
            } else {
                const float ai = static_cast<float>((u - U[i]) / (U[i + ord + t] - U[i]));
                dev = Pw[i].Dist(temp[ii + t + 1] * ai + temp[ii - 1] * (1.0f - ai));
            }
            if (dev > TOL)
                break;
            i = first;
            j = last;
            while (j - i > t) {
                Pw[i] = temp[i - off];
                Pw[j] = temp[j - off];
                ++i, --j;
            }
            --first;
            ++last;
        }
        if (t > 0) {
            if (t == 1)
                Output.DebugOut("%d knot has been removed at u=%f ", t, u);
            else
                Output.DebugOut("%d Knots have been removed at u=%f", t, u);
            for (int k = r + 1; k <= mLast; ++k)
                U[k - t] = U[k];
            U.resize(U.size() - static_cast<std::size_t>(t));
            int j = fout, i = j;
            for (int k = 1; k < t; ++k) {
                if (k % 2 == 1)
                    ++i;
                else
                    --j;
            }
            for (int k = i + 1; k <= nLast; ++k)
                Pw[j++] = Pw[k];
            Pw.resize(Pw.size() - static_cast<std::size_t>(t));
            removedTotal += t;
        }
        idx = r + 1 - t;
    }
    d.P.resize(Pw.size());
    for (std::size_t i = 0; i < Pw.size(); ++i)
        d.P[i] = DPt(Pw[i]);
    Write(m_curve, d);
    Output.ShowText("%d Knots removed from the curve", removedTotal);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::LowerKnotMultiplicityAtU(double u)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("LowerKnotMultiplicityAtU"))
    m_curve.Validate();
    CheckU(m_curve, vuz_frame_name_, u);
    sCurveData d = Read(m_curve);
    int i = 0;
    while (i < d.m() && d.U[i] != u)
        ++i;
    if (i == d.m())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "u_value", "Value does not exist in knot vector");
    const int drop = i - (d.order) / 2;
    // Index 0 of a higher order has no control point to drop: reason 4, nothing written.
    m_curve.get_CtrlPts(drop);
    d.U.erase(d.U.begin() + i);
    d.P.erase(d.P.begin() + drop);
    Write(m_curve, d);
    Output.DebugOut("knot has been removed at u=%f", u);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::RemoveKnotMultiplicities()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("RemoveKnotMultiplicities"))
    m_curve.Validate();
    const int p = m_curve.GetDegree(), m = m_curve.GetNumKnots();
    std::vector<double> repeats;
    int i = p + 1;
    while (i < m - (p + 1)) {
        int j = i + 1;
        while (j < m - (p + 1) && m_curve.get_Knots(j) == m_curve.get_Knots(i)) {
            repeats.push_back(m_curve.get_Knots(i));
            ++j;
        }
        i = j;
    }
    for (double u : repeats)
        LowerKnotMultiplicityAtU(u);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::MergeTwoKnotVectors(const CZPK_Array<double>& a, CZPK_Array<double>* merged)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MergeTwoKnotVectors"))
    std::vector<double> c(static_cast<std::size_t>(merged->Count()));
    for (int k = 0; k < merged->Count(); ++k)
        c[k] = (*merged)[k];
    merged->CheckSpace(0);
    std::size_t i = 0, j = 0;
    const std::size_t na = static_cast<std::size_t>(a.Count());
    while (i < na || j < c.size()) {
        double v;
        if (j == c.size() || (i < na && c[j] > a[static_cast<int>(i)])) {
            v = a[static_cast<int>(i++)];
        } else if (i == na || c[j] < a[static_cast<int>(i)]) {
            v = c[j++];
        } else {
            v = c[j];
            ++i, ++j;
        }
        merged->PushBack(v, 1);
    }
    VUZ_FRAME_END
}

// ---- degree ----

void CNURBS_Curve_Modify::ElevateDegree()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ElevateDegree"))
    m_curve.Validate();
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "", "The curve is periodic, cannot perform degree elevation.");
    const sCurveData d = Read(m_curve);
    const std::vector<double>& U = d.U;
    const std::vector<DPt>& Pw = d.P;
    const int p = d.p(), ph = p + 1;
    const int m = d.m() - 1; // index of the last knot
    std::vector<float> alphas(static_cast<std::size_t>(ph + 1));
    for (int i = 0; i <= ph; ++i)
        alphas[i] = static_cast<float>(i) / static_cast<float>(p + 1);
    std::vector<float> Uh(static_cast<std::size_t>(d.m() * 2 + ph + 2));
    std::vector<DPt> Qw(static_cast<std::size_t>(2 * d.n() + 2 * d.m() + 2));
    std::vector<DPt> bpts(static_cast<std::size_t>(p + 1)), ebpts(static_cast<std::size_t>(ph + 1)),
        Nextbpts(static_cast<std::size_t>(p + 1));
    std::vector<float> alfs(static_cast<std::size_t>(p + 1));
    int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
    float ua = static_cast<float>(U[0]);
    Qw[0] = Pw[0];
    for (int i = 0; i <= ph; ++i)
        Uh[i] = ua;
    for (int i = 0; i <= p; ++i)
        bpts[i] = Pw[i];
    while (b < m) {
        int i = b;
        while (b < m && U[b] == U[b + 1])
            ++b;
        const int mul = b - i + 1;
        mh += mul + 1;
        const float ub = static_cast<float>(U[b]);
        const int oldr = r;
        r = p - mul;
        const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
        const int rbz = r > 0 ? ph - (r + 1) / 2 : ph;
        if (r > 0) {
            const double numer = U[b] - U[a];
            for (int k = p; k > mul; --k)
                alfs[k - mul - 1] = static_cast<float>(numer / (U[a + k] - U[a]));
            for (int j = 1; j <= r; ++j) {
                const int save = r - j, s = mul + j;
                for (int k = p; k >= s; --k)
                    bpts[k] = bpts[k] * alfs[k - s] + bpts[k - 1] * (1.0f - alfs[k - s]);
                Nextbpts[save] = bpts[p];
            }
        }
        for (int e = lbz; e <= ph; ++e) {
            DPt sum(0, 0, 0, 0);
            if (e <= p)
                sum = sum + bpts[e] * (1.0 - alphas[e]);
            if (e >= 1)
                sum = sum + bpts[e - 1] * static_cast<double>(alphas[e]);
            ebpts[e] = sum;
        }
        if (oldr > 1) {
            int first = kind - 2, last = kind;
            const float den = ub - ua;
            const float bet = (ub - Uh[kind - 1]) / den;
            for (int tr = 1; tr < oldr; ++tr) {
                int ii = first, j = last, kj = j - kind + 1;
                while (j - ii > tr) {
                    if (ii < cind) {
                        const float alf = (ub - Uh[ii]) / (ua - Uh[ii]);
                        Qw[ii] = Qw[ii] * alf + Qw[ii - 1] * (1.0f - alf);
                    }
                    if (j >= lbz) {
                        if (j - tr <= kind - ph + oldr) {
                            const float gam = (ub - Uh[j - tr]) / den;
                            ebpts[kj] = ebpts[kj] * gam + ebpts[kj + 1] * (1.0f - gam);
                        } else {
                            ebpts[kj] = ebpts[kj] * bet + ebpts[kj + 1] * (1.0f - bet);
                        }
                    }
                    ++ii, --j, --kj;
                }
                --first;
                ++last;
            }
        }
        if (a != p)
            for (int k = 0; k < ph - oldr; ++k)
                Uh[kind++] = ua;
        for (int j = lbz; j <= rbz; ++j)
            Qw[cind++] = ebpts[j];
        if (b < m) {
            for (int j = 0; j < r; ++j)
                bpts[j] = Nextbpts[j];
            for (int j = r; j <= p; ++j)
                bpts[j] = Pw[b - p + j];
            a = b;
            ++b;
            ua = ub;
        } else {
            for (int k = 0; k <= ph; ++k)
                Uh[kind + k] = ub;
        }
    }
    const int nh = mh - ph - 1; // index of the last new control point
    sCurveData e;
    e.order = ph + 1;
    e.U.assign(Uh.begin(), Uh.begin() + (mh + 1));
    e.P.assign(Qw.begin(), Qw.begin() + (nh + 1));
    Write(m_curve, e);
    m_curve.Cache.Reset();
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::DegreeReductionBezierSection(CCtrlPoint* bpts, CCtrlPoint* rbpts, float* maxError, int p)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("DegreeReductionBezierSection"))
    if (p < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "p", "Degree must be at least 2 for degree reduction");
    if (!bpts || !rbpts || !maxError)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, !bpts ? "bpts" : !rbpts ? "rbpts" : "maxError", "Null Pointer");
    const int r = (p - 1) / 2;
    std::vector<float> al(static_cast<std::size_t>(p));
    for (int i = 0; i < p; ++i)
        al[i] = static_cast<float>(i) / static_cast<float>(p);
    auto B = [&](int i) { return DPt(bpts[i].x, bpts[i].y, bpts[i].z, bpts[i].w); };
    std::vector<DPt> R(static_cast<std::size_t>(p));
    R[0] = B(0);
    R[p - 1] = B(p);
    const int forwardEnd = p % 2 == 0 ? r : r - 1;
    for (int i = 1; i <= forwardEnd; ++i)
        R[i] = (B(i) - R[i - 1] * static_cast<double>(al[i])) / (1.0 - al[i]);
    for (int i = p - 2; i >= r + 1; --i)
        R[i] = (B(i + 1) - R[i + 1] * (1.0 - al[i + 1])) / static_cast<double>(al[i + 1]);
    if (p % 2 == 0) {
        *maxError = static_cast<float>(B(r + 1).Dist((R[r] + R[r + 1]) * 0.5));
    } else {
        const DPt PL = (B(r) - R[r - 1] * static_cast<double>(al[r])) / (1.0 - al[r]);
        const DPt PR = (B(r + 1) - R[r + 1] * (1.0 - al[r + 1])) / static_cast<double>(al[r + 1]);
        R[r] = (PL + PR) * 0.5;
        *maxError = static_cast<float>(PL.Dist(PR));
    }
    for (int i = 0; i < p; ++i)
        rbpts[i] = CCtrlPoint(R[i].x, R[i].y, R[i].z, R[i].w);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::ReduceDegree()
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ReduceDegree"))
    m_curve.Validate();
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "", "The curve is periodic, cannot perform degree reduction.");
    const int p = m_curve.GetDegree();
    if (p < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "degree", "Degree must be at least 2 for degree reduction");
    const float TOL = m_curve.CalculateTolerance();
    const sCurveData d = Read(m_curve);
    const std::vector<double>& U = d.U;
    const std::vector<DPt>& Qw = d.P;
    const int m = d.m() - 1;
    const int ph = p - 1;
    std::vector<float> e(static_cast<std::size_t>(d.m()), 0.0f);
    std::vector<float> Uh(static_cast<std::size_t>(d.m()));
    std::vector<DPt> Pw(static_cast<std::size_t>(d.n() + 1));
    std::vector<CCtrlPoint> bpts(static_cast<std::size_t>(p + 1)), rbpts(static_cast<std::size_t>(p));
    std::vector<CCtrlPoint> Nextbpts(static_cast<std::size_t>(p + 1));
    std::vector<float> alphas(static_cast<std::size_t>(p + 1));
    auto C = [](const DPt& q) { return CCtrlPoint(q.x, q.y, q.z, q.w); };
    auto D = [](const CCtrlPoint& q) { return DPt(q.x, q.y, q.z, q.w); };
    int mh = ph, kind = ph + 1, r = -1, a = p, b = p + 1, cind = 1;
    Pw[0] = Qw[0];
    for (int i = 0; i <= ph; ++i)
        Uh[i] = static_cast<float>(U[0]);
    for (int i = 0; i <= p; ++i)
        bpts[i] = C(Qw[i]);
    auto refuse = [] { Output.Warning("Cannot reduce degree, the curve will change its shape beyond tolerance."); };
    while (b < m) {
        int i = b;
        while (b < m && U[b] == U[b + 1])
            ++b;
        const int mult = b - i + 1;
        mh += mult - 1;
        const int oldr = r;
        r = p - mult;
        const int lbz = oldr > 0 ? (oldr + 2) / 2 : 1;
        if (r > 0) {
            const double numer = U[b] - U[a];
            for (int k = p; k > mult; --k)
                alphas[k - mult - 1] = static_cast<float>(numer / (U[a + k] - U[a]));
            for (int j = 1; j <= r; ++j) {
                const int save = r - j, s = mult + j;
                for (int k = p; k >= s; --k)
                    bpts[k] = C(D(bpts[k]) * static_cast<double>(alphas[k - s]) + D(bpts[k - 1]) * (1.0 - alphas[k - s]));
                Nextbpts[save] = bpts[p];
            }
        }
        float maxErr = 0.0f;
        DegreeReductionBezierSection(bpts.data(), rbpts.data(), &maxErr, p);
        e[a] += maxErr;
        if (e[a] > TOL)
            return refuse();
        if (oldr > 0) {
            int first = kind, last = kind;
            int ii = first;
            for (int k = 0; k < oldr; ++k) {
                ii = first;
                int j = last, kj = j - kind;
                while (j - ii > k) {
                    const float alfa = static_cast<float>((U[a] - Uh[ii - 1]) / (U[b] - Uh[ii - 1]));
                    const float beta = static_cast<float>((U[a] - Uh[j - k - 1]) / (U[b] - Uh[j - k - 1]));
                    Pw.at(ii - 1) = (Pw.at(ii - 1) - Pw.at(ii - 2) * (1.0 - alfa)) / static_cast<double>(alfa);
                    rbpts.at(kj) = C((D(rbpts.at(kj)) - D(rbpts.at(kj + 1)) * static_cast<double>(beta)) / (1.0 - beta));
                    ++ii, --j, --kj;
                }
                float Br;
                if (j - ii < k) {
                    Br = static_cast<float>(Pw.at(ii - 2).Dist(D(rbpts.at(kj + 1))));
                } else {
                    const float delta = static_cast<float>((U[a] - Uh[ii - 1]) / (U[b] - Uh[ii - 1]));
                    const DPt A = D(rbpts.at(kj + 1)) * static_cast<double>(delta) + Pw.at(ii - 2) * (1.0 - delta);
                    Br = static_cast<float>(Pw.at(ii - 1).Dist(A));
                }
                const int K = a + oldr - k, q = (2 * p - k + 1) / 2;
                for (int L = std::max(0, K - q); L <= a; ++L) {
                    e[L] += Br;
                    if (e[L] > TOL)
                        return refuse();
                }
                --first;
                ++last;
            }
            cind = ii - 1;
        }
        if (a != p)
            for (int k = 0; k < ph - oldr; ++k)
                Uh.at(kind++) = static_cast<float>(U[a]);
        for (int k = lbz; k <= ph; ++k)
            Pw.at(cind++) = D(rbpts[k]);
        if (b < m) {
            for (int k = 0; k < r; ++k)
                bpts[k] = Nextbpts[k];
            for (int k = r; k <= p; ++k)
                bpts[k] = C(Qw[b - p + k]);
            a = b;
            ++b;
        } else {
            for (int k = 0; k <= ph; ++k)
                Uh.at(kind + k) = static_cast<float>(U[b]);
        }
    }
    const int nh = mh - ph - 1;
    sCurveData out;
    out.order = p;
    out.U.assign(Uh.begin(), Uh.begin() + (mh + 1));
    out.P.assign(Pw.begin(), Pw.begin() + (nh + 1));
    Write(m_curve, out);
    VUZ_FRAME_END
}

// ---- whole curve ----

void CNURBS_Curve_Modify::Reparameterise(double start, double end)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Reparameterise"))
    m_curve.Validate();
    if (!(end > start))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Invalid parameteric values for reparametrisation");
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "The curve is not clamped, this method works with clamped curves only");
    const float scale = static_cast<float>((end - start) / m_curve.GetRangeU());
    const int p = m_curve.GetDegree(), n = m_curve.GetNumCtrl(), m = m_curve.GetNumKnots();
    const double u0 = m_curve.get_Knots(p);
    CNURBS_KnotVector& U = m_curve.GetKnotVector();
    for (int i = 0; i < m; ++i) {
        float k;
        if (i <= p)
            k = static_cast<float>(start);
        else if (i < n)
            k = static_cast<float>((U[i] - u0) * scale + start);
        else
            k = static_cast<float>(end);
        U[i] = k;
    }
    m_curve.Cache.OnModify();
    VUZ_FRAME_END
}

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

void CNURBS_Curve_Modify::Smooth(int iterations)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Smooth"))
    m_curve.Validate();
    const int n = m_curve.GetNumCtrl();
    std::vector<CPoint3f> copy(static_cast<std::size_t>(n));
    for (int pass = 0; pass < iterations; ++pass) {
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
    const int p = c.GetDegree();
    for (int i = p + 1; i < c.GetNumCtrl(); ++i)
        if (static_cast<float>(c.get_Knots(i)) == v)
            return c.get_Knots(i);
    return v;
}

} // namespace

void CNURBS_Curve_Modify::Rebuild(int N)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("Rebuild"))
    if (N < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "Insufficient number of knot spans specified.");
    if (m_curve.IsPeriodic())
        VUZ_THROW_P(ZPK_INVALID_CURVE_PARAMETER, vuz_frame_name_, "", "The curve is not clamped, this method expects a clamped curve.");
    const int p = m_curve.GetDegree();
    const float h = static_cast<float>(m_curve.GetRangeU() / N);
    std::vector<float> old(static_cast<std::size_t>(m_curve.GetNumKnots()));
    for (std::size_t i = 0; i < old.size(); ++i)
        old[i] = static_cast<float>(m_curve.get_Knots(static_cast<int>(i)));
    const float start = static_cast<float>(m_curve.GetStartU());
    std::vector<float> K;
    for (int j = 1; j <= N - 1; ++j)
        K.push_back(start + static_cast<float>(j) * h);

    // Rebuilt apart and committed whole on success.
    CNURBS_Curve work(nullptr);
    work.Copy(m_curve);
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

// ---- lists of curves ----

int ComputeMultiplicity(const double* value, const double* a, int n)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::ComputeMultiplicity")
    return ComputeMultiplicity<double>(*value, a, n);
}

namespace {

void CheckList(const char* function, CZPK_ObjectList<CNURBS_Curve>* list)
{
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "pCurves", "Null Pointer");
    if (list->Count() < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, "outputCurves", "Min 2 curves required for this operation");
}

void CheckClamped(const char* function, CZPK_ObjectList<CNURBS_Curve>* list)
{
    for (int c = 0; c < list->Count(); ++c)
        if (list->GetAt(c)->IsPeriodic())
            VUZ_THROW_P(ZPK_INVALID_CURVE_PARAMETER, function, "sectionCurves", "The input curves need to be clamped");
}

} // namespace

void CNURBS_Curve_Modify::MakeDegreeUniform(CZPK_ObjectList<CNURBS_Curve>* pCurves)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MakeDegreeUniform"))
    CheckList(vuz_frame_name_, pCurves);
    int highest = 0;
    for (int c = 0; c < pCurves->Count(); ++c)
        highest = std::max(highest, pCurves->GetAt(c)->GetOrder());
    // A periodic curve that would need elevating is refused before any curve changes.
    for (int c = 0; c < pCurves->Count(); ++c) {
        const CNURBS_Curve* curve = pCurves->GetAt(c);
        if (curve->GetOrder() < highest && curve->IsPeriodic())
            VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, VUZ_MODIFY_NAME("ElevateDegree"), "",
                        "The curve is periodic, cannot perform degree elevation.");
    }
    for (int c = 0; c < pCurves->Count(); ++c) {
        CNURBS_Curve* curve = pCurves->GetAt(c);
        while (curve->GetOrder() < highest)
            curve->Modify.ElevateDegree();
    }
    VUZ_FRAME_END
}

namespace {

// Degree made uniform, every curve on [0, 1], and the merged knot vector of all of them.
template <class Merge>
CZPK_Array<double> PrepareCompatible(CZPK_ObjectList<CNURBS_Curve>* list, Merge merge)
{
    CNURBS_Curve_Modify::MakeDegreeUniform(list);
    for (int c = 0; c < list->Count(); ++c)
        list->GetAt(c)->Modify.Reparameterise(0.0, 1.0);
    CZPK_Array<double> merged;
    for (int c = 0; c < list->Count(); ++c) {
        CZPK_Array<double> knots;
        list->GetAt(c)->Extract.KnotVector(&knots);
        merge(knots, &merged);
    }
    return merged;
}

// Inserts u into the curve until it holds it mult times; returns the number inserted.
int RaiseTo(CNURBS_Curve& c, double u, int mult)
{
    int added = 0;
    for (int s = c.Analyse.ComputeKnotMultiplicity(u); s < mult; ++s, ++added)
        c.Modify.InsertKnot(u, 1);
    return added;
}

} // namespace

void CNURBS_Curve_Modify::MakeCurvesCompatible(CZPK_ObjectList<CNURBS_Curve>* pCurves)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MakeCurvesCompatible"))
    CheckList(vuz_frame_name_, pCurves);
    CheckClamped(vuz_frame_name_, pCurves);
    const CZPK_Array<double> merged = PrepareCompatible(pCurves, &MergeTwoKnotVectors);
    const int size = merged.Count();
    for (int c = 0; c < pCurves->Count(); ++c) {
        CNURBS_Curve& curve = *pCurves->GetAt(c);
        for (int i = 0; i < size;) {
            const int mult = ComputeMultiplicity(&merged[i], &merged[0], size);
            RaiseTo(curve, merged[i], mult);
            i += mult;
        }
    }
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(CZPK_ObjectList<CNURBS_Curve>* pCurves, double factor)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MakeCurvesCompatibleApprox"))
    CheckList(vuz_frame_name_, pCurves);
    if (factor < 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "knot_reduction_factor", "The knot_reduction_factor cannot be negative");
    CheckClamped(vuz_frame_name_, pCurves);
    const CZPK_Array<double> merged = PrepareCompatible(pCurves, &MergeTwoKnotVectors);
    const int k = pCurves->GetAt(0)->GetOrder();
    int N = pCurves->GetAt(0)->GetNumKnots();
    for (int c = 0; c < pCurves->Count(); ++c)
        N = std::max(N, pCurves->GetAt(c)->GetNumKnots());
    const double step = (1.0 / N) * factor;
    const int size = merged.Count();

    // Thinned on distinct values, so that every curve ends with the same knots.
    std::vector<int> kept, removed;
    for (int i = k; i < size - k;) {
        const int mult = ComputeMultiplicity(&merged[i], &merged[0], size);
        if (kept.empty() || merged[i] - merged[kept.back()] > step)
            kept.push_back(i);
        else
            removed.push_back(i);
        i += mult;
    }
    for (int c = 0; c < pCurves->Count(); ++c) {
        CNURBS_Curve& curve = *pCurves->GetAt(c);
        const int initial = curve.GetNumKnots();
        int added = 0, gone = 0;
        for (int i : kept)
            added += RaiseTo(curve, merged[i], ComputeMultiplicity(&merged[i], &merged[0], size));
        for (int i : removed) {
            while (curve.Analyse.ComputeKnotMultiplicity(merged[i]) > 0) {
                curve.Modify.RemoveKnot(merged[i]);
                ++gone;
            }
        }
        Output.DebugOut("processing curve - %d, initial knots = %d, knots added = %d, knots removed = %d, total knots = %d", c,
                        initial, added, gone, curve.GetNumKnots());
    }
    VUZ_FRAME_END
}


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
    if (u1 < start)
        u1 = start;
    if (u2 > end)
        u2 = end;
    const ERenderType render = m_curve.GetRenderType();
    CNURBS_Curve work(nullptr);
    work.Copy(m_curve);
    work.Extract.CurveSegment(u1, u2, &work);
    work.SetPeriodic(false);
    if (closed) {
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
    const int p = c.GetDegree(), n = c.GetUpperIndex(), h = p / 2;
    for (int i = 0; i < h; ++i) {
        c.set_CtrlPts(n - i, c.get_CtrlPts(p - 1 - i));
        c.set_CtrlPts(i, c.get_CtrlPts(n - p + 1 + i));
    }
}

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
        for (int i = 0; i < p; ++i) {
            U[i] = U[p] - (U[m - p] - U[m - 2 * p + i]);
            U[m - i] = U[m - p] + (U[2 * p - i] - U[p]);
        }
        if (p % 2 == 1) {
            const CCtrlPoint& a = work.get_CtrlPts(0);
            const CCtrlPoint& b = work.get_CtrlPts(n);
            const CCtrlPoint mid((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5, (a.w + b.w) * 0.5);
            work.set_CtrlPts(n - h, mid);
            work.set_CtrlPts(h, mid);
        }
        Wrap(work);
        work.SetPeriodic(true);
        work.SetClosed(true);
        work.Cache.OnModify();
        if (!wasPeriodic)
            work.Modify.Clamp();
    }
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
    const CPoint3d Qd = atEnd ? Pd + Td * d : Pd - Td * d;
    const CPoint3f Q(static_cast<float>(Qd.x), static_cast<float>(Qd.y), static_cast<float>(Qd.z));
    CNURBS_Curve E(nullptr);
    if (atEnd)
        E.Create.FromTwoPoints(P, Q, 4, 3);
    else
        E.Create.FromTwoPoints(Q, P, 4, 3);
    const double L = curve.Analyse.ComputeDistanceAlongCurve(0.001f, u0, u1);
    const double e = (u1 - u0) * d / L;
    E.Modify.Reparameterise(E.GetStartU(), E.GetStartU() + e);
    const double step = (u1 - u0) / curve.GetNumKnotSpans();
    const double es = E.GetStartU(), ee = E.GetEndU();
    if (atEnd) {
        for (int j = 1; es + j * step < ee; ++j)
            E.Modify.InsertKnot(es + j * step, 1);
    } else {
        for (int j = 1; ee - j * step > es; ++j)
            E.Modify.InsertKnot(ee - j * step, 1);
    }
    CNURBS_Curve C(nullptr), work(nullptr);
    C.Copy(curve);
    if (atEnd)
        work.Merge.Basic(C, E, true);
    else
        work.Merge.Basic(E, C, true);
    // The junction was stored as float by the join.
    work.Modify.RemoveKnot(KnotOfFloat(work, static_cast<float>(atEnd ? u1 : ee)));
    curve.Copy(work);
}

} // namespace

void CNURBS_Curve_Modify::ExtrapolateEnd(double distance)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ExtrapolateEnd"))
    Extrapolate(m_curve, distance, true, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Curve_Modify::ExtrapolateStart(double distance)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("ExtrapolateStart"))
    Extrapolate(m_curve, distance, false, vuz_frame_name_);
    VUZ_FRAME_END
}

#undef VUZ_MODIFY_NAME

} // namespace VUZ
