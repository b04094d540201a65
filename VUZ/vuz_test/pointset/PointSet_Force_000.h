// The cone clamped to each side of six planes: every coordinate on the plane.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::Force_000()
{
    using namespace pointset_test;
    sCone points("Points");
    using Clamp = void (VUZ::CPointSet_Modify::*)(float);
    const struct {
        const char* name;
        Clamp clamp;
        float value;
        const char* reference;
    } cases[] = {
        {"ForceMinX", &VUZ::CPointSet_Modify::ForceMinX, 10.0f, refs::kForceMinX},
        {"ForceMinY", &VUZ::CPointSet_Modify::ForceMinY, 10.0f, refs::kForceMinY},
        {"ForceMinZ", &VUZ::CPointSet_Modify::ForceMinZ, 10.0f, refs::kForceMinZ},
        {"ForceMaxX", &VUZ::CPointSet_Modify::ForceMaxX, -10.0f, refs::kForceMaxX},
        {"ForceMaxY", &VUZ::CPointSet_Modify::ForceMaxY, -10.0f, refs::kForceMaxY},
        {"ForceMaxZ", &VUZ::CPointSet_Modify::ForceMaxZ, -10.0f, refs::kForceMaxZ},
    };
    ModelEntity<CPointSet> copies[6] = {ModelEntity<CPointSet>(), ModelEntity<CPointSet>(), ModelEntity<CPointSet>(),
                                        ModelEntity<CPointSet>(), ModelEntity<CPointSet>(), ModelEntity<CPointSet>()};
    for (int i = 0; i < 6; ++i) {
        copies[i]->SetName(cases[i].name);
        copies[i]->Copy(*points);
        (copies[i]->Modify.*cases[i].clamp)(cases[i].value);
    }
    for (int i = 0; i < 6; ++i)
        Check(copies[i], cases[i].reference, "Force_000", 74 + i);
}
