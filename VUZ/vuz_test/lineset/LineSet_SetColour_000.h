// Every second of twenty lines coloured green; the digest holds the geometry only, so it is that
// of the twenty uncoloured lines.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::SetColour_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> lines("LineSet");
    CTestingSupport::AddLines(lines.Get(), 20);
    for (int i = 0; i < 20; i += 2)
        lines->Modify.SetColour(i, 0.0f, 1.0f, 0.0f);
    VUZ::CheckTestResult(lines.Get(), vuz_refs::lineset::kAddLines20, "CLineSet_tests::SetColour_000",
                         "vuz_test\\lineset\\LineSet_SetColour_000", 29);
}
