// A four-point patch extended at both ends of V by a fifth of its weighted edge lengths.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::Extrapolate_V_002()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Extrapolate_V_002);
    ExtrapolateTwin({false, "Surface-ExV", refs::kExtrapolate_V_002, test, file, &NewWorkCurve, &ExtendBothEndsV},
                    __LINE__, __LINE__);
}
