// The curvature vector of the fixture curve at u = 0.5, as a model vector at the curve point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeCurvature_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeCurvature_000);
    CheckVectorAtHalf([](VUZ::CNURBS_Curve& c, CPoint3f* q) { c.Analyse.ComputeCurvature(0.5, q); }, nullptr,
                      refs::kComputeCurvature_000, test, file, __LINE__);
}
