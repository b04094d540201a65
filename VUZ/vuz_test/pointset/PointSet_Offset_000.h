// A copy of the test surface's rendering point mesh offset by 0.1 along its normals.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::Offset_000()
{
    using namespace pointset_test;
    CScopedEntity<VUZ::CNURBS_Surface> surface(0);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    CScopedEntity<CPointSet> mesh(1);
    surface->Extract.RenderingPointMesh(mesh.Get());
    CScopedEntity<CPointSet> offset(1);
    offset->Copy(*mesh);
    offset->Modify.Offset(0.1f);
    Check(offset, refs::kOffset_000, "Offset_000", 30);
}
