// Eleven lines added, the first then replaced: one digest of the line set.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::AddLine_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> lines("LineSet");
    for (int i = 0; i <= 10; ++i) {
        const float f = static_cast<float>(i);
        lines->Modify.AddLine(VUZ::CPoint3f(f, 0.0f, 0.0f), VUZ::CPoint3f(f + 10.0f, 10.0f, 10.0f));
    }
    lines->Modify.SetLine(0, VUZ::CPoint3f(0.0f, 0.5f, 0.0f), VUZ::CPoint3f(10.0f, 10.5f, 10.0f));
    VUZ::CheckTestResult(lines.Get(), vuz_refs::lineset::kAddLine_000, "CLineSet_tests::AddLine_000",
                         "vuz_test\\lineset\\LineSet_AddLine_000", 33);
}
