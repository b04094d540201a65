// One point per knot span in U and in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractMesh_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.PointMesh_KnotBased(1, 1, out.Get(), true);
    out->SetName("PointMesh");
    VUZ::CheckTestResult(out.Get(), refs::kExtractMesh_000, test, file, __LINE__);
}
