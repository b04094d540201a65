// The copy of a scaled fixture curve: both curves hold one digest.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Fills the original with factors 1.5, 1.8 and 2.1 before copying it, then checks both curves
// against the same reference, so a copy that differs from its source in the digest fails.
void CNURBS_Curve_tests::Copy_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(Copy_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> copied;
    copied->SetName("CopiedCurve");
    CTestingSupport::Curv_CreateTestObject_000(original.Get(), 1.5f, 1.8f, 2.1f);
    copied->Copy(*original);
    VUZ::CheckTestResult(original.Get(), refs::kCopy_000, test, file, __LINE__);
    VUZ::CheckTestResult(copied.Get(), refs::kCopy_000, test, file, __LINE__);
}
