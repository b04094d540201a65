// Bisection and multiplicity on a sorted float array, then the multiplicity of the first knot of
// the clamped six-point fixture curve, which is its order.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::FindMultiplicity_000()
{
    using namespace nurbs_curve_test;
    bool passed = true;
    VUZ::CZPK_Array<float> values;
    values.CheckSpace(12);
    const float entries[12] = {0.0f, 0.0f, 0.0f, 0.0f, 0.2f, 0.2f, 0.24f, 0.8f, 1.0f, 1.0f, 1.0f, 1.0f};
    for (int i = 0; i < 12; ++i)
        values[i] = entries[i];
    const float zero = 0.0f, fifth = 0.2f, between = 0.28f, one = 1.0f;
    const float* a = values.GetArray();
    const int i = VUZ::LowerBoundIndex<float>(one, a, 12);
    const int m0 = VUZ::ComputeMultiplicity<float>(zero, a, 12);
    const int m02 = VUZ::ComputeMultiplicity<float>(fifth, a, 12);
    const int m028 = VUZ::ComputeMultiplicity<float>(between, a, 12);
    const int m1 = VUZ::ComputeMultiplicity<float>(one, a, 12);
    if (i != 8 || m02 != 2 || m0 != 4 || m1 != m0 || m028 != 0) {
        VUZ::Output.TestOut("multiplicity test failed (0)%d, (0)%d, (0.2)%d, (0.28)%d, (1)%d", i, m0, m02, m028, m1);
        passed = false;
    }
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    const double start = 0.0;
    const int m = VUZ::ComputeMultiplicity(&start, curve->get_Knots(), curve->GetNumKnots());
    if (m == curve->GetOrder() && passed)
        VUZ::Output.DebugOut("FindMultiplicity_000 - Test passed!");
    else
        VUZ::Output.TestOut("knotCollectionTest failed or unexpected multiplicity - %d != %d", m, curve->GetOrder());
}
