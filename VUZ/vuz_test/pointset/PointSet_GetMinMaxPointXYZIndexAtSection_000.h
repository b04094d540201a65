// The points of least and greatest x, y and z within section 1 of the merged spheres.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_GetMinMaxPointXYZIndex_000.h"

void CPointSet_tests::GetMinMaxPointXYZIndexAtSection_000()
{
    using namespace pointset_test;
    MergedSpheres in;
    const VUZ::CPointSet_Section& s = in.points->GetSection(1);
    const VUZ::CPointSet_Analyse& a = in.points->Analyse;
    const sExtremePoint extremes[6] = {
        {"Section1MinPointX", s.get_Pts(a.GetMinPointXIndexAtSection(1)), refs::kMinPointX},
        {"Section1MaxPointX", s.get_Pts(a.GetMaxPointXIndexAtSection(1)), refs::kSection1MaxPointX},
        {"Section1MinPointY", s.get_Pts(a.GetMinPointYIndexAtSection(1)), refs::kMinPointY},
        {"Section1MaxPointY", s.get_Pts(a.GetMaxPointYIndexAtSection(1)), refs::kSection1MaxPointY},
        {"Section1MinPointZ", s.get_Pts(a.GetMinPointZIndexAtSection(1)), refs::kSection1MinPointZ},
        {"Section1MaxPointZ", s.get_Pts(a.GetMaxPointZIndexAtSection(1)), refs::kSection1MaxPointZ},
    };
    CheckExtremePoints(extremes, "GetMinMaxPointXYZIndexAtSection_000", __LINE__);
}
