// The cone cut into its eight octants, each in a colour of its own.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

// Splits a temporary cone into a list of octants, colours the points section by section, then
// compares the octants with their references in list order.
void CPointSet_tests::SegmentOctants_000()
{
    using namespace pointset_test;
    const char* const test = "CPointSet_tests::SegmentOctants_000";
    Working<CPointSet> cone;
    Cone(cone.Get());
    VUZ::CZPK_ObjectList<CPointSet> octants(0);
    cone->Segment.Octants(&octants);
    const CPoint3f colours[8] = {CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), CPoint3f(0, 1, 0), CPoint3f(0, 1, 1),
                                 CPoint3f(1, 1, 1), CPoint3f(1, 1, 0), CPoint3f(1, 0, 1), CPoint3f(1, 0, 0)};
    // The second bound keeps i inside the eight colours should the list be longer.
    for (int i = 0; i < octants.Count() && i < 8; ++i) {
        CPointSet* octant = octants.GetAt(i);
        for (int k = 0; k < octant->GetNumSec(); ++k) {
            VUZ::CPointSet_Section& section = octant->GetSection(k);
            // Space is requested for the section's points before set_Col writes to them by index.
            section.CheckSpace(section.GetNumPts(), 0x40);
            for (int j = 0; j < section.GetNumPts(); ++j)
                section.set_Col(j, colours[i]);
        }
    }
    const auto& expected = refs::kOctants;
    // Runs to 8 whatever the list's count, so a missing octant still reaches TestListEntity; a
    // null return skips the comparison.
    for (int i = 0; i < 8; ++i)
        if (CPointSet* octant = VUZ::TestListEntity(octants, i, test))
            Check(octant, expected[i], "SegmentOctants_000", 74 + i);
}
