// The knot base with the nine knots 10 to 90 inserted once each in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::InsertKnotU_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(InsertKnotU_000);
    CheckNineKnotsInserted(true, refs::kInsertKnotU_000, test, file, __LINE__);
}
