// The fixture curve rebuilt on three uniform spans.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Rebuilds the unit-scale fixture curve in place with Modify.Rebuild(3) and compares the digest of
// what is left with kRebuild_000.
void CNURBS_Curve_tests::Rebuild_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    curve->Modify.Rebuild(3);
    VUZ::CheckTestResult(curve.Get(), refs::kRebuild_000, "CNURBS_Curve_tests::Rebuild_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_Rebuild_000", __LINE__);
}
