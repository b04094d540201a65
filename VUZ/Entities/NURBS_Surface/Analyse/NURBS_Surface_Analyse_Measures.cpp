/*
 * Measures a surface through data taken out of it: sampled points, iso-curves or a triangulated
 * patch. Both knot-span searches are one routine, SpanSearch, run with opposite flags: it walks
 * the distinct knots of U and then of V, extracts the iso-curve at that parameter and keeps the
 * best span across both directions. The other members compare gaps between opposite edges,
 * classify a control-point index, estimate memory and add up a mesh area.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <climits>
#include <memory>

namespace VUZ {

namespace {

// Knot indices of the iso-curves measured: the domain start p, then every i up to N + 1 whose knot
// differs from the one before.
template <class F>
void ForEachKnotLine(const CNURBS_KnotVector& K, int nCtrl, int p, F&& f)
{
    // Comparing with the previous knot drops repeats, so an interior multiple knot gives one line,
    // at its first index. For degree 2, four control points and knots 0,0,0,1,2,2,2, f gets 2, 3
    // and 4; index 5 repeats the value 2 and is skipped.
    for (int i = p; i <= nCtrl + 1 && i < K.Count(); ++i)
        if (i == p || K[i] != K[i - 1])
            f(i);
}

void IsoCurve(const CNURBS_Surface& s, bool inU, double t, CNURBS_Curve& curve)
{
    if (inU)
        s.Extract.CurveAtU(t, &curve);
    else
        s.Extract.CurveAtV(t, &curve);
}

void CheckSpanOutputs(const char* where, int* span_index, int* curve_index, bool* found_on_u)
{
    if (!span_index)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, "span_index", "Null Pointer");
    if (!curve_index)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, "curve_index", "Null Pointer");
    if (!found_on_u)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, "found_on_u", "Null Pointer");
}

// The longest (or shortest) span of the iso-curve at t; *span its start knot index.
double LineSpan(const CNURBS_Surface& s, bool inU, double t, bool longest, int* span, double tolerance)
{
    CNURBS_Curve work(nullptr);
    IsoCurve(s, inU, t, work);
    *span = 0;
    return longest ? work.Analyse.FindMaxLengthKnotSpan(span, tolerance)
                   : work.Analyse.FindMinLengthKnotSpan(span, tolerance);
}

double SpanSearch(const CNURBS_Surface& s, const char* where, bool longest, int* span_index, int* curve_index,
                  bool* found_on_u, double tolerance)
{
    s.Validate();
    CheckSpanOutputs(where, span_index, curve_index, found_on_u);
    // Shared by both passes, so V lines compete with the best U line, and the strict comparisons
    // keep the line found first on a tie. In a longest search the two indices are written only
    // once some length exceeds zero.
    double best = 0.0;
    *found_on_u = true;
    for (const bool inU : {true, false}) {
        const CNURBS_KnotVector& K = inU ? s.GetKnotVectorU() : s.GetKnotVectorV();
        const int p = (inU ? s.GetOrderU() : s.GetOrderV()) - 1;
        const int n = inU ? s.GetNumCtrlU() : s.GetNumCtrlV();
        int span = 0;
        // The shortest is seeded by the start line: in U always, in V only when strictly shorter.
        if (!longest) {
            const double len = LineSpan(s, inU, K[p], false, &span, tolerance);
            if (inU || len < best) {
                *found_on_u = inU;
                *span_index = span;
                *curve_index = 1;
                best = len;
            }
        }
        ForEachKnotLine(K, n, p, [&](int i) {
            const double len = LineSpan(s, inU, K[i], longest, &span, tolerance);
            Output.DebugOut(inU ? "u curve %d, span: %d, len=%lf" : "v curve %d, span: %d, len=%lf", i, span, len);
            // Curve numbers start at 1 for the domain start: with degree 3, knot index 3 gives 1
            // and index 5 gives 3. Skipped repeats still use up a number, so this is a knot
            // position, not a count of measured lines.
            if (longest ? len > best : len < best) {
                best = len;
                *span_index = span;
                *curve_index = i - p + 1;
                *found_on_u = inU;
            }
        });
    }
    return best;
}

} // namespace

// Compares the gap between the U ends at mid V with the gap between the V ends at mid U; true when
// the U gap is smaller. The test is relative and has no tolerance: a tube round in U and 5 high
// (gaps 0 and 5) gives true, so does an open patch 1 long in U and 2 in V, and equal gaps give
// false.
bool CNURBS_Surface_Analyse::IsClosedInU() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::IsClosedInU")
    m_surface.Validate();
    const double su = m_surface.GetStartU(), eu = m_surface.GetEndU();
    const double sv = m_surface.GetStartV(), ev = m_surface.GetEndV();
    const double vm = sv + 0.5 * (ev - sv), um = su + 0.5 * (eu - su);
    const float dU = (ComputePointAtUV(su, vm, nullptr) - ComputePointAtUV(eu, vm, nullptr)).Mag();
    const float dV = (ComputePointAtUV(um, sv, nullptr) - ComputePointAtUV(um, ev, nullptr)).Mag();
    return dV > dU;
    VUZ_FRAME_END
}

bool CNURBS_Surface_Analyse::IsPointOnEdge(int ctrlPtIndex) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::IsPointOnEdge")
    m_surface.Validate();
    const int nu = m_surface.GetNumCtrlU(), nv = m_surface.GetNumCtrlV();
    if (ctrlPtIndex < 0 || ctrlPtIndex > nu * nv - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "ctrlPtIndex", "Parameter out of range");
    // Indices run along U first: u = index % nu, v = index / nu. With nu = 4 and nv = 3, index 7
    // ends row 1 and is on the edge, while 5 is u = 1, v = 1 and inside.
    return ctrlPtIndex < nu || ctrlPtIndex >= (nv - 1) * nu || ctrlPtIndex % nu == 0 || (ctrlPtIndex + 1) % nu == 0;
    VUZ_FRAME_END
}

int CNURBS_Surface_Analyse::GetApproxSize() const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::GetApproxSize")
    const long long bytes = static_cast<long long>(m_surface.GetApproxSize()) +
                            static_cast<long long>(sizeof(CNURBS_Surface));
    // Summed in 64 bits, so a huge surface reports INT_MAX instead of wrapping to a negative size.
    return bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
    VUZ_FRAME_END
}

double CNURBS_Surface_Analyse::FindMaxLengthKnotSpan(int* span_index, int* curve_index, bool* found_on_u,
                                                     double tolerance)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::FindMaxLengthKnotSpan")
    return SpanSearch(m_surface, vuz_frame_name_, true, span_index, curve_index, found_on_u, tolerance);
    VUZ_FRAME_END
}

double CNURBS_Surface_Analyse::FindMinLengthKnotSpan(int* span_index, int* curve_index, bool* found_on_u,
                                                     double tolerance)
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::FindMinLengthKnotSpan")
    return SpanSearch(m_surface, vuz_frame_name_, false, span_index, curve_index, found_on_u, tolerance);
    VUZ_FRAME_END
}

// The area is that of a triangle mesh laid over the extracted patch, so its accuracy follows the
// chordal tolerance and the spacings. The helpers sit in unique_ptrs so that an exception from any
// step still frees them.
double CNURBS_Surface_Analyse::ComputeArea(double u_start, double u_end, double v_start, double v_end,
                                           double chordal_tolerance, double min_pt_spacing_u,
                                           double min_pt_spacing_v) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Analyse::ComputeArea")
    const std::unique_ptr<CNURBS_Surface> patch(new CNURBS_Surface());
    const std::unique_ptr<CPointSet> points(new CPointSet());
    const std::unique_ptr<CTriangulation> mesh(new CTriangulation());
    m_surface.Extract.Patch(u_start, u_end, v_start, v_end, patch.get());
    patch->Extract.PointMesh_Curvature(static_cast<float>(chordal_tolerance), static_cast<float>(min_pt_spacing_u),
                                       static_cast<float>(min_pt_spacing_v), points.get(), 0, 100, 0, 100, true);
    mesh->Create.FromRegularPointsSet(*points);
    return static_cast<double>(mesh->Analyse.ComputeArea());
    VUZ_FRAME_END
}

} // namespace VUZ
