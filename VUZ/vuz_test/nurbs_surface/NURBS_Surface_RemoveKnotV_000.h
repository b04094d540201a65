// The nine inserted knots removed again by value in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RemoveKnotV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveKnotV_000);
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), false, 1);
    for (int i = 1; i <= 9; ++i)
        surface->Modify.RemoveKnotAtV(10.0 * i);
    VUZ::CheckTestResult(surface.Get(), refs::kRemoveKnotV_000, test, file, __LINE__);
}
