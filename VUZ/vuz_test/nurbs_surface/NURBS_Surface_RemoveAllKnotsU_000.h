// The redundant knots removed after the nine knots were inserted twice each in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RemoveAllKnotsU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveAllKnotsU_000);
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), true, 2);
    surface->Modify.RemoveRedundantKnotsInU();
    VUZ::CheckTestResult(surface.Get(), refs::kRemoveAllKnotsU_000, test, file, __LINE__);
}
