// The end points of eleven lines as one section: the first start, then every end.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::CreatePointSet_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> lines("LineSet");
    CTestingSupport::AddLines(lines.Get(), 11);
    vuz_linesettest::Named<VUZ::CPointSet> points("PointSet");
    lines->Extract.PointSet(points.Get());
    VUZ::CheckTestResult(points.Get(), vuz_refs::lineset::kCreatePointSet_000, "CLineSet_tests::CreatePointSet_000",
                         "vuz_test\\lineset\\LineSet_CreatePointSet_000", 34);
}
