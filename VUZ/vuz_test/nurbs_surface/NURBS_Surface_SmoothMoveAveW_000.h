// The half cylinder after 500 rounds of weighted moving-average smoothing.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SmoothMoveAveW_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SmoothMoveAveW_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateHalfCylinder(surface.Get());
    surface->SetName("Surface");
    surface->Modify.SmoothUsingMovingAverageWeighted(500);
    VUZ::CheckTestResult(surface.Get(), refs::kSmoothMoveAveW_000, test, file, __LINE__);
}
