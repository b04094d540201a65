// The extreme points per axis of the second of three merged spheres.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::GetMinMaxPointXYZAtSection_000()
{
    using namespace pointset_test;
    ThreeSpheres spheres(nullptr);
    const VUZ::CPointSet_Analyse& p = spheres.P->Analyse;
    const char* const names[6] = {"MinPointXSection", "MaxPointXSection", "MinPointYSection",
                                  "MaxPointYSection", "MinPointZSection", "MaxPointZSection"};
    const CPoint3f points[6] = {p.GetMinPointXAtSection(1), p.GetMaxPointXAtSection(1), p.GetMinPointYAtSection(1),
                                p.GetMaxPointYAtSection(1), p.GetMinPointZAtSection(1), p.GetMaxPointZAtSection(1)};
    // The whole set's lowest x and y lie in section 1.
    const char* const references[6] = {refs::kMinPointX,        refs::kMaxPointXSection, refs::kMinPointY,
                                       refs::kMaxPointYSection, refs::kMinPointZSection, refs::kMaxPointZSection};
    CheckExtremes(names, points, references, "GetMinMaxPointXYZAtSection_000", 65);
}
