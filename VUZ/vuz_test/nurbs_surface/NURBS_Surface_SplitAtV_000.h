// The surface split at v = 0.1.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SplitAtV_000);
    SplitScaledFixtureAtTenth("Surface", false, refs::kSplitAtV_000_Part1, refs::kSplitAtV_000_Part2, test, file,
                              __LINE__);
}
