// Four equal sections one unit apart in Z, lofted exactly.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfLoft_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfLoft_000);
    LoftFourSections(LoftKind::Plain, refs::kCreateSurfLoft_000, test, file, __LINE__);
}
