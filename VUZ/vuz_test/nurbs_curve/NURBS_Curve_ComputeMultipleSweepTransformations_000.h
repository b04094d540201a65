// The sweep curve's chain of frames: the start frame, at its curve point, carried by 50 step
// transformations, each applied to the frame made just before.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::ComputeMultipleSweepTransformations_000()
{
    using namespace nurbs_curve_test;
    RunSweepChain({true, true, refs::kComputeMultipleSweepTransformations_000,
                   "CNURBS_Curve_tests::ComputeMultipleSweepTransformations_000",
                   "vuz_test\\nurbs_curve\\NURBS_Curve_ComputeMultipleSweepTransformations_000"},
                  __LINE__, __LINE__);
}
