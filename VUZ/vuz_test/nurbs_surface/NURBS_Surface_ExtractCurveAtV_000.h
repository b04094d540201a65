// The iso-curve at v = 0.5: refused on an empty surface, taken from the fixture surface, which it leaves unchanged.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractCurveAtV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractCurveAtV_000);
    CurveAtHalf(false, test, file, __LINE__);
}
