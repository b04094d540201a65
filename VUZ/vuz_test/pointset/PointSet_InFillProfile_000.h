// The cone's profile in-filled to gaps of at most 0.2.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::InFillProfile_000()
{
    using namespace pointset_test;
    sCone cone("InFilledProfile");
    cone->Modify.InFillProfile(0.2f);
    Check(cone, refs::kInFillProfile_000, "InFillProfile_000", 24);
}
