// Ten points in each knot span of the six-point fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

// Hands the shared extraction check one callback that names and fills the curve and another that
// extracts the points, along with the reference for the result.
void CNURBS_Curve_tests::CreateKnotBasedMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateKnotBasedMesh_000);
    CheckCurveExtraction<VUZ::CPointSet>(
        [](VUZ::CNURBS_Curve* c) {
            c->SetName("Curve");
            Fixture001(c);
        },
        "KnotBasedMesh",
        [](VUZ::CNURBS_Curve& curve, VUZ::CPointSet* points) { curve.Extract.KnotBasedPointMesh(10, points); },
        refs::kCreateKnotBasedMesh_000, test, file, __LINE__);
}
