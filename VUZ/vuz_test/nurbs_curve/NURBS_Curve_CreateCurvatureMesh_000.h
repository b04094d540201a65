// Points of the fixture curve spaced by curvature (chordal tolerance 0.1, chords up to 0.2).
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CreateCurvatureMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateCurvatureMesh_000);
    CheckCurveExtraction<VUZ::CPointSet>(
        [](VUZ::CNURBS_Curve* c) {
            Fixture000(c);
            c->SetName("Curve");
        },
        "CurvatureMesh",
        [](VUZ::CNURBS_Curve& curve, VUZ::CPointSet* points) { curve.Extract.CurvaturePointMesh(0.1f, 0.2f, points); },
        refs::kCreateCurvatureMesh_000, test, file, __LINE__);
}
