// A surface of degree 3 on the control net of 10 by 10 points sampled from a fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateSurfControlNet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfControlNet_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 2.0f, 1.5f, 0.5f);
    surface->SetName("Surface");
    ModelEntity<VUZ::CPointSet> net;
    surface->Extract.PointMesh_Regular(10, 10, net.Get(), 0, 100, 0, 100, true);
    net->SetName("ControlNet");
    ModelEntity<CNURBS_Surface> control;
    control->Create.FromControlNet(*net, 3);
    control->SetName("ControlSurface");
    VUZ::CheckTestResult(net.Get(), refs::kCreateSurfControlNet_000_Net, test, file, __LINE__);
    VUZ::CheckTestResult(control.Get(), refs::kCreateSurfControlNet_000_Surface, test, file, __LINE__);
}
