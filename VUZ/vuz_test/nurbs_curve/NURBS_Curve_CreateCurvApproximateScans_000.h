// A tent of five points stacked four times along Z, each section fitted by one cubic segment.
// Curves are taken from the list by position: a missing one is reported and its check skipped.
#pragma once

#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

namespace nurbs_curve_test {

// Merges the separate scans into one multi-section point set, passes it to the given fitting
// function and names and checks the curves that come back. Taking the function as a parameter lets
// the same body run with another fit of that signature.
void CreateCurvApproximateScansWith(ApproximateScansFn fit)
{
    VUZ_CURVE_ROW_NAMES(CreateCurvApproximateScans_000);
    VUZ::CZPK_ObjectList<VUZ::CPointSet> scans(1);
    VUZ::CPointSet* tent = scans.New();
    tent->Modify.AddPoint(0, 0, 0, false);
    tent->Modify.AddPoint(1, 1, 0, false);
    tent->Modify.AddPoint(2, 2, 0, false);
    tent->Modify.AddPoint(3, 1, 0, false);
    tent->Modify.AddPoint(4, 0, 0, false);
    // Every copy is made from the unmoved tent, so k is the absolute height: the sections lie at z
    // = 0, 1, 2 and 3.
    for (int k = 1; k <= 3; ++k) {
        VUZ::CPointSet* copy = scans.New();
        copy->Copy(*tent);
        copy->Modify.TranslateZ(double(k));
    }
    ModelEntity<VUZ::CPointSet> stack;
    stack->SetName("MultiSectionPointSet");
    stack->Merge.Basic(scans);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> curves(0);
    // Four control points at degree 3 make a single cubic segment, one control point fewer than
    // the five data points, so the fit approximates them.
    fit(*stack, 4, &curves, 3);
    char name[32];
    for (int i = 0; i < curves.Count(); ++i) {
        VUZ::FormatString(name, "Section%dCurve", i);
        if (VUZ::CNURBS_Curve* c = VUZ::TestListEntity(curves, i, test))
            c->SetName(name);
    }
    // Each position has its own reference, so the curves must come back in section order.
    if (VUZ::CNURBS_Curve* c = VUZ::TestListEntity(curves, 0, test))
        VUZ::CheckTestResult(c, refs::kCreateCurvApproximateScans_000_0, test, file, __LINE__);
    if (VUZ::CNURBS_Curve* c = VUZ::TestListEntity(curves, 1, test))
        VUZ::CheckTestResult(c, refs::kCreateCurvApproximateScans_000_1, test, file, __LINE__);
    if (VUZ::CNURBS_Curve* c = VUZ::TestListEntity(curves, 2, test))
        VUZ::CheckTestResult(c, refs::kCreateCurvApproximateScans_000_2, test, file, __LINE__);
    if (VUZ::CNURBS_Curve* c = VUZ::TestListEntity(curves, 3, test))
        VUZ::CheckTestResult(c, refs::kCreateCurvApproximateScans_000_3, test, file, __LINE__);
}

} // namespace nurbs_curve_test

// Runs the shared body with the library's own ApproximateScans.
void CNURBS_Curve_tests::CreateCurvApproximateScans_000()
{
    nurbs_curve_test::CreateCurvApproximateScansWith(&VUZ::CNURBS_Curve_Create::ApproximateScans);
}
