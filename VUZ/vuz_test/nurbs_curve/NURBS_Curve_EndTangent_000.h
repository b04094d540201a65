// The end tangent of the fixture curve, as a model vector at the end point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::EndTangent_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(EndTangent_000);
    CheckEndTangent(true, refs::kEndTangent_000, test, file, __LINE__);
}
