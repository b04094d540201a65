// The cone's lowest and highest points along each axis, one point set each.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractLowerHigherPoints_000()
{
    using namespace pointset_test;
    const char* const m = "ExtractLowerHigherPoints_000";
    CScopedEntity<CPointSet> points(1);
    points->SetName("Points");
    Cone(points.Get());
    const VUZ::CPointSet_Extract& e = points->Extract;
    const struct {
        const char* name;
        CPoint3f point;
        const char* reference;
    } extremes[] = {
        {"LowestXPoint", e.LowestPointX(), refs::kLowestXPoint},
        {"LowestYPoint", e.LowestPointY(), refs::kLowestYPoint},
        {"LowestZPoint", e.LowestPointZ(), refs::kConeFirstPoint},
        {"HighestXPoint", e.HighestPointX(), refs::kConeFirstPoint},
        {"HighestYPoint", e.HighestPointY(), refs::kHighestYPoint},
        {"HighestZPoint", e.HighestPointZ(), refs::kHighestZPoint},
    };
    CScopedEntity<CPointSet> sets[6] = {CScopedEntity<CPointSet>(1), CScopedEntity<CPointSet>(1),
                                        CScopedEntity<CPointSet>(1), CScopedEntity<CPointSet>(1),
                                        CScopedEntity<CPointSet>(1), CScopedEntity<CPointSet>(1)};
    for (int i = 0; i < 6; ++i) {
        sets[i]->SetName(extremes[i].name);
        sets[i]->Modify.AddPoint(extremes[i].point, false);
    }
    for (int i = 0; i < 6; ++i)
        Check(sets[i], extremes[i].reference, m, 65 + i);
}
