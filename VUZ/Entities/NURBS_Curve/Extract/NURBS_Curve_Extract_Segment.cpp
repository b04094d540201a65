// The curve segment and the two inflexion searches of the extract family.
#include "VUZ/Entities/NURBS_Curve/Extract/NURBS_Curve_Extract.h"

#include "VUZ/Algorithms/VUZ_SortedSearch.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cmath>

namespace VUZ {

namespace {

// Works in double throughout, so neither the products nor their sum are rounded to single
// precision before the sign and angle tests that use them.
double Dot(const CPoint3f& a, const CPoint3f& b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
}

// The reported parameter name is fixed because both searches call their output pInflexionPts. Null
// is tested first, so the type check only sees a non-null pointer.
void CheckPointSetOutput(const CPointSet* out, const char* func)
{
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "pInflexionPts", "Null Pointer");
    if (!IsPointSetObject(out))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, "pInflexionPts", "Invalid Pointer");
}

} // namespace

// Raises both ends to at least p knot copies in a working copy, where the curve then passes
// through a control point, and cuts out the knots and control points between them. For a cubic on
// {0,0,0,0,0.5,1,1,1,1} cut to [0, 0.5], 0.5 is inserted twice, then a = 1, b = 4 and m = 4:
// control points 0 to 3 are kept.
void CNURBS_Curve_Extract::CurveSegment(double u_start, double u_end, CNURBS_Curve* pExtractedCurve)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::CurveSegment")
    if (!pExtractedCurve)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pExtractedCurve", "Null Pointer");
    if (!IsCNURBS_Curve(pExtractedCurve))
        VUZ_THROW_P(ZPK_INVALID_POINTER, vuz_frame_name_, "pExtractedCurve", "Invalid Pointer");
    const double lo = m_curve.GetStartU(), hi = m_curve.GetEndU();
    if (!IsInInterval(&u_start, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "u_start", "Parameter out of range");
    if (!IsInInterval(&u_end, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "u_end", "Parameter out of range");
    if (!(u_end > u_start))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "", "u_start should be less than u_end");

    // Built with a null header, so the scratch curve joins no global list and uses up no default
    // name number.
    CNURBS_Curve work(nullptr);
    work.Copy(m_curve);
    const int p = work.GetDegree();
    // Both multiplicities can be taken before either insertion, because u_end > u_start: adding
    // copies of one value does not change the count of the other.
    const int s = work.Analyse.ComputeKnotMultiplicity(u_start);
    const int e = work.Analyse.ComputeKnotMultiplicity(u_end);
    if (p - s > 0)
        work.Modify.InsertKnot(u_start, p - s);
    if (p - e > 0)
        work.Modify.InsertKnot(u_end, p - e);

    // Fetched only now, since the insertions lengthen the knot array.
    const double* K = work.get_Knots();
    const int nk = work.GetNumKnots();
    // The segment starts at the first of the last p copies of u_start, so that a start clamped
    // with p + 1 copies begins at control point 0.
    int a = LowerBoundIndex<double>(u_start, K, nk);
    while (a + p < nk && K[a + p] == u_start)
        ++a;
    const int b = LowerBoundIndex<double>(u_end, K, nk);
    const int m = b - a + 1;

    CNURBS_Curve seg(nullptr);
    seg.SetClosed(false);
    seg.SetPeriodic(false);
    seg.SetNonRational(work.IsNonRational());
    // A curve of m control points and order p + 1 has m + p + 1 knots. The loop copies the inner m
    // + p - 1, and the first and last are then doubled to give p + 1 equal knots at each end. In
    // the cubic example the copied 0,0,0,0.5,0.5,0.5 becomes four zeros and four 0.5s.
    seg.CheckSpace(static_cast<unsigned>(m), static_cast<unsigned>(p + 1));
    for (int i = 1; i <= m + p - 1; ++i)
        seg.set_Knots(i, K[a + i - 1]);
    seg.set_Knots(0, seg.get_Knots(1));
    seg.set_Knots(m + p, seg.get_Knots(m + p - 1));
    for (int i = 0; i < m; ++i)
        seg.set_CtrlPts(i, work.get_CtrlPts(a - 1 + i));
    pExtractedCurve->Copy(seg);
    VUZ_FRAME_END
}

// Compares only the two ends of the interval. The tangent test comes first and settles the answer
// alone; the binormals, tangent cross curvature, are needed only when the direction has hardly
// turned.
bool CNURBS_Curve_Extract::CurvatureChangeForSegment(double a, double b) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::CurvatureChangeForSegment")
    CPoint3f ka, kb;
    m_curve.Analyse.ComputeCurvature(a, &ka);
    m_curve.Analyse.ComputeCurvature(b, &kb);
    CPoint3f ta = m_curve.Analyse.ComputeTangent(a);
    CPoint3f tb = m_curve.Analyse.ComputeTangent(b);
    ka.Normalise();
    kb.Normalise();
    ta.Normalise();
    tb.Normalise();
    // 8 atan(1) is a full turn in radians, so this is 10 degrees, about 0.1745, with a cosine near
    // 0.985. A dot product of unit tangents below that means a larger turn.
    const double angle = 8.0 * std::atan(1.0) * 10.0 / 360.0;
    if (Dot(ta, tb) < std::cos(angle))
        return true;
    CPoint3f ba, bb;
    ba.Cross(ta, ka);
    bb.Cross(tb, kb);
    // Opposite binormals give a negative dot product. Zero or NaN does not count as a flip.
    return static_cast<float>(Dot(ba, bb)) < 0.0f;
    VUZ_FRAME_END
}

// Recursive: each level halves the interval and descends into a half that still passes
// CurvatureChangeForSegment, the left one first. An end whose curvature is already below 1e-5 is
// returned at once.
float CNURBS_Curve_Extract::ApproximateInflexionPoint(double a, double b) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::ApproximateInflexionPoint")
    if (!CurvatureChangeForSegment(a, b))
        return -1.0f;
    const double mid = static_cast<float>((a + b) / 2.0);
    CPoint3f k;
    m_curve.Analyse.ComputeCurvature(a, &k);
    if (k.Mag() < 1e-5f)
        return static_cast<float>(a);
    m_curve.Analyse.ComputeCurvature(b, &k);
    if (k.Mag() < 1e-5f)
        return static_cast<float>(b);
    // Ends the recursion. From a width of 0.001 the half widths run 0.0005, 0.00025, 0.000125 and
    // 0.0000625, so the fourth level returns its left end.
    if (mid - a < 0.0001)
        return static_cast<float>(a);
    if (CurvatureChangeForSegment(a, mid)) {
        const float r = ApproximateInflexionPoint(a, mid);
        if (r > 0.0f)
            return r;
    }
    if (CurvatureChangeForSegment(mid, b)) {
        const float r = ApproximateInflexionPoint(mid, b);
        if (r > 0.0f)
            return r;
    }
    // Reached when neither half confirms the change. A tangent turning evenly by 12 degrees passes
    // the test on the whole interval, but its halves turn by only 6 each, so a mere bend is
    // dropped here.
    return -1.0f;
    VUZ_FRAME_END
}

void CNURBS_Curve_Extract::InflexionPoints(CPointSet* pInflexionPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::InflexionPoints")
    m_curve.Validate();
    CheckPointSetOutput(pInflexionPts, vuz_frame_name_);
    // Emptied only after the curve and the output have passed their checks, so a throw from either
    // leaves the old points in place.
    pInflexionPts->Reset();
    const float start = static_cast<float>(m_curve.GetStartU());
    const float end = static_cast<float>(m_curve.GetEndU());
    const float step = (end - start) / 1000.0f;
    float u = start;
    while (u < end - step) {
        const double next = static_cast<double>(u) + step;
        if (CurvatureChangeForSegment(u, next)) {
            const float r = ApproximateInflexionPoint(u, next);
            if (r > 0.0f)
                pInflexionPts->Modify.AddPoint(m_curve.Analyse.ComputePoint(r), false);
        }
        u = static_cast<float>(next);
    }
    VUZ_FRAME_END
}

void CNURBS_Curve_Extract::InflexionPoints_planar(CPoint3f normal, CPointSet* pInflexionPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::InflexionPoints_planar")
    m_curve.Validate();
    if (normal.Mag() < 1e-6f)
        VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, vuz_frame_name_, "", "Zero magnitude curve normal");
    CheckPointSetOutput(pInflexionPts, vuz_frame_name_);
    pInflexionPts->Reset();
    CPointSet samples(nullptr);
    RegularPointMesh(100, &samples);
    // Only the positions are used here; the tangents stored as normals are ignored.
    const CPointSet_Section& sec = samples.GetSection(0);
    const CPoint3f n = normal.GetNormalised();
    bool positive = true;
    for (int i = 0; i + 2 < sec.GetNumPts(); ++i) {
        const CPoint3f p0 = sec.get_Pts(i), p1 = sec.get_Pts(i + 1), p2 = sec.get_Pts(i + 2);
        const CPoint3f d1 = (p1 - p0).GetNormalised();
        const CPoint3f d2 = (p2 - p1).GetNormalised();
        CPoint3f c;
        c.Cross(d1, d2);
        c.Normalise();
        const double s = Dot(c, n);
        // The first triple only sets the starting sense, so no point can come from it. With
        // turning signs +, +, -, - one point is added, at the third triple, midway along its first
        // chord.
        if (i == 0) {
            positive = s >= 0.0;
            continue;
        }
        // A NaN compares neither way and keeps the sense.
        if ((positive && s < 0.0) || (!positive && s >= 0.0)) {
            positive = !positive;
            pInflexionPts->Modify.AddPoint((p0 + p1) * 0.5f, false);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
