// Curve modification of lists of curves: uniform degree and compatible knot vectors.
#include "VUZ/Entities/NURBS_Curve/Modify/NURBS_Curve_Modify.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "VUZ/Algorithms/VUZ_SortedSearch.h"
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

int ComputeMultiplicity(const double* value, const double* a, int n)
{
    VUZ_FRAME_TRACE_ONLY("VUZ::ComputeMultiplicity")
    return ComputeMultiplicity<double>(*value, a, n);
}

namespace {

// The null test has to come first, since the count is read through the pointer.
void CheckList(const char* function, CZPK_ObjectList<CNURBS_Curve>* list)
{
    if (!list)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, "pCurves", "Null Pointer");
    if (list->Count() < 2)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, function, "outputCurves", "Min 2 curves required for this operation");
}

// Runs before any step that alters a curve, so one periodic curve in the list leaves all the
// others untouched too.
void CheckClamped(const char* function, CZPK_ObjectList<CNURBS_Curve>* list)
{
    for (int c = 0; c < list->Count(); ++c)
        if (list->GetAt(c)->IsPeriodic())
            VUZ_THROW_P(ZPK_INVALID_CURVE_PARAMETER, function, "sectionCurves", "The input curves need to be clamped");
}

} // namespace

// Raises the lower curves to the highest order in the list and lowers none. A periodic curve is
// accepted as long as it already has that order.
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
        // The exception carries the name and text of the degree elevation, although it is thrown
        // here ahead of the first elevation.
        if (curve->GetOrder() < highest && curve->IsPeriodic())
            VUZ_THROW_P(ZPK_GEOMETRY_UNHANDLED, VUZ_MODIFY_NAME("ElevateDegree"), "",
                        "The curve is periodic, cannot perform degree elevation.");
    }
    for (int c = 0; c < pCurves->Count(); ++c) {
        CNURBS_Curve* curve = pCurves->GetAt(c);
        // One call raises the order by one, so a quadratic next to a quintic is elevated three
        // times.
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
    // The order of the steps matters: elevation raises the multiplicity of interior knots, and
    // values can be compared only on a common range. A quadratic on [0, 2] with the knot 1.0
    // enters the merge as a cubic with 0.5 twice.
    CNURBS_Curve_Modify::MakeDegreeUniform(list);
    for (int c = 0; c < list->Count(); ++c)
        list->GetAt(c)->Modify.Reparameterise(0.0, 1.0);
    // Starts empty, so the first merge copies the first curve's knots and the later ones add what
    // is lacking.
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
    // A curve that already holds u often enough is left alone. s is counted here and not read
    // again, so the loop ends even where InsertKnot declines.
    for (int s = c.Analyse.ComputeKnotMultiplicity(u); s < mult; ++s, ++added)
        c.Modify.InsertKnot(u, 1);
    return added;
}

} // namespace

// Gives all curves the merged knot vector by insertion alone, so their shapes stay. The curves are
// changed in place, one after another.
void CNURBS_Curve_Modify::MakeCurvesCompatible(CZPK_ObjectList<CNURBS_Curve>* pCurves)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MakeCurvesCompatible"))
    CheckList(vuz_frame_name_, pCurves);
    CheckClamped(vuz_frame_name_, pCurves);
    const CZPK_Array<double> merged = PrepareCompatible(pCurves, &MergeTwoKnotVectors);
    const int size = merged.Count();
    for (int c = 0; c < pCurves->Count(); ++c) {
        CNURBS_Curve& curve = *pCurves->GetAt(c);
        // Steps from one distinct value to the next. mult is at least 1, because merged[i] is
        // itself in the array, so the loop advances.
        for (int i = 0; i < size;) {
            const int mult = ComputeMultiplicity(&merged[i], &merged[0], size);
            RaiseTo(curve, merged[i], mult);
            i += mult;
        }
    }
    VUZ_FRAME_END
}

// Like the exact form, but interior values that lie too close together are thinned out. Removing
// them can change a curve's shape; a larger factor means fewer knots and a coarser result.
void CNURBS_Curve_Modify::MakeCurvesCompatibleApprox(CZPK_ObjectList<CNURBS_Curve>* pCurves, double factor)
{
    VUZ_FRAME_BEGIN(VUZ_MODIFY_NAME("MakeCurvesCompatibleApprox"))
    CheckList(vuz_frame_name_, pCurves);
    if (factor < 0.0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "knot_reduction_factor",
                    "The knot_reduction_factor cannot be negative");
    CheckClamped(vuz_frame_name_, pCurves);
    const CZPK_Array<double> merged = PrepareCompatible(pCurves, &MergeTwoKnotVectors);
    // Read after the preparation, when the order is the same for the whole list.
    const int k = pCurves->GetAt(0)->GetOrder();
    int N = pCurves->GetAt(0)->GetNumKnots();
    for (int c = 0; c < pCurves->Count(); ++c)
        N = std::max(N, pCurves->GetAt(c)->GetNumKnots());
    // The spacing limit is the factor divided by the largest knot count in the list. With 10 knots
    // and factor 100 it is 10, more than the whole range [0, 1], so one interior value survives;
    // with factor 0 all distinct values do.
    const double step = (1.0 / N) * factor;
    const int size = merged.Count();

    // Thinned on distinct values, so that every curve ends with the same knots.
    std::vector<int> kept, removed;
    // Skips the k clamped knots at each end. kept and removed hold indices into merged, one for
    // each distinct value.
    for (int i = k; i < size - k;) {
        const int mult = ComputeMultiplicity(&merged[i], &merged[0], size);
        // The gap is measured from the last kept value, not from the neighbour. With a step of 0.1
        // the values 0.2, 0.26, 0.34 keep 0.2 and 0.34, since 0.34 is 0.14 away from 0.2.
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
            // RemoveKnot takes one occurrence at a time, hence the loop until none is left.
            while (curve.Analyse.ComputeKnotMultiplicity(merged[i]) > 0) {
                curve.Modify.RemoveKnot(merged[i]);
                ++gone;
            }
        }
        Output.DebugOut(
            "processing curve - %d, initial knots = %d, knots added = %d, knots removed = %d, total knots = %d", c,
            initial, added, gone, curve.GetNumKnots());
    }
    VUZ_FRAME_END
}

} // namespace VUZ
