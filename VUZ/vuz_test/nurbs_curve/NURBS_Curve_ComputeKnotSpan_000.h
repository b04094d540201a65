// The span of the middle knot of the six-point fixture curve is that knot's own index.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::ComputeKnotSpan_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    const int k = curve->GetNumKnots() / 2;
    const double u = curve->get_Knots(k);
    const int s = curve->Analyse.ComputeKnotSpan(u);
    if (s == k)
        VUZ::Output.DebugOut("Test passed!");
    else
        VUZ::Output.TestOut("Test failed: unexpected index - %d != %d", s, k);
}
