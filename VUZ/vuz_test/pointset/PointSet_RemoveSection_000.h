// Five sections removed one after another from the 50-section grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::RemoveSection_000()
{
    using namespace pointset_test;
    WithEditedSections(
        "SectionsRemoved",
        [](CPointSet& removed) {
            for (int index : {1, 3, 6, 10, 15})
                removed.Modify.RemoveSection(index);
        },
        [](CPointSet&, CPointSet& removed) { Check(&removed, refs::kRemoveSection_000, "RemoveSection_000", 34); });
}
