// The six-point fixture curve split at u = 0.5 into the pieces below and above it.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::SplitAtU_000()
{
    using namespace nurbs_curve_test;
    const char* const test = "CNURBS_Curve_tests::SplitAtU_000";
    CScopedEntity<VUZ::CNURBS_Curve> source(1);
    Fixture001(source.Get());
    source->SetName("CurveToSplit");
    CScopedEntity<VUZ::CNURBS_Curve> below(1);
    below->SetName("CurveSectionBelowU");
    CScopedEntity<VUZ::CNURBS_Curve> above(1);
    above->SetName("CurveSectionAboveU");
    source->Segment.AtUValue(0.5, below.Get(), above.Get());
    VUZ::CheckTestResult(source.Get(), refs::kSplitAtU_000_Source, test, "vuz_test\\nurbs_curve\\NURBS_Curve_SplitAtU_000", __LINE__);
    VUZ::CheckTestResult(below.Get(), refs::kSplitAtU_000_Below, test, "vuz_test\\nurbs_curve\\NURBS_Curve_SplitAtU_000", __LINE__);
    VUZ::CheckTestResult(above.Get(), refs::kSplitAtU_000_Above, test, "vuz_test\\nurbs_curve\\NURBS_Curve_SplitAtU_000", __LINE__);
}
