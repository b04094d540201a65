// The pattern's copy clamped into [-2, 2] on each axis, one bound after the other.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::ForceMinMax_000()
{
    vuz_linesettest::PatternAndCopy lines("Forced");
    vuz_linesettest::ForceIntoTheBox(lines.copy->Modify);
    VUZ::CheckTestResult(lines.copy.Get(), vuz_refs::lineset::kForceMinMax_000, "CLineSet_tests::ForceMinMax_000",
                         "vuz_test\\lineset\\LineSet_ForceMinMax_000", 37);
}
