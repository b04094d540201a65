// The cubic on four array points, beside a point set that shows them.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

// Exercises the overload that takes the points as an array. The four points do not lie in one
// plane, since only the third is raised to z = 1, so the curve bends in space. The displayed point
// set is not checked.
void CNURBS_Curve_tests::CreateCurvFourPoints_000()
{
    using namespace nurbs_curve_test;
    VUZ::CZPK_Array<CPoint3f> points(4);
    points[0] = CPoint3f(1, 0, 0);
    points[1] = CPoint3f(2, 1, 0);
    points[2] = CPoint3f(3, 0, 1);
    points[3] = CPoint3f(4, 1, 0);
    ModelEntity<VUZ::CPointSet> shown;
    shown->SetName("Points");
    for (int i = 0; i < 4; ++i)
        shown->Modify.AddPoint(points[i], false);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->SetName("Curve");
    curve->Create.FromFourPoints(points, 3);
    VUZ::CheckTestResult(curve.Get(), refs::kCreateCurvFourPoints_000, "CNURBS_Curve_tests::CreateCurvFourPoints_000",
                         "vuz_test\\nurbs_curve\\NURBS_Curve_CreateCurvFourPoints_000", __LINE__);
}
