// Two iterations of the closed fit pull the cylinder, turned 5 degrees about X, back onto its own points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::FitIterClosed_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(FitIterClosed_000);
    FitTurnedCylinder(true, refs::kFitIterClosed_000, test, file, __LINE__);
}
