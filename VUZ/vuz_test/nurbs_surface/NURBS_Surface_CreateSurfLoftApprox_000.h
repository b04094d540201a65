// Four re-interpolated sections of different knots lofted with knot reduction.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfLoftApprox_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfLoftApprox_000);
    LoftFourSections(LoftKind::Approximate, refs::kCreateSurfLoftApprox_000, test, file, __LINE__);
}
