// The start tangent of the fixture curve, as a model vector at the start point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::StartTangent_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(StartTangent_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    const CPoint3f q = curve->Extract.StartTangent();
    const CPoint3f p = curve->Extract.StartPoint();
    CheckModelVector(p, q, q, "StartTangent", refs::kStartTangent_000, test, file, __LINE__);
}
