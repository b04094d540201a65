// Five sections removed one after another from the 50-section grid.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::RemoveSection_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> original(1);
    EditGrid(original.Get());
    original->SetName("OriginalSections");
    CScopedEntity<CPointSet> removed(1);
    removed->Copy(*original);
    for (int index : {1, 3, 6, 10, 15})
        removed->Modify.RemoveSection(index);
    removed->SetName("SectionsRemoved");
    removed->Modify.TranslateX(3.0);
    Check(removed, refs::kRemoveSection_000, "RemoveSection_000", 34);
}
