// The normal of the fixture curve at u = 0.5 (axis index 0), as a model vector at the curve point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeNormal_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeNormal_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CPoint3f q(0, 0, 0);
    curve->Analyse.ComputeNormal(0.5, 0, &q);
    const CPoint3f p = curve->Analyse.ComputePoint(0.5);
    CheckModelVector(p, q.GetNormalised(), q, "Normal", refs::kComputeNormal_000, test, file, __LINE__);
}
