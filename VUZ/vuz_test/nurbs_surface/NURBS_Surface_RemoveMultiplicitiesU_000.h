// The middle U knot inserted once more and every multiple knot taken back to one.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::RemoveMultiplicitiesU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveMultiplicitiesU_000);
    MiddleKnotRoundTrip(true, false, refs::kMiddleKnotRoundTripU, test, file, __LINE__);
}
