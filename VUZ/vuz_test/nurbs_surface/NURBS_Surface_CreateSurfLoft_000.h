// Four equal sections one unit apart in Z, lofted exactly.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfLoft_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::CreateSurfLoft_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_CreateSurfLoft_000";
    LoftFourSections(LoftKind::Plain, refs::kCreateSurfLoft_000, test, file, __LINE__);
}
