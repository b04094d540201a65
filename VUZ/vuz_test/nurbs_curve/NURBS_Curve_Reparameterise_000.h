// The fixture curve mapped onto the parameters 5 to 40.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Builds the unit-scale fixture curve, calls Modify.Reparameterise(5.0, 40.0) on it in place and
// compares the digest of the result with kReparameterise_000.
void CNURBS_Curve_tests::Reparameterise_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(Reparameterise_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    curve->Modify.Reparameterise(5.0, 40.0);
    VUZ::CheckTestResult(curve.Get(), refs::kReparameterise_000, test, file, __LINE__);
}
