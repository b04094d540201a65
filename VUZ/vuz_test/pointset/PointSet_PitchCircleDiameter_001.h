// 300 seeded pitch circles merged into one set; a circle the operation refuses adds nothing.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::PitchCircleDiameter_001()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> result;
    VUZ::CRandom::SeedRandom(1000000);
    for (int pass = 0; pass < 300; ++pass) {
        const sPitchCircleDraw d = DrawPitchCircle();
        Working<CPointSet> circle;
        try {
            circle->Create.PitchCircleDiameter(d.p1, d.p2, d.p3, d.r, d.n, kTwoPi);
            result->Merge.Basic(*circle);
        } catch (const VUZ::CZPK_Exception&) {
        }
    }
    Check(result, refs::kPitchCircleDiameter_001, "PitchCircleDiameter_001", 49);
}
