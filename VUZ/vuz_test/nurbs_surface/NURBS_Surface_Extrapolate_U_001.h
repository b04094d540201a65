// A four-point patch extended at both ends of U by a fifth of its weighted edge lengths.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::Extrapolate_U_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Extrapolate_U_001);
    ExtrapolateTwin({true, "Surface-ExU", refs::kExtrapolate_U_001, test, file, &NewWorkCurve, &ExtendBothEndsU},
                    __LINE__, __LINE__);
}
