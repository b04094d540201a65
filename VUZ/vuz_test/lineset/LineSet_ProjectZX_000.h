// The pattern's copy projected onto the ZX plane; the pattern keeps its lines.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::ProjectToPlaneZX_000()
{
    vuz_linesettest::PatternAndCopy lines("Projected");
    lines.copy->Modify.ProjectToPlaneZX();
    VUZ::CheckTestResult(lines.copy.Get(), vuz_refs::lineset::kProjectToPlaneZX_000,
                         "CLineSet_tests::ProjectToPlaneZX_000", "vuz_test\\lineset\\LineSet_ProjectZX_000", 27);
}
