// Ten by ten points at regular parameters over the whole surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateRegularMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateRegularMesh_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.5f, 0.5f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.PointMesh_Regular(10, 10, out.Get(), 0, 100, 0, 100, true);
    out->SetName("RegularMesh");
    VUZ::CheckTestResult(out.Get(), refs::kCreateRegularMesh_000, test, file, __LINE__);
}
