// The iso-curve of a partial surface of revolution unclamped in V, clamped again.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::Clamp_000()
{
    using namespace nurbs_curve_test;
    ClampRevolvedIsoCurve(ERevolved::Partial, refs::kClamp_000, "CNURBS_Curve_tests::Clamp_000",
                          "vuz_test\\nurbs_curve\\NURBS_Curve_Clamp_000", __LINE__);
}
