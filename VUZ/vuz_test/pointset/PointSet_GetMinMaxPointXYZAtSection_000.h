// The extreme points per axis of the second of three merged spheres.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::GetMinMaxPointXYZAtSection_000()
{
    using namespace pointset_test;
    const char* const m = "GetMinMaxPointXYZAtSection_000";
    ThreeSpheres spheres(nullptr);
    CPointSet& p = *spheres.P;
    OnePoint minX("MinPointXSection", p.Analyse.GetMinPointXAtSection(1));
    OnePoint maxX("MaxPointXSection", p.Analyse.GetMaxPointXAtSection(1));
    OnePoint minY("MinPointYSection", p.Analyse.GetMinPointYAtSection(1));
    OnePoint maxY("MaxPointYSection", p.Analyse.GetMaxPointYAtSection(1));
    OnePoint minZ("MinPointZSection", p.Analyse.GetMinPointZAtSection(1));
    OnePoint maxZ("MaxPointZSection", p.Analyse.GetMaxPointZAtSection(1));
    Check(minX.set, refs::kMinPointX, m, 65);
    Check(maxX.set, refs::kMaxPointXSection, m, 66);
    Check(minY.set, refs::kMinPointY, m, 67);
    Check(maxY.set, refs::kMaxPointYSection, m, 68);
    Check(minZ.set, refs::kMinPointZSection, m, 69);
    Check(maxZ.set, refs::kMaxPointZSection, m, 70);
}
