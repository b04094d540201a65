// The surface split at u = 0.1.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SplitAtU_000);
    SplitScaledFixtureAtTenth("OriginalSurface", true, refs::kSplitAtU_000_Part1, refs::kSplitAtU_000_Part2, test, file,
                              __LINE__);
}
