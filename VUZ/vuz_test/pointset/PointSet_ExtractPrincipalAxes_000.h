// The cone's three principal axes as lines.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractPrincipalAxes_000()
{
    using namespace pointset_test;
    CheckExtraction<VUZ::CLineSet>(
        "Points", Cone, "PrincipalAxes",
        [](CPointSet& points, VUZ::CLineSet* lines) { points.Extract.PrincipalAxes(lines); },
        refs::kExtractPrincipalAxes_000, "ExtractPrincipalAxes_000", 26);
}
