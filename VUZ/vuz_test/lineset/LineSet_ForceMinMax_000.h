// The pattern's copy clamped into [-2, 2] on each axis, one bound after the other.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::ForceMinMax_000()
{
    vuz_linesettest::PatternAndCopy lines("Forced");
    VUZ::CLineSet_Modify& m = lines.copy->Modify;
    m.ForceMinX(-2.0f);
    m.ForceMinY(-2.0f);
    m.ForceMinZ(-2.0f);
    m.ForceMaxX(2.0f);
    m.ForceMaxY(2.0f);
    m.ForceMaxZ(2.0f);
    VUZ::CheckTestResult(lines.copy.Get(), vuz_refs::lineset::kForceMinMax_000, "CLineSet_tests::ForceMinMax_000",
                         "vuz_test\\lineset\\LineSet_ForceMinMax_000", 37);
}
