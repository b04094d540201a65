// The normal of the fixture curve at u = 0.5 (axis index 0), as a model vector at the curve point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeNormal_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeNormal_000);
    CheckVectorAtHalf([](VUZ::CNURBS_Curve& c, CPoint3f* q) { c.Analyse.ComputeNormal(0.5, 0, q); }, "Normal",
                      refs::kComputeNormal_000, test, file, __LINE__);
}
