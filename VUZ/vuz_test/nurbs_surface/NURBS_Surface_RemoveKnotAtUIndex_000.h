// Nine knots removed at the index order + 1 in U, the order read before each removal.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RemoveKnotAtUIndex_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RemoveKnotAtUIndex_000);
    ModelEntity<CNURBS_Surface> original;
    original->SetName("OriginalSurface");
    ModelEntity<CNURBS_Surface> surface;
    KnotBase(surface.Get());
    InsertNineKnots(surface.Get(), true, 1);
    original->Copy(*surface);
    for (int i = 0; i < 9; ++i)
        surface->Modify.RemoveKnotAtUIndex(surface->GetOrderU() + 1);
    VUZ::CheckTestResult(original.Get(), refs::kInsertKnotU_000, test, file, __LINE__);
    VUZ::CheckTestResult(surface.Get(), refs::kRemoveKnotAtUIndex_000, test, file, __LINE__);
}
