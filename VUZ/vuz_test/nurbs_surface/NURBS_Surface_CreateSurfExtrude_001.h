// The unit circle in the XY plane extruded 6 along Z, order 15 across the sweep.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfExtrude_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfExtrude_001);
    CheckExtrusion(
        VUZ::CPoint3d(0.0, 0.0, 0.0), VUZ::CPoint3d(0.0, 0.0, 6.0),
        [](VUZ::CNURBS_Curve* c) {
            c->Create.CircularArc(CPoint3f::Origin(), CPoint3f::PosX(), CPoint3f::PosY(), 1.0f, 0.0f, 360.0f);
        },
        15, refs::kCreateSurfExtrude_001, test, file, __LINE__);
}
