// Two fixture curves of opposite scales joined at their nearest ends, with and without the
// junction knot's full multiplicity.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::Merge_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(Merge_000);
    ModelEntity<VUZ::CNURBS_Curve> first;
    CTestingSupport::Curv_CreateTestObject_000(first.Get(), 1.5f, 1.8f, 2.1f);
    first->SetName("InputCurve1");
    ModelEntity<VUZ::CNURBS_Curve> second;
    CTestingSupport::Curv_CreateTestObject_000(second.Get(), -1.5f, -1.8f, -2.1f);
    second->SetName("InputCurve2");
    ModelEntity<VUZ::CNURBS_Curve> merged;
    merged->SetName("MergedCurve");
    ModelEntity<VUZ::CNURBS_Curve> single;
    single->SetName("MergedCurveWithoutMultiplicity");
    merged->Merge.Basic(*first, *second, true);
    single->Merge.WithoutMultiplicity(*first, *second, true);
    VUZ::CheckTestResult(merged.Get(), refs::kMerge_000_Basic, test, file, __LINE__);
    VUZ::CheckTestResult(single.Get(), refs::kMerge_000_WithoutMultiplicity, test, file, __LINE__);
}
