// The extreme points per axis of three merged spheres.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::GetMinMaxPointXYZ_000()
{
    using namespace pointset_test;
    ThreeSpheres spheres("Points");
    VUZ::CPointSet_Analyse& p = spheres.P->Analyse;
    const char* const names[6] = {"MinPointX", "MaxPointX", "MinPointY", "MaxPointY", "MinPointZ", "MaxPointZ"};
    const CPoint3f points[6] = {p.GetMinPointX(), p.GetMaxPointX(), p.GetMinPointY(),
                                p.GetMaxPointY(), p.GetMinPointZ(), p.GetMaxPointZ()};
    const char* const references[6] = {refs::kMinPointX, refs::kMaxPointX, refs::kMinPointY,
                                       refs::kMaxPointY, refs::kMinPointZ, refs::kMaxPointZ};
    CheckExtremes(names, points, references, "GetMinMaxPointXYZ_000", 64);
}
