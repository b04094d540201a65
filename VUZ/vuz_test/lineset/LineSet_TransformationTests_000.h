// The 21 transform operations, each on its own copy of eleven lines.
#pragma once

#include "VUZ/vuz_test/TransformationTests.h"
#include "VUZ/vuz_test/lineset/LineSet_Fixture.h"

void CLineSet_tests::TransformationTests_000()
{
    vuz_linesettest::Named<VUZ::CLineSet> base("OriginalLineSet");
    CTestingSupport::AddLines(base.Get(), 11);
    VUZ::RunTransformationTests(*base, "TransformedLineSet%d", vuz_refs::lineset::kTransformations,
                                "CLineSet_tests::TransformationTests_000",
                                "vuz_test\\lineset\\LineSet_TransformationTests_000", 32);
}
