// The fixture curve smoothed once beside an unsmoothed one.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Builds two curves by separate Fixture000 calls, calls Smooth(1) on the second and compares that
// one with kSmooth_000; the first stays as built and is not compared with a reference.
void CNURBS_Curve_tests::Smooth_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture000(original.Get());
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> smoothed;
    Fixture000(smoothed.Get());
    smoothed->SetName("SmoothedCurve");
    smoothed->Modify.Smooth(1);
    VUZ::CheckTestResult(smoothed.Get(), refs::kSmooth_000, "CNURBS_Curve_tests::Smooth_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_Smooth_000", __LINE__);
}
