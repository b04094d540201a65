// The parameters at four arc lengths of the six-point fixture curve, each within 1e-4; no digest.
#pragma once

#include <cmath>
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Asks for the parameter at each tabulated length and reports every mismatch, so one bad pair does
// not hide the others; the pass text appears only when none failed.
void CNURBS_Curve_tests::ComputeParameterAtLength_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture001(curve.Get());
    curve->SetName("Curve");
    // Each pair is an arc length and its expected parameter. The first two rows are the curve's
    // ends, with 107.865 mapping to u = 1.
    static const float pairs[4][2] = {{0.0f, 0.0f},
                                      {107.86522674560547f, 1.0f},
                                      {37.19353103637695f, 0.3000519871711731f},
                                      {90.92546844482422f, 0.8999530076980591f}};
    bool failed = false;
    for (const auto& pair : pairs) {
        const float u = curve->Analyse.ComputeParameterAtLength(0.01f, pair[0], 100);
        const float difference = std::fabs(u - pair[1]);
        if (difference > 1e-4f) {
            VUZ::Output.TestOut("Test failed: Parameter mis-match %f != %f", static_cast<double>(u),
                                static_cast<double>(pair[1]));
            failed = true;
        }
    }
    if (!failed)
        VUZ::Output.DebugOut("Test passed: All parameters within range");
}
