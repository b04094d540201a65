// The six-point fixture curve split at u = 0.5 into the pieces below and above it.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Splits the source into two entities that exist and are named before the call, since AtUValue
// takes them as its targets. All three are then compared, the source included, so a change in what
// the split does to it shows too.
void CNURBS_Curve_tests::SplitAtU_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(SplitAtU_000);
    ModelEntity<VUZ::CNURBS_Curve> source;
    Fixture001(source.Get());
    source->SetName("CurveToSplit");
    ModelEntity<VUZ::CNURBS_Curve> below;
    below->SetName("CurveSectionBelowU");
    ModelEntity<VUZ::CNURBS_Curve> above;
    above->SetName("CurveSectionAboveU");
    source->Segment.AtUValue(0.5, below.Get(), above.Get());
    VUZ::CheckTestResult(source.Get(), refs::kSplitAtU_000_Source, test, file, __LINE__);
    VUZ::CheckTestResult(below.Get(), refs::kSplitAtU_000_Below, test, file, __LINE__);
    VUZ::CheckTestResult(above.Get(), refs::kSplitAtU_000_Above, test, file, __LINE__);
}
