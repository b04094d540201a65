// The pattern's copy projected onto the YZ plane; the pattern keeps its lines.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::ProjectToPlaneYZ_000()
{
    vuz_linesettest::PatternAndCopy lines("Projected");
    lines.copy->Modify.ProjectToPlaneYZ();
    VUZ::CheckTestResult(lines.copy.Get(), vuz_refs::lineset::kProjectToPlaneYZ_000,
                         "CLineSet_tests::ProjectToPlaneYZ_000", "vuz_test\\lineset\\LineSet_ProjectYZ_000", 26);
}
