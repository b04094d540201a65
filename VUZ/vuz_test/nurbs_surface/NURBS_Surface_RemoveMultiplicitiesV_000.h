// The middle V knot inserted once more and every multiple knot taken back to one.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::RemoveMultiplicitiesV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveMultiplicitiesV_000);
    MiddleKnotRoundTrip(false, false, refs::kMiddleKnotRoundTripV, test, file, __LINE__);
}
