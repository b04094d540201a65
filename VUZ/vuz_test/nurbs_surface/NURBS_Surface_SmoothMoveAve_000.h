// The half cylinder after 500 rounds of moving-average smoothing.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SmoothMoveAve_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SmoothMoveAve_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateHalfCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.SmoothUsingMovingAverage(500);
    VUZ::CheckTestResult(surface.Get(), refs::kSmoothMoveAve_000, test, file, __LINE__);
}
