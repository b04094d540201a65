// Arc length: chord sums over the chordal subdivision, the parameter at a length and the longest
// and shortest knot spans.
#include "VUZ/Entities/NURBS_Curve/Analyse/NURBS_Curve_Analyse.h"

#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cmath>

namespace VUZ {

namespace {

void CheckTolerance(const char* func, float chordal_tolerance)
{
    if (!(chordal_tolerance > 0.0f))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, func, "chordal_tolerance", "chordal_tolerance must be greater than 0");
}

} // namespace

float CNURBS_Curve_Analyse::ComputeDistanceAlongCurve(float chordal_tolerance, double u_start, double u_end) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeDistanceAlongCurve";
    VUZ_FRAME_BEGIN(kFunc)
    m_curve.Validate();
    const double start = m_curve.GetStartU();
    const double end = m_curve.GetEndU();
    if (!(u_start >= start && u_start <= end))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "u_start", "start value outside valid range");
    if (!(u_end >= start && u_end <= end))
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "u_end", "end value outside valid range");
    if (u_start > u_end)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "", "start value greater than end value");
    CheckTolerance(kFunc, chordal_tolerance);
    if (std::fabs(u_end - u_start) <= 1e-6)
        return 0.0f;
    CZPK_Array<float> list;
    ComputeCurvatureVector(chordal_tolerance, 1e9f, u_start, u_end, &list);
    float length = 0.0f;
    for (int i = 1; i < list.Count(); ++i)
        length += (ComputePoint(list[i]) - ComputePoint(list[i - 1])).Mag();
    return length;
    VUZ_FRAME_END
}

float CNURBS_Curve_Analyse::ComputeParameterAtLength(float chordal_tolerance, float length, int max_iterations) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::ComputeParameterAtLength";
    VUZ_FRAME_BEGIN(kFunc)
    m_curve.Validate();
    CheckTolerance(kFunc, chordal_tolerance);
    const double start = m_curve.GetStartU(), end = m_curve.GetEndU();
    const float s = static_cast<float>(start), e = static_cast<float>(end);
    // The search runs in float; a float end that falls outside the domain is measured at the
    // exact domain end, so that domains float cannot hold are searched too.
    const auto L = [&](float x) {
        const double at = x < start ? start : (x > end ? end : static_cast<double>(x));
        return ComputeDistanceAlongCurve(chordal_tolerance, start, at);
    };
    const float total = L(e);
    if (length < 0.0f || length > total)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, kFunc, "length", "length must be greater than 0 and less than curve length");
    if (length < chordal_tolerance)
        return s;
    if (std::fabs(length - total) < chordal_tolerance)
        return e;

    const float guess = s + length * (e - s) / total;
    const float step = (e - s) / 10.0f;
    float lo = guess;
    while (L(lo) >= length) {
        lo = lo - step;
        if (lo < s) {
            lo = s;
            break;
        }
    }
    float hi = guess;
    while (L(hi) <= length) {
        hi = hi + step;
        if (hi > e) {
            hi = e;
            break;
        }
    }
    float d_lo = L(lo), d_hi = L(hi);
    float previous = 0.0f;
    for (int iterations = 0;;) {
        const float u = lo + (length - d_lo) / (d_hi - d_lo) * (hi - lo);
        const float d = L(u);
        if (iterations > 0 && d == previous) {
            if (std::fabs(length - d) <= 0.001f)
                return u;
            break;
        }
        if (length >= d) {
            lo = u;
            d_lo = d;
        } else {
            hi = u;
            d_hi = d;
        }
        if (++iterations > max_iterations)
            break;
        previous = d;
        if (std::fabs(length - d) <= 1e-6f)
            return u;
    }
    VUZ_THROW_P(ZPK_STD_EXCEPTION, kFunc, "", "ComputeParameterAtGivenLength() - solution not able to converge.");
    VUZ_FRAME_END
}

namespace {

// The longest (longest = true) or shortest knot span by arc length; ties keep the first.
double ExtremeSpan(const CNURBS_Curve& curve, const char* func, int* span_index, double chordal_tolerance, bool longest)
{
    curve.Validate();
    if (!span_index)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, func, "span_index", "Null Pointer");
    const CNURBS_KnotVector& U = curve.GetKnotVector();
    const int p = curve.GetDegree();
    const float tol = static_cast<float>(chordal_tolerance);
    double best = longest ? 0.0 : curve.Analyse.ComputeDistanceAlongCurve(tol, U[p], U[p + 1]);
    *span_index = p;
    for (int i = p; i < curve.GetNumCtrl(); ++i) {
        if (U[i] == U[i + 1] && i != p)
            continue;
        const double len = curve.Analyse.ComputeDistanceAlongCurve(tol, U[i], U[i + 1]);
        Output.DebugOut("span: %d, len=%lf", i, len);
        if (longest ? len > best : len < best) {
            best = len;
            *span_index = i;
        }
    }
    return best;
}

} // namespace

double CNURBS_Curve_Analyse::FindMaxLengthKnotSpan(int* span_index, double chordal_tolerance) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::FindMaxLengthKnotSpan";
    VUZ_FRAME_BEGIN(kFunc)
    return ExtremeSpan(m_curve, kFunc, span_index, chordal_tolerance, true);
    VUZ_FRAME_END
}

double CNURBS_Curve_Analyse::FindMinLengthKnotSpan(int* span_index, double chordal_tolerance) const
{
    static constexpr const char* kFunc = "VUZ::CNURBS_Curve_Analyse::FindMinLengthKnotSpan";
    VUZ_FRAME_BEGIN(kFunc)
    return ExtremeSpan(m_curve, kFunc, span_index, chordal_tolerance, false);
    VUZ_FRAME_END
}

} // namespace VUZ
