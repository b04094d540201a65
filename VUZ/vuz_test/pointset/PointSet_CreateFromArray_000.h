// The cone's points, in global order, through an array into one new section.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::CreateFromArray_000()
{
    using namespace pointset_test;
    Working<CPointSet> cone;
    Cone(cone.Get());
    VUZ::CZPK_Array<CPoint3f> array;
    for (int i = 0; i < cone->GetNumPts(); ++i)
        array.PushBack(cone->get_Pts(i));
    ModelEntity<CPointSet> created;
    created->SetName("PointsFromArray");
    created->Create.FromArray(array);
    Check(created, refs::kCreateFromArray_000, "CreateFromArray_000", __LINE__);
}
