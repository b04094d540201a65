// Fixture curve 002 swept along the cubic through six points; the rail is a working curve.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfSweep1Curve_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfSweep1Curve_000);
    ModelEntity<VUZ::CNURBS_Curve> profile;
    CTestingSupport::Curv_CreateTestObject_002(profile.Get());
    profile->SetName("Profile");
    ModelEntity<VUZ::CPointSet> trajectory;
    trajectory->SetName("TrajectoryPoints");
    const float points[6][3] = {{0, 0, 0}, {0, 1, -2}, {0, 2, -4}, {0, 2.5f, -6}, {0, 2.5f, -8}, {0, 2, -10}};
    for (const auto& p : points)
        trajectory->Modify.AddPoint(p[0], p[1], p[2], false);
    VUZ::CZPK_ObjectList<VUZ::CNURBS_Curve> rails(1);
    VUZ::CNURBS_Curve_Create::InterpolateScans(*trajectory, &rails, 3, 0);
    ModelEntity<CNURBS_Surface> surface;
    if (VUZ::CNURBS_Curve* rail = VUZ::TestListEntity(rails, 0, test))
        surface->Create.SweptOnOneRail(*profile, *rail);
    surface->SetName("SurfaceCreated");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfSweep1Curve_000, test, file, __LINE__);
}
