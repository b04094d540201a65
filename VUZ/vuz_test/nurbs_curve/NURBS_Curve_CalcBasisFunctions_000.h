// The four cubic basis functions of curve 000 at 1000 parameters, timed, and left in the model as
// four graphs of a point set. Nothing is checked.
#pragma once

#include <vector>

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

// Samples the whole parameter range evenly, evaluates the basis functions into one preallocated
// array per sample, then plots each function as its own section.
void CNURBS_Curve_tests::CalcBasisFunctions_000()
{
    using namespace nurbs_curve_test;
    constexpr int kSamples = 1000;
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    const double start = curve->GetStartU(), range = curve->GetEndU() - curve->GetStartU();
    VUZ::CZPK_Array<double> u(kSamples);
    // Dividing by kSamples - 1 puts a sample on both ends: i = 0 gives start and i = 999 gives
    // start + range.
    for (int i = 0; i < kSamples; ++i)
        u[i] = start + (double(i) / (kSamples - 1)) * range;
    const int order = curve->GetOrder();
    std::vector<VUZ::CZPK_Array<double>> N(kSamples);
    // Each array gets its room before the clock starts, so allocation stays out of the measured
    // time.
    for (VUZ::CZPK_Array<double>& n : N)
        n.CheckSpace(order);
    VUZ::CDiagnostics clock;
    clock.StartClock();
    for (int i = 0; i < kSamples; ++i)
        curve->GetKnotVector().CalcBasisFuns(u[i], N[static_cast<std::size_t>(i)].GetArray());
    clock.DebugClock("Time to calculate basis functions:");
    ModelEntity<VUZ::CPointSet> graphs;
    graphs->CheckSpace(4, kSamples, 1);
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < 4; ++j) {
            VUZ::CPoint3f& p = graphs->GetSection(j).get_Pts(i);
            // Sample 999 lands at x = 59.94, and a function value of 1 is drawn at y = 20.
            p.x = static_cast<float>(i * 0.06);
            p.y = static_cast<float>(N[static_cast<std::size_t>(i)][j] * 20);
        }
    graphs->SetRenderType(VUZ::RENDER_POLYLINES);
}
