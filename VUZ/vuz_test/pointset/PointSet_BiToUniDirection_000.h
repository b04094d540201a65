// Four two-point sections in alternating directions turned to one direction.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::BiToUniDirection_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> bi;
    bi->SetName("BiDirectional");
    const struct {
        CPoint3f p;
        bool newSection;
    } points[] = {{{0, 0, 0}, false}, {{1, 0, 0}, false}, {{1, 1, 0}, true}, {{0, 1, 0}, false},
                  {{0, 2, 0}, true},  {{1, 2, 0}, false}, {{1, 3, 0}, true}, {{0, 3, 0}, false}};
    for (const auto& p : points)
        bi->Modify.AddPoint(p.p, p.newSection);
    bi->SetRenderType(VUZ::RENDER_POLYLINES);
    ModelEntity<CPointSet> uni;
    uni->SetName("UniDirectional");
    uni->Copy(*bi);
    uni->Modify.BiToUniDirection();
    uni->Modify.TranslateX(1.5);
    uni->SetRenderType(VUZ::RENDER_POLYLINES);
    Check(uni, refs::kBiToUniDirection_000, "BiToUniDirection_000", 46);
}
