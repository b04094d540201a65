// Points of the fixture curve spaced by curvature (chordal tolerance 0.1, chords up to 0.2).
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CreateCurvatureMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateCurvatureMesh_000);
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    Fixture000(curve.Get());
    curve->SetName("Curve");
    CScopedEntity<VUZ::CPointSet> points(1);
    points->SetName("CurvatureMesh");
    curve->Extract.CurvaturePointMesh(0.1f, 0.2f, points.Get());
    VUZ::CheckTestResult(points.Get(), refs::kCreateCurvatureMesh_000, test, file, __LINE__);
}
