// The half cylinder after 500 rounds of moving-average smoothing.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SmoothMoveAve_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SmoothMoveAve_000);
    CheckModifiedSurface([](CNURBS_Surface* s) { CTestingSupport::Surf_CreateHalfCylinder(s); }, "Surface",
                         [](auto& modify) { modify.SmoothUsingMovingAverage(500); }, refs::kSmoothMoveAve_000, test,
                         file, __LINE__);
}
