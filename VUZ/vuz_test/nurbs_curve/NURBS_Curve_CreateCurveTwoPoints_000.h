// Straight curves from the origin to (1, 1, 1): two points and the array form at degree 3, eight
// control points at degree 4; moved apart along X.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

// Creates the same straight segment in three ways and checks each curve after its shift, so every
// reference includes the offset.
void CNURBS_Curve_tests::CreateCurveTwoPoints_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateCurveTwoPoints_000);
    VUZ::CZPK_Array<CPoint3f> ends(2);
    ends[0] = CPoint3f::Origin();
    ends[1] = CPoint3f(1, 1, 1);
    ModelEntity<VUZ::CNURBS_Curve> points;
    points->SetName("CurveFromPoints");
    // The last two arguments are the number of control points and the degree; 4 and 3 give a
    // single cubic segment.
    points->Create.FromTwoPoints(ends[0], ends[1], 4, 3);
    points->Modify.TranslateX(0.2);
    ModelEntity<VUZ::CNURBS_Curve> list;
    list->SetName("CurveFromPointList");
    // The array form gets the same ends and settings, so it differs from the first curve only by
    // its shift of 0.4 instead of 0.2.
    list->Create.FromTwoPoints(ends, 4, 3);
    list->Modify.TranslateX(0.4);
    ModelEntity<VUZ::CNURBS_Curve> other;
    other->SetName("CurveWithNonDefaultParams");
    other->Create.FromTwoPoints(ends[0], ends[1], 8, 4);
    other->Modify.TranslateX(0.6);
    VUZ::CheckTestResult(points.Get(), refs::kCreateCurveTwoPoints_000_Points, test, file, __LINE__);
    VUZ::CheckTestResult(list.Get(), refs::kCreateCurveTwoPoints_000_PointList, test, file, __LINE__);
    VUZ::CheckTestResult(other.Get(), refs::kCreateCurveTwoPoints_000_NonDefault, test, file, __LINE__);
}
