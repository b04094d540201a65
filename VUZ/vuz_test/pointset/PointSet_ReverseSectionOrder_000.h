// The grid's sections in reverse order, both sets coloured by section index.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Hands WithEditedSections two callbacks: one reverses the copy, the other receives both sets,
// colours them alike by position and checks the reversed one.
void CPointSet_tests::ReverseSectionOrder_000()
{
    using namespace pointset_test;
    WithEditedSections(
        "SectionsReversed", [](CPointSet& reversed) { reversed.Modify.ReverseSectionOrder(); },
        [](CPointSet& original, CPointSet& reversed) {
            original.CheckSpace(0x40);
            reversed.CheckSpace(0x40);
            const int sections = original.GetNumSec();
            for (int i = 0; i < sections; ++i) {
                // With 50 sections t runs from 0 to 0.98: section 0 is pure blue, section 49 is
                // (0.98, 0, 0.02). The index counts in both sets, so the reversal must keep the
                // number of sections.
                const float t = static_cast<float>(i) / static_cast<float>(sections);
                const CPoint3f colour(t, 0.0f, 1.0f - t);
                for (CPointSet* set : {&original, &reversed}) {
                    VUZ::CPointSet_Section& s = set->GetSection(i);
                    for (int j = 0; j < s.GetNumPts(); ++j)
                        s.set_Col(j, colour);
                }
            }
            original.SetRenderType(VUZ::RENDER_POLYLINES);
            reversed.SetRenderType(VUZ::RENDER_POLYLINES);
            Check(&reversed, refs::kReverseSectionOrder_000, "ReverseSectionOrder_000", 53);
        });
}
