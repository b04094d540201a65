// Iso-parametric curves: the surface is refined on a working copy until the value is a knot of
// multiplicity at least the degree; the curve is then one column (or row) of the refined net.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Targets.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <typeinfo>

namespace VUZ {

namespace {

// The column before the first knot not below t (0 at the first knot).
int ColumnOf(const CNURBS_KnotVector& K, double t)
{
    // Binary search for the first index whose knot is not below t. Since hi starts at Count(), a t
    // above every knot ends there.
    int lo = 0, hi = K.Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (K[mid] < t)
            lo = mid + 1;
        else
            hi = mid;
    }
    // With order 4 and knots 0 0 0 0 1 1 1 2 2 2 2, t = 1 is first met at index 4 and gives column
    // 3; t = 2 is first met at index 7 and gives column 6, the last of seven. The surface
    // interpolates such a column only because the value is repeated at least degree times, so
    // callers must refine first.
    return lo > 0 ? lo - 1 : 0;
}

// inU: the curve of constant u from column c of T (a curve in v); else of constant v from row c.
void TakeLine(const CNURBS_Surface& T, bool inU, int c, CNURBS_Curve& curve)
{
    curve.Reset();
    // A curve of constant u runs in v, so its flags, knots, order and point count all come from
    // the v direction, and the other way round.
    curve.SetClosed(inU ? T.IsClosedV() : T.IsClosedU());
    curve.SetNonRational(T.IsNonRational());
    curve.SetPeriodic(inU ? T.IsPeriodicInV() : T.IsPeriodicInU());
    const CNURBS_KnotVector& K = inU ? T.GetKnotVectorV() : T.GetKnotVectorU();
    const int n = inU ? T.GetNumCtrlV() : T.GetNumCtrlU();
    curve.CheckSpace(static_cast<unsigned>(n), static_cast<unsigned>(K.GetOrder()));
    for (int i = 0; i < K.Count(); ++i)
        curve.set_Knots(i, K[i]);
    for (int j = 0; j < n; ++j)
        curve.set_CtrlPts(j, inU ? T.get_CtrlPts(c, j) : T.get_CtrlPts(j, c));
}

void Insert(CNURBS_Surface& T, bool inU, double t)
{
    if (inU)
        T.Modify.InsertKnotAtU(t, 1);
    else
        T.Modify.InsertKnotAtV(t, 1);
}

int Multiplicity(const CNURBS_Surface& s, bool inU, double t)
{
    return inU ? s.Analyse.ComputeKnotMultiplicityU(t) : s.Analyse.ComputeKnotMultiplicityV(t);
}

// The curve is written only in the last step, after the checks and the refinement of the copy, so
// a rejected call leaves it as it was.
void CurveAt(const CNURBS_Surface& surface, bool inU, double t, CNURBS_Curve* curve, const char* where)
{
    surface.Validate();
    surface_detail::CheckExactTarget(curve, where, inU ? "pCurvAtU" : "pCurvAtV");
    const double lo = inU ? surface.GetStartU() : surface.GetStartV();
    const double hi = inU ? surface.GetEndU() : surface.GetEndV();
    if (t < lo || t > hi)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, inU ? "u_value" : "v_value", "Parameter out of range");
    CNURBS_Surface T(nullptr);
    T.Copy(surface);
    const int p = (inU ? surface.GetOrderU() : surface.GetOrderV()) - 1;
    // The multiplicity is read once, before any insertion, and each insertion adds one copy: a
    // simple knot at degree 3 gets two more. At a clamped end the loop does not run.
    for (int m = Multiplicity(surface, inU, t); m < p; ++m)
        Insert(T, inU, t);
    TakeLine(T, inU, ColumnOf(inU ? T.GetKnotVectorU() : T.GetKnotVectorV(), t), *curve);
}

void Wireframe(const CNURBS_Surface& surface, bool inU, CZPK_ObjectList<CNURBS_Curve>* list, const char* where)
{
    surface.Validate();
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, where, inU ? "pWireframeU" : "pWireframeV", "Null Pointer");
    const int order = inU ? surface.GetOrderU() : surface.GetOrderV();
    const int p = order - 1;
    // A column step of 0 would never end.
    if (p < 1)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, where, "", "Degree must be greater than zero");
    CNURBS_Surface T(nullptr);
    T.Copy(surface);
    // Fetched anew on each use, because the insertions below change the knot vector of T.
    auto knots = [&]() -> const CNURBS_KnotVector& { return inU ? T.GetKnotVectorU() : T.GetKnotVectorV(); };
    int n = knots().Count();
    // The first and last order knots are the ends, which need no insertion.
    for (int i = order; i < n - order; ++i) {
        const double t = knots()[i];
        for (int m = Multiplicity(T, inU, t); m < p; ++m) {
            Insert(T, inU, t);
            // New copies lengthen the vector and push the following knots back, so n and i move
            // along. With order 4 and 0 0 0 0 1 2 2 2 2, the knot at i = 4 gets two copies, n goes
            // from 9 to 11 and i to 6, and the loop ends at 7.
            ++n;
            ++i;
        }
    }
    const int columns = inU ? T.GetNumCtrlU() : T.GetNumCtrlV();
    // With each inner knot repeated p times, the interpolated columns lie p apart: 0, 3 and 6 in
    // the example above.
    for (int j = 0; j <= columns - 1; j += p) {
        CNURBS_Curve work(nullptr);
        TakeLine(T, inU, j, work);
        const CPoint3f lo = work.GetMin(), hi = work.GetMax();
        if ((hi - lo).Mag() >= 1e-12f)
            list->New()->Copy(work);
    }
}

} // namespace

void CNURBS_Surface_Extract::CurveAtU(double u_value, CNURBS_Curve* pCurvAtU) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::CurveAtU")
    CurveAt(m_surface, true, u_value, pCurvAtU, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::CurveAtV(double v_value, CNURBS_Curve* pCurvAtV) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::CurveAtV")
    CurveAt(m_surface, false, v_value, pCurvAtV, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::WireframeCurvesInU(CZPK_ObjectList<CNURBS_Curve>* pWireframeU) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::WireframeCurvesInU")
    Wireframe(m_surface, true, pWireframeU, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Extract::WireframeCurvesInV(CZPK_ObjectList<CNURBS_Curve>* pWireframeV) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Extract::WireframeCurvesInV")
    Wireframe(m_surface, false, pWireframeV, vuz_frame_name_);
    VUZ_FRAME_END
}

} // namespace VUZ
