// Copies of the six-point fixture curve projected onto the XY, YZ and ZX planes, each copy taken after
// the previous projection.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ProjectToPlane_001()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ProjectToPlane_001);
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture001(original.Get());
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> onXY;
    onXY->Copy(*original);
    onXY->SetName("ProjectedOnXY");
    onXY->Modify.ProjectToPlaneXY();
    ModelEntity<VUZ::CNURBS_Curve> onYZ;
    onYZ->Copy(*original);
    onYZ->SetName("ProjectedOnYZ");
    onYZ->Modify.ProjectToPlaneYZ();
    ModelEntity<VUZ::CNURBS_Curve> onZX;
    onZX->Copy(*original);
    onZX->SetName("ProjectedOnZX");
    onZX->Modify.ProjectToPlaneZX();
    VUZ::CheckTestResult(onXY.Get(), refs::kProjectToPlane_001_XY, test, file, __LINE__);
    VUZ::CheckTestResult(onYZ.Get(), refs::kProjectToPlane_001_YZ, test, file, __LINE__);
    VUZ::CheckTestResult(onZX.Get(), refs::kProjectToPlane_001_ZX, test, file, __LINE__);
}
