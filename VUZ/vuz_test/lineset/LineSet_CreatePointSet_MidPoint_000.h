// The mid points of eleven lines as one section.
#pragma once

#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::CreatePointSet_MidPoint_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> lines("LineSet");
    CTestingSupport::AddLines(lines.Get(), 11);
    vuz_linesettest::Named<VUZ::CPointSet> mid("MidPoint");
    lines->Extract.PointSet_MidPoint(mid.Get());
    VUZ::CheckTestResult(mid.Get(), vuz_refs::lineset::kCreatePointSet_MidPoint_000,
                         "CLineSet_tests::CreatePointSet_MidPoint_000",
                         "vuz_test\\lineset\\LineSet_CreatePointSet_MidPoint_000", 30);
}
