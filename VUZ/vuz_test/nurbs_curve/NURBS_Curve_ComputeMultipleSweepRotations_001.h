// The sweep curve's chain of frames: the first frame turned by 50 rotations accumulated from the
// start, each applied to the first frame; every frame is then moved to its curve point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::ComputeMultipleSweepRotations_001()
{
    using namespace nurbs_curve_test;
    RunSweepChain({false, false, refs::kComputeMultipleSweepRotations_001,
                   "CNURBS_Curve_tests::ComputeMultipleSweepRotations_001",
                   "vuz_test\\nurbs_curve\\NURBS_Curve_ComputeMultipleSweepRotations_001"},
                  __LINE__, __LINE__);
}
