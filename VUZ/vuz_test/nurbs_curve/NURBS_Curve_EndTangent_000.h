// The end tangent of the fixture curve, as a model vector at the end point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::EndTangent_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(EndTangent_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    const CPoint3f q = curve->Extract.EndTangent();
    const CPoint3f p = curve->Extract.EndPoint();
    CheckModelVector(p, q, q, "EndTangent", refs::kEndTangent_000, test, file, __LINE__);
}
