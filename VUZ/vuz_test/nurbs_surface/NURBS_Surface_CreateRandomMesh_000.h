// Fifty seeded random surface points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CreateRandomMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateRandomMesh_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.PointMesh_Random(50, out.Get(), false);
    out->SetName("RandomMesh");
    VUZ::CheckTestResult(out.Get(), refs::kCreateRandomMesh_000, test, file, __LINE__);
}
