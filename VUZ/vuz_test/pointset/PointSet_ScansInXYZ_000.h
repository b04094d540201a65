// The cone cut into runs of equal z; the first four are checked.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ScansInXYZ_000()
{
    using namespace pointset_test;
    const char* const m = "ScansInXYZ_000";
    ModelEntity<CPointSet> input;
    Cone(input.Get());
    input->SetName("InputPoints");
    VUZ::CZPK_ObjectList<CPointSet> scans(0);
    input->Extract.ScansInXYZ(2, &scans);
    const auto& expected = refs::kScansInXYZ;
    for (int i = 0; i < 4; ++i)
        if (CPointSet* scan = VUZ::TestListEntity(scans, i, "CPointSet_tests::ScansInXYZ_000"))
            Check(scan, expected[i], m, 29 + i);
}
