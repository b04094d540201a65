// The redundant knots removed after the nine knots were inserted twice each in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RemoveAllKnotsV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveAllKnotsV_000);
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), false, 2);
    surface->Modify.RemoveRedundantKnotsInV();
    VUZ::CheckTestResult(surface.Get(), refs::kRemoveAllKnotsV_000, test, file, __LINE__);
}
