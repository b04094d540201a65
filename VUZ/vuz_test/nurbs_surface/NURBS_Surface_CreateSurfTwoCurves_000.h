// The ruled surface between two four-point cubics.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfTwoCurves_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfTwoCurves_000);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> list(0);
    VUZ::CZPK_Array<CPoint3f> A, B;
    TwoFourPointCurves(list, A, B);
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.FromTwoCurves(list);
    surface->SetName("SurfaceCreated");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfTwoCurves_000, test, file, __LINE__);
}
