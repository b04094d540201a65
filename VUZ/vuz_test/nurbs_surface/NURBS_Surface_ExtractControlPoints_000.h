// The control points.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractControlPoints_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractControlPoints_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 2.0f, 1.5f, 0.5f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.CtrlPoints(out.Get());
    out->SetName("ControlPoints");
    VUZ::CheckTestResult(out.Get(), refs::kExtractControlPoints_000, test, file, __LINE__);
}
