// 300 seeded pitch circles merged into one set; a circle the operation refuses adds nothing.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::PitchCircleDiameter_001()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> result(1);
    VUZ::CRandom::SeedRandom(1000000);
    CPoint3f lo, hi;
    lo = -1.0f;
    hi = 1.0f;
    for (int pass = 0; pass < 300; ++pass) {
        const int n = VUZ::CRandom::GetRandomInt(50, 150);
        const CPoint3f p1 = VUZ::CRandom::GetRandomPt(lo, hi);
        const CPoint3f p2 = VUZ::CRandom::GetRandomPt(lo, hi);
        const CPoint3f p3 = VUZ::CRandom::GetRandomPt(lo, hi);
        const double r = VUZ::CRandom::GetRandomFloat(1.0f, 5.0f);
        CScopedEntity<CPointSet> circle(0);
        try {
            circle->Create.PitchCircleDiameter(p1, p2, p3, r, n, kTwoPi);
            result->Merge.Basic(*circle);
        } catch (const VUZ::CZPK_Exception&) {
        }
    }
    Check(result, refs::kPitchCircleDiameter_001, "PitchCircleDiameter_001", 49);
}
