// The six-point fixture curve projected onto the plane y = 40 beside an unprojected one.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ProjectToPlane_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ProjectToPlane_000);
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture001(original.Get());
    original->SetName("OriginalCurve");
    ModelEntity<VUZ::CNURBS_Curve> projected;
    Fixture001(projected.Get());
    projected->SetName("ProjectedCurve");
    const VUZ::CPlane3f plane(CPoint3f(30, 40, 0), CPoint3f::PosY());
    projected->Modify.ProjectToPlane(plane);
    VUZ::CheckTestResult(projected.Get(), refs::kProjectToPlane_000, test, file, __LINE__);
}
