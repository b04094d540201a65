/*
 * Cuts a surface in two at a parameter value without changing its shape. Both public methods go
 * through Split, which checks its input, raises the knot multiplicity on a working copy, locates
 * the cut and builds one knot array per part; WritePart then fills each output. The inU flag picks
 * the direction throughout.
 */
#include "VUZ/Entities/NURBS_Surface/Segment/NURBS_Surface_Segment.h"

#include "VUZ/Algorithms/VUZ_SortedSearch.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/NURBS_Surface/Extract/NURBS_Surface_Targets.h"
#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

// Writes the columns [first, first + count) of the split direction of W into part, with the split
// direction's knots from `knots` (already laid out for the part); the other direction is copied.
void WritePart(const CNURBS_Surface& W, bool inU, int first, int count, const CZPK_Array<double>& knots,
               CNURBS_Surface& part)
{
    // Clears the closed and periodic flags too. Only those of the uncut direction are restored
    // below, since a part no longer runs round in the cut direction.
    part.Reset();
    part.SetNonRational(W.IsNonRational());
    if (inU) {
        part.SetClosedV(W.IsClosedV());
        part.SetPeriodicInV(W.IsPeriodicInV());
    } else {
        part.SetClosedU(W.IsClosedU());
        part.SetPeriodicInU(W.IsPeriodicInU());
    }
    const int nu = inU ? count : W.GetNumCtrlU();
    const int nv = inU ? W.GetNumCtrlV() : count;
    part.CheckSpace(static_cast<unsigned>(nu), static_cast<unsigned>(nv), static_cast<unsigned>(W.GetOrderU()),
                    static_cast<unsigned>(W.GetOrderV()));
    // Taken after CheckSpace has set the lengths: split then has count + order entries, the size
    // Split gives each knots array.
    CNURBS_KnotVector& split = inU ? part.GetKnotVectorU() : part.GetKnotVectorV();
    CNURBS_KnotVector& whole = inU ? part.GetKnotVectorV() : part.GetKnotVectorU();
    const CNURBS_KnotVector& from = inU ? W.GetKnotVectorV() : W.GetKnotVectorU();
    for (int i = 0; i < split.Count(); ++i)
        split[i] = knots[i];
    for (int i = 0; i < whole.Count(); ++i)
        whole[i] = from[i];
    // Writing elements by index announces nothing, so the vectors are told explicitly.
    split.SetModified();
    whole.SetModified();
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
            part.set_CtrlPts(i, j, inU ? W.get_CtrlPts(first + i, j) : W.get_CtrlPts(i, first + j));
}

void Split(const CNURBS_Surface& surface, bool inU, double value, CNURBS_Surface* below, CNURBS_Surface* above,
           const char* where)
{
    surface.Validate();
    surface_detail::CheckExactTarget(below, where, inU ? "pSurfBelowU" : "pSurfBelowV");
    surface_detail::CheckExactTarget(above, where, inU ? "pSurfAboveU" : "pSurfAboveV");
    if (inU ? surface.IsPeriodicInU() : surface.IsPeriodicInV())
        VUZ_THROW_P(ZPK_INVALID_SURFACE, where, "",
                    inU ? "The surface is periodic in u" : "The surface is periodic in v");
    // Because the range test below negates strict comparisons, NaN is refused along with both
    // ends.
    const double start = inU ? surface.GetStartU() : surface.GetStartV();
    const double end = inU ? surface.GetEndU() : surface.GetEndV();
    // At either end one part would have no span.
    if (!(value > start && value < end))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, where, inU ? "u_value" : "v_value", "Parameter out of range");

    Working<CNURBS_Surface> W;
    W->Copy(surface);
    const int k = inU ? W->GetOrderU() : W->GetOrderV();
    int m = inU ? W->Analyse.ComputeKnotMultiplicityU(value) : W->Analyse.ComputeKnotMultiplicityV(value);
    // At multiplicity k - 1 a single control column describes the surface's curve at the cut. For
    // order 4 and a value that is not yet a knot, three insertions are made; at k - 1 or more,
    // none.
    for (; m < k - 1; ++m) {
        if (inU)
            W->Modify.InsertKnotAtU(value, 1);
        else
            W->Modify.InsertKnotAtV(value, 1);
    }
    const CNURBS_KnotVector& K = inU ? W->GetKnotVectorU() : W->GetKnotVectorV();
    const int n = inU ? W->GetNumCtrlU() : W->GetNumCtrlV();
    // Index of the first knot not below the value. Order 3 with knots 0 0 0 1 1 1, cut at 0.5, has
    // become 0 0 0 .5 .5 1 1 1, so n = 5 and a = 3.
    const int a = LowerBoundIndex(value, K.GetArray(), K.Count());

    // Below: knots 0 ... a + k - 2 and one more copy of the last; above: the knots from a on,
    // preceded by a copy of the first.
    CZPK_Array<double> low(a + k), high(n + 1 - a + k);
    // In that example low becomes 0 0 0 .5 .5 .5 and high .5 .5 .5 1 1 1; the extra copy brings
    // the cut end of each part to full multiplicity k.
    for (int i = 0; i <= a + k - 2; ++i)
        low[i] = K[i];
    low[a + k - 1] = K[a + k - 2];
    for (int i = 1; i <= n + k - a; ++i)
        high[i] = K[a + i - 1];
    high[0] = high[1];

    WritePart(*W, inU, 0, a, low, *below);
    // Starts at a - 1, the last column of the part below: the example's 5 columns give 0 to 2 and
    // 2 to 4.
    WritePart(*W, inU, a - 1, n + 1 - a, high, *above);
}

} // namespace

void CNURBS_Surface_Segment::SplitAtU(double u_value, CNURBS_Surface* pSurfBelowU, CNURBS_Surface* pSurfAboveU) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Segment::SplitAtU")
    Split(m_surface, true, u_value, pSurfBelowU, pSurfAboveU, vuz_frame_name_);
    VUZ_FRAME_END
}

void CNURBS_Surface_Segment::SplitAtV(double v_value, CNURBS_Surface* pSurfBelowV, CNURBS_Surface* pSurfAboveV) const
{
    VUZ_FRAME_BEGIN("VUZ::CNURBS_Surface_Segment::SplitAtV")
    Split(m_surface, false, v_value, pSurfBelowV, pSurfAboveV, vuz_frame_name_);
    VUZ_FRAME_END
}

} // namespace VUZ
