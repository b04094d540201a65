/*
 * Reads points, tangents and knots off a curve and hands them back by value or in an output object
 * the caller supplies. CtrlPoints, GrevillePoints, RegularPointMesh and KnotBasedPointMesh check
 * curve and output through CheckOutput, compute all points into local vectors and only then write
 * the set through WriteFirstSection. CurvaturePointMesh makes its own checks and evaluates while
 * it fills the set. Of the point set methods, only CtrlPoints and GrevillePoints reset the set
 * first; the others rely on CheckSpace to size it. GetMesh and GetRenderMesh pass on what the
 * curve's cache returns.
 */
#include "VUZ/Entities/NURBS_Curve/Extract/NURBS_Curve_Extract.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <vector>

namespace VUZ {

namespace {

// The curve validated, then the output pointer: ZPK_NULL_PARAMETER for null, 1 for an object that is not
// exactly a point set.
void CheckOutput(const CNURBS_Curve& curve, const CPointSet* out, const char* func, const char* name)
{
    // The curve comes first, so with a bad curve and a bad pointer the curve's error is the one
    // raised. The null test must precede the type test, which is handed the pointer.
    curve.Validate();
    if (!out)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, name, "Null Pointer");
    if (!IsPointSetObject(out))
        VUZ_THROW_P(ZPK_INVALID_POINTER, func, name, "Invalid Pointer");
}

// Writes the given points (and normals when given) into the first section, with one notice.
void WriteFirstSection(CPointSet* out, const std::vector<CPoint3f>& pts, const std::vector<CPoint3f>* nms,
                       const std::vector<CPoint2f>* cuv)
{
    // The number of points sets the section size; nms and cuv, when given, are read with the same
    // index and need at least as many entries.
    const int n = static_cast<int>(pts.size());
    // The mask names just the arrays the loop will write, so each optional vector adds its own bit
    // before the space is requested.
    unsigned long mask = PTS_DATA_PTS;
    if (nms)
        mask |= PTS_DATA_NMS;
    if (cuv)
        mask |= PTS_DATA_CUV;
    // Sizing comes before GetSection(0) and the indexed writes, which need one section with room
    // for n points.
    out->CheckSpace(1, n, mask);
    CPointSet_Section& section = out->GetSection(0);
    {
        // The inner braces destroy halt before Cache.OnModify() is called, so the notice comes
        // after the hold on updates has ended.
        CHaltUpdate halt;
        for (int i = 0; i < n; ++i) {
            section.set_Pts(i, pts[static_cast<std::size_t>(i)]);
            if (nms)
                section.set_Nms(i, (*nms)[static_cast<std::size_t>(i)]);
            if (cuv)
                section.set_CUV(i, (*cuv)[static_cast<std::size_t>(i)]);
        }
    }
    out->Cache.OnModify();
}

// C or C' at the start or the end of the domain, after validating the curve.
CPoint3f AtDomainEnd(const CNURBS_Curve& curve, bool atEnd, bool tangent)
{
    curve.Validate();
    // The domain ends are used as doubles, with no rounding through float as in the sampled
    // meshes. atEnd true with tangent false gives the end point.
    const double u = atEnd ? curve.GetEndU() : curve.GetStartU();
    return tangent ? curve.Analyse.ComputeTangent(u) : curve.Analyse.ComputePoint(u);
}

} // namespace

CPoint3f CNURBS_Curve_Extract::StartPoint() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::StartPoint")
    return AtDomainEnd(m_curve, false, false);
    VUZ_FRAME_END
}

CPoint3f CNURBS_Curve_Extract::EndPoint() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::EndPoint")
    return AtDomainEnd(m_curve, true, false);
    VUZ_FRAME_END
}

// The tangent is returned as computed; its length is not brought to one here.
CPoint3f CNURBS_Curve_Extract::StartTangent() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::StartTangent")
    return AtDomainEnd(m_curve, false, true);
    VUZ_FRAME_END
}

CPoint3f CNURBS_Curve_Extract::EndTangent() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::EndTangent")
    return AtDomainEnd(m_curve, true, true);
    VUZ_FRAME_END
}

void CNURBS_Curve_Extract::CtrlPoints(CPointSet* pCtrlPts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::CtrlPoints")
    CheckOutput(m_curve, pCtrlPts, "VUZ::CNURBS_Curve_Extract::CtrlPoints", "pCtrlPts");
    const CZPK_Array<CCtrlPoint>& ctrl = m_curve.GetCtrlPtArray();
    // All points converted before the set is emptied: a zero weight throws with the set as it was.
    std::vector<CPoint3f> pts(static_cast<std::size_t>(ctrl.Count()));
    // Divides out the weight: a stored (2, 2, 0, 2) becomes (1, 1, 0).
    for (int i = 0; i < ctrl.Count(); ++i)
        pts[static_cast<std::size_t>(i)] = CPoint3f(ctrl[i].GetCartesianPt());
    pCtrlPts->Reset();
    WriteFirstSection(pCtrlPts, pts, nullptr, nullptr);
    VUZ_FRAME_END
}

void CNURBS_Curve_Extract::GrevillePoints(CPointSet* pGrevillePts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::GrevillePoints")
    CheckOutput(m_curve, pGrevillePts, "VUZ::CNURBS_Curve_Extract::GrevillePoints", "pGrevillePts");
    const float* g = m_curve.Analyse.GetGrevPts();
    // One point per control point, but lying on the curve: the Greville abscissae are evaluated,
    // so the control points themselves do not appear in the result.
    const int n = m_curve.GetNumCtrl();
    std::vector<CPoint3f> pts(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pts[static_cast<std::size_t>(i)] = m_curve.Analyse.ComputePoint(g[i]);
    // Reset waits until every point is evaluated, so an exception from the evaluation leaves the
    // set as it was.
    pGrevillePts->Reset();
    WriteFirstSection(pGrevillePts, pts, nullptr, nullptr);
    VUZ_FRAME_END
}

// Samples the domain at even parameter steps, which need not be even distances along the curve.
// Both ends are included when num_pts is at least 2.
void CNURBS_Curve_Extract::RegularPointMesh(int num_pts, CPointSet* pRegularPts) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Extract::RegularPointMesh";
    VUZ_FRAME_BEGIN(kFunc)
    CheckOutput(m_curve, pRegularPts, kFunc, "pRegularPts");
    if (num_pts < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "num_pts", "Number of points less than 1");
    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    // A single point would divide by zero; it gets step 0 and lies at the start. Five points over
    // a domain from 0 to 1 get step 0.25.
    const float step = num_pts == 1 ? 0.0f : static_cast<float>(m_curve.GetRangeU() / (num_pts - 1));
    std::vector<CPoint3f> pts(static_cast<std::size_t>(num_pts));
    std::vector<CPoint3f> nms(static_cast<std::size_t>(num_pts));
    for (int i = 0; i < num_pts; ++i) {
        // Each parameter is computed from start rather than by adding up steps, so rounding does
        // not build up along the curve.
        float u = static_cast<float>(start + static_cast<double>(i) * step);
        // The step is rounded to float and can carry the last sample past the end, so the
        // parameter is pulled back.
        if (end < u)
            u = static_cast<float>(end);
        pts[static_cast<std::size_t>(i)] = m_curve.Analyse.ComputePoint(u);
        // The normal slot of each point holds the curve's tangent there, with the length
        // ComputeTangent gives it.
        nms[static_cast<std::size_t>(i)] = m_curve.Analyse.ComputeTangent(u);
    }
    WriteFirstSection(pRegularPts, pts, &nms, nullptr);
    VUZ_FRAME_END
}

// Places pts_per_knot_span points inside each knot span of non-zero length, so the total is that
// number times the number of such spans.
void CNURBS_Curve_Extract::KnotBasedPointMesh(int pts_per_knot_span, CPointSet* pKnotBasedPts) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Extract::KnotBasedPointMesh";
    VUZ_FRAME_BEGIN(kFunc)
    CheckOutput(m_curve, pKnotBasedPts, kFunc, "pKnotBasedPts");
    if (pts_per_knot_span < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "pts_per_knot_span", "Number of points per knot less than 1");
    const CNURBS_KnotVector& knots = m_curve.GetKnotVector();
    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    const int n = pts_per_knot_span;
    // Every counted span checked against the domain before the set is sized: the outer spans of a
    // periodic curve cannot be evaluated.
    std::vector<int> spans;
    for (int i = 0; i + 1 < knots.Count(); ++i) {
        // Repeated knots enclose no interval. Of {0, 0, 0, 0, 0.5, 1, 1, 1, 1} only spans 3 and 4
        // remain, from 0 to 0.5 and from 0.5 to 1.
        if (knots[i] == knots[i + 1])
            continue;
        if (knots[i] < start || knots[i + 1] > end)
            VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "Parametric value out of range.");
        spans.push_back(i);
    }
    std::vector<CPoint3f> pts;
    pts.reserve(spans.size() * static_cast<std::size_t>(n));
    for (int i : spans) {
        const double a = knots[i];
        const float du = static_cast<float>(knots[i + 1] - a);
        // Dividing by n + 1 keeps the samples between the knots and off them: in a span from 0 to
        // 0.5, n = 3 gives step 0.125 and parameters 0.125, 0.25 and 0.375.
        const float step = du / static_cast<float>(n + 1);
        for (int j = 1; j <= n; ++j)
            pts.push_back(m_curve.Analyse.ComputePoint(static_cast<float>(a + static_cast<double>(j) * step)));
    }
    WriteFirstSection(pKnotBasedPts, pts, nullptr, nullptr);
    VUZ_FRAME_END
}

// Copies the knots, repeats included, into the caller's array and replaces its contents. Unlike
// the point set methods it does not validate the curve first.
void CNURBS_Curve_Extract::KnotVector(CZPK_Array<double>* pKnots) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::KnotVector")
    if (!pKnots)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pKnots", "Null Pointer");
    const CNURBS_KnotVector& knots = m_curve.GetKnotVector();
    pKnots->Reset();
    // The array must have its size before the loop, which assigns by index and does not append.
    pKnots->CheckSpace(knots.Count());
    for (int i = 0; i < knots.Count(); ++i)
        (*pKnots)[i] = knots[i];
    VUZ_FRAME_END
}

void CNURBS_Curve_Extract::CurvaturePointMesh(float chordal_tol, float max_chord_length, CPointSet* pCurvaturePts) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::CurvaturePointMesh")
    m_curve.Validate();
    if (!pCurvaturePts)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pCurvaturePts", "Null Pointer");
    if (!IsPointSetObject(pCurvaturePts))
        VUZ_THROW_P(ZPK_INVALID_POINTER, vuz_frame_name_, "pCurvaturePts", "Invalid Pointer");
    // Written as a negated comparison so that a NaN is refused too; chordal_tol <= 0 would let it
    // through. The chord length test below works the same way.
    if (!(chordal_tol > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "chordal_tol", "chordal_tol must be greater than 0");
    if (!(max_chord_length > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "max_chord_length",
                    "max_chord_length must be greater than 0");

    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    CZPK_Array<float> params;
    // The number of points is known only after this call, so the set is sized afterwards, and an
    // exception here leaves it untouched.
    m_curve.Analyse.ComputeCurvatureVector(chordal_tol, max_chord_length, start, end, &params);
    const int k = params.Count();

    pCurvaturePts->CheckSpace(1, k, PTS_DATA_PTS | PTS_DATA_CUV);
    // Only the first and last parameters are compared with the domain, so at least one must have
    // been returned. An overrun is reported and the fill still goes ahead.
    if (static_cast<double>(params[0]) < start || static_cast<double>(params[k - 1]) > end)
        Output.Error("Knot vector overrun");
    CPointSet_Section& section = pCurvaturePts->GetSection(0);
    {
        // One notice for the whole fill.
        CHaltUpdate halt;
        for (int i = 0; i < k; ++i) {
            section.set_Pts(i, m_curve.Analyse.ComputePoint(params[i]));
            // Stores the curve parameter beside each point, so a point can be traced back to its
            // place on the curve; the second coordinate is always 0.
            section.set_CUV(i, CPoint2f(params[i], 0.0f));
        }
    }
    pCurvaturePts->Cache.OnModify();
    VUZ_FRAME_END
}

// Returns the pointer from the curve's cache as it is; no points are computed or copied here.
CPointSet* CNURBS_Curve_Extract::GetMesh() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Curve_Extract::GetMesh")
    return m_curve.Cache.GetMesh();
    VUZ_FRAME_END
}

// Goes straight to the cache, without the frame that GetMesh sets up.
CPointSet* CNURBS_Curve_Extract::GetRenderMesh() const { return m_curve.Cache.GetRenderMesh(); }

} // namespace VUZ
