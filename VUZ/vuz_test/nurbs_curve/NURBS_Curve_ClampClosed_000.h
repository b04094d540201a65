// The iso-curve of a closed non-rational surface of revolution unclamped in V, clamped and closed.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::ClampClosed_000()
{
    using namespace nurbs_curve_test;
    ClampRevolvedIsoCurve(ERevolved::ClosedNonRational, refs::kClampClosed_000, "CNURBS_Curve_tests::ClampClosed_000",
                          "vuz_test\\nurbs_curve\\NURBS_Curve_ClampClosed_000", __LINE__);
}
