// The surface split at u = 0.55, the pieces moved apart by 0.3 each along x.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SplitAtU_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SplitAtU_001);
    SplitSurface001(true, 0.55f, 0.3f, refs::kSplitAtU_001_Part1, refs::kSplitAtU_001_Part2, test, file, __LINE__);
}
