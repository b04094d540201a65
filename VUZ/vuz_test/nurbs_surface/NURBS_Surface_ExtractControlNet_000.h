// The lines of the control net.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractControlNet_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractControlNet_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CLineSet> out(1);
    surface->Extract.CtrlNetLines(out.Get());
    out->SetName("ControlNet");
    VUZ::CheckTestResult(out.Get(), refs::kExtractControlNet_000, test, file, __LINE__);
}
