// Four sections of different knots and degrees, made compatible in the model, then lofted.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfLoft_001()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfLoft_001);
    LoftFourSections(LoftKind::MadeCompatible, refs::kCreateSurfLoft_001, test, file, __LINE__);
}
