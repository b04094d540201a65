// The triangulation of the surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractTriangulation_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractTriangulation_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 0.5f, 2.6f, 0.8f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CTriangulation> out(1);
    surface->Extract.Triangulation(out.Get());
    out->SetName("Triangulation");
    VUZ::CheckTestResult(out.Get(), refs::kExtractTriangulation_000, test, file, __LINE__);
}
