// Knots inserted into the six-point fixture curve and lowered again: 0.25 once left of two, 0.45
// twice left of four.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::LowerKnotMultiplicityAtU_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(LowerKnotMultiplicityAtU_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    curve->Modify.InsertKnot(0.25, 1);
    curve->Modify.InsertKnot(0.25, 1);
    curve->Modify.InsertKnot(0.45, 4);
    curve->Modify.LowerKnotMultiplicityAtU(0.25);
    curve->Modify.LowerKnotMultiplicityAtU(0.45);
    curve->Modify.LowerKnotMultiplicityAtU(0.45);
    const double a = 0.25, b = 0.45;
    const int m1 = VUZ::ComputeMultiplicity(&a, curve->get_Knots(), curve->GetNumKnots());
    const int m2 = VUZ::ComputeMultiplicity(&b, curve->get_Knots(), curve->GetNumKnots());
    if (m1 != 1 || m2 != 2)
        VUZ::Output.TestOut("LowerKnotMultiplicityTest failed. %d and %d knots found.", m1, m2);
    VUZ::CheckTestResult(curve.Get(), refs::kLowerKnotMultiplicityAtU_000, test, file, __LINE__);
}
