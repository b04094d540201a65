// The iso-curve at u = 0.5: refused on an empty surface, taken from the fixture surface, which it leaves unchanged.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractCurveAtU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractCurveAtU_000);
    CurveAtHalf(true, test, file, __LINE__);
}
