// A copy keeps the lines its original had when it was made, not a later translation of them.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::Copy_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> original("OriginalLineSet");
    CTestingSupport::AddLines(original.Get(), 11);
    vuz_linesettest::Named<VUZ::CLineSet> copy("CopyOfLineSet");
    copy->Copy(*original);
    original->Modify.Translate(-15.0, 0.0, 0.0);
    VUZ::CheckTestResult(copy.Get(), vuz_refs::lineset::kAddLines11, "CLineSet_tests::Copy_000",
                         "vuz_test\\lineset\\LineSet_Copy_000", 40);
}
