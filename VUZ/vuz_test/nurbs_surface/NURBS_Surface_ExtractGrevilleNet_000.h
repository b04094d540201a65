// The lines of the Greville net.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractGrevilleNet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractGrevilleNet_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 2.0f, 1.5f, 0.5f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CLineSet> out(1);
    surface->Extract.GrevilleNetLines(out.Get());
    out->SetName("GrevilleNet");
    VUZ::CheckTestResult(out.Get(), refs::kExtractGrevilleNet_000, test, file, __LINE__);
}
