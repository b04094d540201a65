// Nine knots removed at the index order + 1 in V, the order read before each removal.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RemoveKnotAtVIndex_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveKnotAtVIndex_000);
    ModelEntity<CNURBS_Surface> original;
    original->SetName("OriginalSurface");
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), false, 1);
    original->Copy(*surface);
    for (int i = 0; i < 9; ++i)
        surface->Modify.RemoveKnotAtVIndex(surface->GetOrderV() + 1);
    VUZ::CheckTestResult(original.Get(), refs::kInsertKnotV_000, test, file, __LINE__);
    VUZ::CheckTestResult(surface.Get(), refs::kRemoveKnotAtVIndex_000, test, file, __LINE__);
}
