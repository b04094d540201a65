// One data kind at a time on a two-section circle: each pass finds exactly the kind it added.
#pragma once

#include <cstdint>

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ContainsData_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> circle;
    circle->Create.PitchCircleDiameter(CPoint3f::Origin(), CPoint3f::PosZ(), CPoint3f::PosX(), 1.0, 150, kTwoPi);
    circle->Segment.SplitSectionAtIndex(0, 75);
    circle->SetRenderType(static_cast<VUZ::ERenderType>(1));
    const uint32_t kinds[] = {0x2, 0x8, 0x10, 0x4, 0x40, 0x80, 0x100, 0x200, 0x400};
    for (const uint32_t m : kinds) {
        circle->CheckSpace(m);
        uint32_t r = 0;
        for (const uint32_t b : kinds)
            if (circle->Analyse.ContainsData(b))
                r |= b;
        if (r != m)
            VUZ::Output.TestOut("Test failed: ContainsData(...) returned incorrect result");
        circle->Modify.RemoveData(m);
    }
    Check(circle, refs::kContainsData_000, "ContainsData_000", 65);
}
