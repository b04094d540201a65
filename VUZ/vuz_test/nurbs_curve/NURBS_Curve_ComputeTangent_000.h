// The tangent of the fixture curve at u = 0.5, as a model vector at the curve point.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ComputeTangent_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ComputeTangent_000);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    Fixture000(curve.Get());
    curve->SetName("Curve");
    const CPoint3f q = curve->Analyse.ComputeTangent(0.5);
    const CPoint3f p = curve->Analyse.ComputePoint(0.5);
    CheckModelVector(p, q.GetNormalised(), q, "Tangent", refs::kComputeTangent_000, test, file, __LINE__);
}
