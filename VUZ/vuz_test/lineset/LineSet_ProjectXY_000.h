// The pattern's copy projected onto the XY plane; the pattern keeps its lines.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::ProjectToPlaneXY_000()
{
    vuz_linesettest::PatternAndCopy lines("Projected");
    lines.copy->Modify.ProjectToPlaneXY();
    VUZ::CheckTestResult(lines.copy.Get(), vuz_refs::lineset::kProjectToPlaneXY_000,
                         "CLineSet_tests::ProjectToPlaneXY_000", "vuz_test\\lineset\\LineSet_ProjectXY_000", 27);
}
