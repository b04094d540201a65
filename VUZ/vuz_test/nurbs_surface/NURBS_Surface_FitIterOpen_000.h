// Two iterations of the open fit pull the cylinder, turned 5 degrees about X, back onto its own points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::FitIterOpen_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(FitIterOpen_000);
    FitTurnedCylinder(false, refs::kFitIterOpen_000, test, file, __LINE__);
}
