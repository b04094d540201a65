// The approximate size of a point set follows its allocated point storage: the 102nd point of a
// section grows its array from 101 to 202 slots, 101 more points of 12 bytes.
#pragma once

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/vuz_test/VUZ_TestClasses.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"

void CMisc_tests::VUZ_GetApproxSize_000()
{
    VUZ::CPointSet points;
    for (int i = 0; i < 101; ++i)
        points.Modify.AddPoint(VUZ::CPoint3f(0.0f, 0.0f, 0.0f), false);
    const int size1 = points.Analyse.GetApproxSize();
    points.Modify.AddPoint(VUZ::CPoint3f(0.0f, 0.0f, 0.0f), false);
    const int size2 = points.Analyse.GetApproxSize();
    const int element_allocated = 101;
    VUZ::TestAssert(size2 == size1 + element_allocated * static_cast<int>(sizeof(VUZ::CPoint3f)),
                    "size_of_ptset_2 == size_of_ptset_1 + element_allocated*sizeof(CPoint3f)",
                    "CMisc_tests::VUZ_GetApproxSize_000");
}
