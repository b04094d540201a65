// The sphere of radius 5 measured against a cylinder of radius 2 beside it; "Cylinder" shows
// where the cylinder lies.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ErrorFromCylinder_000()
{
    using namespace triangulation_test;
    sSphere5 analysed("AnalysedTriangulation");
    const CPoint3f axisPoint(10, 0, 0), axisDirection(-0.5f, 1, 0);
    ModelEntity<CTriangulation> cylinder;
    cylinder->SetName("Cylinder");
    cylinder->Create.Cylinder(axisPoint, axisPoint + axisDirection * 10.0f, 2.0f, 1.0f);
    analysed->Analyse.ErrorFromCylinder(axisPoint, axisDirection, 2.0f);
    Check(analysed, refs::kErrorFromCylinder, "ErrorFromCylinder_000", __LINE__);
}
