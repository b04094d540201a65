// The cone's three principal axes as lines.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractPrincipalAxes_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> points(1);
    points->SetName("Points");
    Cone(points.Get());
    CScopedEntity<VUZ::CLineSet> lines(1);
    lines->SetName("PrincipalAxes");
    points->Extract.PrincipalAxes(lines.Get());
    Check(lines, refs::kExtractPrincipalAxes_000, "ExtractPrincipalAxes_000", 26);
}
