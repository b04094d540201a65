// The fixture surface projected onto its own regular mesh raised by 10.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Projects a surface onto a point set made from the surface itself and checks the changed surface.
void CNURBS_Surface_tests::ProjectToPointSet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ProjectToPointSet_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    surface->SetName("Surface");
    ModelEntity<VUZ::CPointSet> points;
    surface->Extract.PointMesh_Regular(10, 10, points.Get(), 0, 100, 0, 100, true);
    points->Modify.MakeBasic();
    // Without this shift the target points would be the surface's own mesh, leaving the projection
    // no distance to cover.
    points->Modify.TranslateZ(10.0);
    points->SetName("PointSet");
    surface->Modify.ProjectToPointSet(*points);
    VUZ::CheckTestResult(surface.Get(), refs::kProjectToPointSet_000, test, file, __LINE__);
}
