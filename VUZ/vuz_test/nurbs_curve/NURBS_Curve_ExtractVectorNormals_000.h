// Normal lines along the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractVectorNormals_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractVectorNormals_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CLineSet> lines(1);
    lines->SetName("VectorNormals");
    curve->Debug.VectorNormals(lines.Get());
    VUZ::CheckTestResult(lines.Get(), refs::kExtractVectorNormals_000, test, file, __LINE__);
}
