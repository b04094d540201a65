// The cached rendering point mesh.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Fills a point set through Extract.RenderingPointMesh from fixture surface 000 at 1, 1, 1 and
// checks it. The surface is only the input and is not compared itself.
void CNURBS_Surface_tests::ExtractRenderMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractRenderMesh_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CPointSet> out(1);
    surface->Extract.RenderingPointMesh(out.Get());
    out->SetName("RenderMesh");
    VUZ::CheckTestResult(out.Get(), refs::kExtractRenderMesh_000, test, file, __LINE__);
}
