// The nine inserted knots removed again by value in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RemoveKnotU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveKnotU_000);
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), true, 1);
    for (int i = 1; i <= 9; ++i)
        surface->Modify.RemoveKnotAtU(10.0 * i);
    VUZ::CheckTestResult(surface.Get(), refs::kRemoveKnotU_000, test, file, __LINE__);
}
