// The surface split at v = 0.45, the pieces moved apart by 0.3 each along y.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtV_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SplitAtV_001);
    SplitSurface001(false, 0.45f, 0.3f, refs::kSplitAtV_001_Part1, refs::kSplitAtV_001_Part2, test, file, __LINE__);
}
