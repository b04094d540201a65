// The six-point fixture curve reversed beside an unreversed one.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Builds the two curves by separate Fixture001 calls, so reversing one in place leaves the other
// as built, and compares the reversed one with kReverse_000.
void CNURBS_Curve_tests::Reverse_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(Reverse_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture001(original.Get());
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> reversed;
    Fixture001(reversed.Get());
    reversed->SetName("ReversedCurve");
    reversed->Modify.Reverse();
    VUZ::CheckTestResult(reversed.Get(), refs::kReverse_000, test, file, __LINE__);
}
