// The sweep curve's chain of frames: the start frame, at its curve point, carried by 50
// transformations accumulated from the start, each applied to the first frame.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::ComputeMultipleSweepTransformations_001()
{
    using namespace nurbs_curve_test;
    RunSweepChain({true, false, refs::kComputeMultipleSweepTransformations_001,
                   "CNURBS_Curve_tests::ComputeMultipleSweepTransformations_001",
                   "vuz_test\\nurbs_curve\\NURBS_Curve_ComputeMultipleSweepTransformations_001"},
                  __LINE__, __LINE__);
}
