// Normal lines along the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ExtractVectorNormals_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractVectorNormals_000);
    CheckCurveExtraction<VUZ::CLineSet>(
        [](VUZ::CNURBS_Curve* c) {
            Fixture000(c);
            c->SetName("Curve");
        },
        "VectorNormals", [](VUZ::CNURBS_Curve& curve, VUZ::CLineSet* lines) { curve.Debug.VectorNormals(lines); },
        refs::kExtractVectorNormals_000, test, file, __LINE__);
}
