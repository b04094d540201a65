// An array of twenty arrays of twenty points (i, j, 0), copied into a model point set of twenty
// sections; one digest of the point set.
#pragma once

#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/misc/Misc_References.h"

void CMisc_tests::VUZ_ArrayTest_002()
{
    VUZ::CZPK_Array<VUZ::CZPK_Array<VUZ::CPoint3f>> rows;
    rows.CheckSpace(20);
    for (int i = 0; i < 20; ++i) {
        rows[i].CheckSpace(20);
        for (int j = 0; j < rows[i].Count(); ++j)
            rows[i][j] = VUZ::CPoint3f(static_cast<float>(i), static_cast<float>(j), 0.0f);
    }
    VUZ::ModelEntity<VUZ::CPointSet> points;
    points->CheckSpace(20, 20, 1);
    for (int s = 0; s < 20; ++s)
        for (int j = 0; j < rows[s].Count(); ++j)
            points->GetSection(s).set_Pts(j, rows[s][j]);
    VUZ::CheckTestResult(points.Get(), vuz_refs::misc::kArrayTest_002, "CMisc_tests::VUZ_ArrayTest_002",
                         "vuz_test\\misc\\VUZ_ArrayTest_002", __LINE__);
}
