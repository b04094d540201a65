// The start tangent of the fixture curve, as a model vector at the start point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::StartTangent_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(StartTangent_000);
    CheckEndTangent(false, refs::kStartTangent_000, test, file, __LINE__);
}
