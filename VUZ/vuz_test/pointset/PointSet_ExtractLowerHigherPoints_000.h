// The cone's lowest and highest points along each axis, one point set each.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_ExtremePoints.h"

void CPointSet_tests::ExtractLowerHigherPoints_000()
{
    using namespace pointset_test;
    const char* const m = "ExtractLowerHigherPoints_000";
    sCone points("Points");
    const VUZ::CPointSet_Extract& e = points->Extract;
    const sExtremePoint extremes[6] = {
        {"LowestXPoint", e.LowestPointX(), refs::kLowestXPoint},
        {"LowestYPoint", e.LowestPointY(), refs::kLowestYPoint},
        {"LowestZPoint", e.LowestPointZ(), refs::kConeFirstPoint},
        {"HighestXPoint", e.HighestPointX(), refs::kConeFirstPoint},
        {"HighestYPoint", e.HighestPointY(), refs::kHighestYPoint},
        {"HighestZPoint", e.HighestPointZ(), refs::kHighestZPoint},
    };
    CheckExtremePoints(extremes, m, 65);
}
