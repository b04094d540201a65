// Points spaced by curvature over the whole fixture surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateCurvatureMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateCurvatureMesh_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.PointMesh_Curvature(1.01f, 10.1f, 10.1f, out.Get(), 0, 100, 0, 100, true);
    out->SetName("CurvatureMesh");
    VUZ::CheckTestResult(out.Get(), refs::kCreateCurvatureMesh_000, test, file, __LINE__);
}
