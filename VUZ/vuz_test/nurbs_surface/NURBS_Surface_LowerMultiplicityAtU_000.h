// The middle U knot inserted twice and lowered twice: as after one insertion and the removal
// of all multiplicities.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::LowerMultiplicityAtU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(LowerMultiplicityAtU_000);
    MiddleKnotRoundTrip(true, true, refs::kMiddleKnotRoundTripU, test, file, __LINE__);
}
