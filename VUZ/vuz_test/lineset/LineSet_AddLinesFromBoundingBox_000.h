// The twelve edges of the box from the origin to (5, 10, 1): one digest of the line set.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::AddLinesFromBoundingBox_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> lines("LineSet");
    lines->Modify.AddLinesFromBoundingBox(VUZ::CPoint3f::Origin(), VUZ::CPoint3f(5.0f, 10.0f, 1.0f));
    VUZ::CheckTestResult(lines.Get(), vuz_refs::lineset::kAddLinesFromBoundingBox_000,
                         "CLineSet_tests::AddLinesFromBoundingBox_000",
                         "vuz_test\\lineset\\LineSet_AddLinesFromBoundingBox_000", 28);
}
