// Four re-interpolated sections of different knots lofted with knot reduction.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfLoftApprox_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::CreateSurfLoftApprox_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_CreateSurfLoftApprox_000";
    LoftFourSections(LoftKind::Approximate, refs::kCreateSurfLoftApprox_000, test, file, __LINE__);
}
