// The grid's sections in reverse order, both sets coloured by section index.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ReverseSectionOrder_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> original(1);
    EditGrid(original.Get());
    original->SetName("OriginalSections");
    CScopedEntity<CPointSet> reversed(1);
    reversed->Copy(*original);
    reversed->Modify.ReverseSectionOrder();
    reversed->SetName("SectionsReversed");
    reversed->Modify.TranslateX(3.0);
    original->CheckSpace(0x40);
    reversed->CheckSpace(0x40);
    const int sections = original->GetNumSec();
    for (int i = 0; i < sections; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sections);
        const CPoint3f colour(t, 0.0f, 1.0f - t);
        for (CPointSet* set : {original.Get(), reversed.Get()}) {
            VUZ::CPointSet_Section& s = set->GetSection(i);
            for (int j = 0; j < s.GetNumPts(); ++j)
                s.set_Col(j, colour);
        }
    }
    original->SetRenderType(VUZ::RENDER_POLYLINES);
    reversed->SetRenderType(VUZ::RENDER_POLYLINES);
    Check(reversed, refs::kReverseSectionOrder_000, "ReverseSectionOrder_000", 53);
}
