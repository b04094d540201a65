// A surface over the cone points flattened to almost a plane and turned 13 degrees about Z and Y.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfPlanarPoints_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfPlanarPoints_000);
    ModelEntity<VUZ::CPointSet> points;
    CTestingSupport::Pts_CreateCone(points.Get(), 2.0, 5.0);
    points->SetName("PointSet");
    points->Modify.ScaleX(static_cast<double>(0.0001f));
    points->Modify.RotateZ(13 * VUZ::DegToRad);
    points->Modify.RotateY(13 * VUZ::DegToRad);
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.FromPlanarPoints(*points);
    surface->SetName("CreatedSurface");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfPlanarPoints_000, test, file, __LINE__);
}
