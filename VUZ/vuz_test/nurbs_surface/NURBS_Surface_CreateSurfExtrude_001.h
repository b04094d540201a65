// The unit circle in the XY plane extruded 6 along Z, order 15 across the sweep.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfExtrude_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfExtrude_001);
    CScopedEntity<VUZ::CVector> direction(VUZ::CPoint3d(0.0, 0.0, 0.0), VUZ::CPoint3d(0.0, 0.0, 6.0));
    direction->SetName("DirectionToExtrude");
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    curve->Create.CircularArc(CPoint3f::Origin(), CPoint3f::PosX(), CPoint3f::PosY(), 1.0f, 0.0f, 360.0f);
    curve->SetName("CurveToExtrude");
    CScopedEntity<CNURBS_Surface> surface(1);
    surface->Create.Extruded(*curve, CPoint3f(0.0f, 0.0f, 0.0f), CPoint3f(0.0f, 0.0f, 6.0f), 15);
    surface->SetName("ExtrudedSurface");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfExtrude_001, test, file, __LINE__);
}
