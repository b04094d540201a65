// Two circles of radius 2 beside copies forced into [-1, 1] on the two axes of their planes.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::ForceBounds_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ForceBounds_000);
    const CPoint3f centre(0, 0, 0);
    ModelEntity<VUZ::CNURBS_Curve> xy;
    xy->Create.CircularArc(centre, CPoint3f::PosX(), CPoint3f::PosY(), 2.0f, 0.0f, 360.0f);
    xy->SetName("XY-Circle");
    ModelEntity<VUZ::CNURBS_Curve> xyRestricted;
    xyRestricted->Copy(*xy);
    xyRestricted->SetName("XY-Circle-Restricted");
    ModelEntity<VUZ::CNURBS_Curve> yz;
    yz->Create.CircularArc(centre, CPoint3f::PosY(), CPoint3f::PosZ(), 2.0f, 0.0f, 360.0f);
    yz->SetName("YZ-Circle");
    ModelEntity<VUZ::CNURBS_Curve> yzRestricted;
    yzRestricted->Copy(*yz);
    yzRestricted->SetName("YZ-Circle-Restricted");
    xyRestricted->Modify.ForceMinX(-1.0f);
    xyRestricted->Modify.ForceMaxX(1.0f);
    xyRestricted->Modify.ForceMinY(-1.0f);
    xyRestricted->Modify.ForceMaxY(1.0f);
    yzRestricted->Modify.ForceMinY(-1.0f);
    yzRestricted->Modify.ForceMaxY(1.0f);
    yzRestricted->Modify.ForceMinZ(-1.0f);
    yzRestricted->Modify.ForceMaxZ(1.0f);
    VUZ::CheckTestResult(xyRestricted.Get(), refs::kForceBounds_000_XY, test, file, __LINE__);
    VUZ::CheckTestResult(yzRestricted.Get(), refs::kForceBounds_000_YZ, test, file, __LINE__);
}
