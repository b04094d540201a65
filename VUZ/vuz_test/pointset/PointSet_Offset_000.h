// A copy of the test surface's rendering point mesh offset by 0.1 along its normals.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::Offset_000()
{
    using namespace pointset_test;
    Working<VUZ::CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    ModelEntity<CPointSet> mesh;
    surface->Extract.RenderingPointMesh(mesh.Get());
    ModelEntity<CPointSet> offset;
    offset->Copy(*mesh);
    offset->Modify.Offset(0.1f);
    Check(offset, refs::kOffset_000, "Offset_000", 30);
}
