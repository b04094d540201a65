// A cylinder of radius 3 along X from the origin to x = 8, replacing a fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::Cylinder_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Cylinder_000);
    CheckSolidAlongX(&VUZ::CNURBS_Surface_Create::Cylinder, "Surface-Cylinder", refs::kCylinder_000, test, file,
                     __LINE__);
}
