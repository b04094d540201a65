// The extreme points per axis of three merged spheres.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::GetMinMaxPointXYZ_000()
{
    using namespace pointset_test;
    const char* const m = "GetMinMaxPointXYZ_000";
    ThreeSpheres spheres("Points");
    CPointSet& p = *spheres.P;
    OnePoint minX("MinPointX", p.Analyse.GetMinPointX());
    OnePoint maxX("MaxPointX", p.Analyse.GetMaxPointX());
    OnePoint minY("MinPointY", p.Analyse.GetMinPointY());
    OnePoint maxY("MaxPointY", p.Analyse.GetMaxPointY());
    OnePoint minZ("MinPointZ", p.Analyse.GetMinPointZ());
    OnePoint maxZ("MaxPointZ", p.Analyse.GetMaxPointZ());
    Check(minX.set, refs::kMinPointX, m, 64);
    Check(maxX.set, refs::kMaxPointX, m, 65);
    Check(minY.set, refs::kMinPointY, m, 66);
    Check(maxY.set, refs::kMaxPointY, m, 67);
    Check(minZ.set, refs::kMinPointZ, m, 68);
    Check(maxZ.set, refs::kMaxPointZ, m, 69);
}
