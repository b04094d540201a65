// The surface points at the Greville abscissae.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractGrevillePoints_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractGrevillePoints_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.GrevillePoints(out.Get());
    out->SetName("GrevillePoints");
    VUZ::CheckTestResult(out.Get(), refs::kExtractGrevillePoints_000, test, file, __LINE__);
}
