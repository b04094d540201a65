// The middle V knot inserted once more and every multiple knot taken back to one.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::RemoveMultiplicitiesV_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::RemoveMultiplicitiesV_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_RemoveMultiplicitiesV_000";
    MiddleKnotRoundTrip(false, false, refs::kMiddleKnotRoundTripV, test, file, __LINE__);
}
