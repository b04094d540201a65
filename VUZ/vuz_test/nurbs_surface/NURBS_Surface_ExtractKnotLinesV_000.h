// The knot lines in V.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Builds fixture surface 000 at 1, 1, 1, fills a point set through Extract.KnotLinesInV and checks
// that set, with the steps written out instead of passed as lambdas.
void CNURBS_Surface_tests::ExtractKnotLinesV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractKnotLinesV_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.KnotLinesInV(out.Get());
    out->SetName("KnotLinesInV");
    VUZ::CheckTestResult(out.Get(), refs::kExtractKnotLinesV_000, test, file, __LINE__);
}
