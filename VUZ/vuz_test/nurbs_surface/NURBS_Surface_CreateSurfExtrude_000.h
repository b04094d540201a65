// The fixture curve 002 extruded from (2, 5, 1) to (8, 7, 2), order 4 across the sweep.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfExtrude_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfExtrude_000);
    CheckExtrusion(
        VUZ::CPoint3d(2.0, 5.0, 1.0), VUZ::CPoint3d(8.0, 7.0, 2.0),
        [](VUZ::CNURBS_Curve* c) { CTestingSupport::Curv_CreateTestObject_002(c); }, 4, refs::kCreateSurfExtrude_000,
        test, file, __LINE__);
}
