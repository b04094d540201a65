// Extension of a clamped surface beyond one of its four boundaries: a ruled strip from the boundary
// curve to the boundary row pushed outwards, given the parameter length the distance represents,
// joined to the surface. The join is built on a working surface that the surface takes over at the
// end (reset: only its name stays), so a failure anywhere leaves it as it was.
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/Modify/NURBS_Surface_Modify_Lines.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

// The iso-curve at a parameter of the direction (u: CurveAtU).
void IsoCurve(const CNURBS_Surface& s, bool atU, double value, CNURBS_Curve* c)
{
    atU ? s.Extract.CurveAtU(value, c) : s.Extract.CurveAtV(value, c);
}

// Tangent of the middle iso-curve (CurveAtV for u, CurveAtU for v) at its end.
CPoint3f MiddleTangent(const CNURBS_Surface& s, bool atU)
{
    Working<CNURBS_Curve> c;
    IsoCurve(s, atU, atU ? (s.GetStartU() + s.GetEndU()) * 0.5 : (s.GetStartV() + s.GetEndV()) * 0.5, c.Get());
    return c->Analyse.ComputeTangent(c->GetEndU());
}

constexpr double kMaxStripSpans = 10000.0;

// inU: the extension runs in U (the boundary row is a column i = 0 or nU - 1); atEnd: beyond the end.
void Extrapolate(CNURBS_Surface& surface, bool inU, bool atEnd, double D, const char* where)
{
    const double lo = 1.0e-6f, hi = 1.0e9f;
    if (!IsInInterval(&D, &lo, &hi))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, "distance", "Parameter out of range");
    if (surface.IsPeriodicInU() || surface.IsPeriodicInV())
        VUZ_THROW_P(ZPK_INVALID_SURFACE, where, "", "Surface is unclamped");

    // The boundary row pushed outwards along the parameter direction at its nearest surface point.
    Working<CPointSet> pushed;
    const int across = inU ? surface.GetNumCtrlV() : surface.GetNumCtrlU();
    const int last = (inU ? surface.GetNumCtrlU() : surface.GetNumCtrlV()) - 1;
    const float d = static_cast<float>(D);
    for (int j = 0; j < across; ++j) {
        const int i = atEnd ? last : 0;
        const CPoint3d Q = (inU ? surface.get_CtrlPts(i, j) : surface.get_CtrlPts(j, i)).GetCartesianPt();
        const CPoint2f uv = surface.Analyse.ComputeClosestUV(CPoint3f(Q));
        CPoint3f Su, Sv;
        surface.Analyse.ComputeFirstDerivativesAtUV(uv.u, uv.v, &Su, &Sv);
        const CPoint3f step = (inU ? Su : Sv).GetNormalised() * d;
        const CPoint3d moved = atEnd ? Q + step : Q - step;
        pushed->Modify.AddPoint(CPoint3f(moved), false);
    }

    Working<CNURBS_Curve> boundary, pushedCurve, middle;
    if (inU)
        IsoCurve(surface, true, atEnd ? surface.GetEndU() : surface.GetStartU(), boundary.Get());
    else
        IsoCurve(surface, false, atEnd ? surface.GetEndV() : surface.GetStartV(), boundary.Get());
    pushedCurve->Create.InterpolateScan(pushed->GetSection(0), 3, 1);

    Working<CNURBS_Surface> strip;
    if (atEnd)
        strip->Create.FromTwoCurves(*boundary, *pushedCurve);
    else
        strip->Create.FromTwoCurves(*pushedCurve, *boundary);

    if (inU)
        IsoCurve(surface, false, (surface.GetEndV() + surface.GetStartV()) * 0.5, middle.Get());
    else
        IsoCurve(surface, true, (surface.GetEndU() + surface.GetStartU()) * 0.5, middle.Get());
    const double t0 = middle->GetStartU(), t1 = middle->GetEndU();
    const float length = middle->Analyse.ComputeDistanceAlongCurve(0.001f, t0, t1);
    const double delta = (t1 - t0) * D / length;
    strip->Modify.ReparameteriseV(strip->GetStartV(), strip->GetStartV() + delta);

    const double sigma = (t1 - t0) / (inU ? surface.GetNumKnotSpansU() : surface.GetNumKnotSpansV());
    // One knot per span of the surface: a distance many times the surface's size would insert
    // knots without end, so it is refused before anything changes.
    const double spans = (strip->GetEndV() - strip->GetStartV()) / sigma;
    if (!(spans <= kMaxStripSpans))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, "distance", "Parameter out of range");
    int k = 0;
    for (double v = strip->GetStartV() + sigma; v < strip->GetEndV(); v += sigma, ++k)
        strip->Modify.InsertKnotAtV(v, 1);

    Working<CNURBS_Surface> copy, W;
    copy->Copy(surface);
    W->Merge.Basic(*strip, *copy);
    if (inU)
        W->Modify.SwapUV();
    if (CVectorOps::Dot(MiddleTangent(*copy, false), MiddleTangent(*W, false)) < 0.0)
        W->Modify.ReverseU();
    if (CVectorOps::Dot(MiddleTangent(*copy, true), MiddleTangent(*W, true)) < 0.0)
        W->Modify.ReverseV();

    const int order = inU ? copy->GetOrderU() : copy->GetOrderV();
    const int joint = atEnd ? (inU ? copy->GetNumKnotsU() : copy->GetNumKnotsV()) + 1 - order : order + k;
    inU ? W->Modify.RemoveKnotAtUIndex(joint) : W->Modify.RemoveKnotAtVIndex(joint);

    surface.Copy(*W);
}

} // namespace

namespace {
// Where this file's one-step frames say they are.
constexpr CFrameSite kSite = VUZ_FRAME_SITE;
} // namespace

void CNURBS_Surface_Modify::ExtrapolateStartU(double distance)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ExtrapolateStartU">(
        kSite, [&](const char* name) { Extrapolate(m_surface, true, false, distance, name); });
}

void CNURBS_Surface_Modify::ExtrapolateEndU(double distance)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ExtrapolateEndU">(
        kSite, [&](const char* name) { Extrapolate(m_surface, true, true, distance, name); });
}

void CNURBS_Surface_Modify::ExtrapolateStartV(double distance)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ExtrapolateStartV">(
        kSite, [&](const char* name) { Extrapolate(m_surface, false, false, distance, name); });
}

void CNURBS_Surface_Modify::ExtrapolateEndV(double distance)
{
    InFrame<"VUZ::CNURBS_Surface_Modify::ExtrapolateEndV">(
        kSite, [&](const char* name) { Extrapolate(m_surface, false, true, distance, name); });
}

} // namespace VUZ
