// A 20 x 20 grid of test surface 002 triangulated, turned by 7 degrees about x and y and measured
// against the surface.
#pragma once

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ErrorFromSurface_000()
{
    using namespace triangulation_test;
    ModelEntity<VUZ::CNURBS_Surface> surface;
    surface->SetName("Surface");
    CTestingSupport::Surf_CreateTestObject_002(surface.Get());
    Working<CPointSet> grid;
    surface->Extract.PointMesh_Regular(20, 20, grid.Get(), 0, 100, 0, 100, true);
    ModelEntity<CTriangulation> analysed;
    analysed->SetName("AnalysedTriangulation");
    analysed->Create.FromRegularPointsSet(*grid);
    analysed->Modify.RotateX(7 * VUZ::DegToRad);
    analysed->Modify.RotateY(7 * VUZ::DegToRad);
    analysed->Analyse.ErrorFromSurface(*surface);
    Check(analysed, refs::kErrorFromSurface, "ErrorFromSurface_000", __LINE__);
}
