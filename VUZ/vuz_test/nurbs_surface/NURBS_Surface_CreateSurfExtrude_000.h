// The fixture curve 002 extruded from (2, 5, 1) to (8, 7, 2), order 4 across the sweep.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfExtrude_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfExtrude_000);
    CScopedEntity<VUZ::CVector> direction(VUZ::CPoint3d(2.0, 5.0, 1.0), VUZ::CPoint3d(8.0, 7.0, 2.0));
    direction->SetName("DirectionToExtrude");
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    CTestingSupport::Curv_CreateTestObject_002(curve.Get());
    curve->SetName("CurveToExtrude");
    CScopedEntity<CNURBS_Surface> surface(1);
    surface->Create.Extruded(*curve, CPoint3f(2.0f, 5.0f, 1.0f), CPoint3f(8.0f, 7.0f, 2.0f), 4);
    surface->SetName("ExtrudedSurface");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfExtrude_000, test, file, __LINE__);
}
