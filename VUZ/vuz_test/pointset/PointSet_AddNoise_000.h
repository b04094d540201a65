// Gaussian, normal and uniform noise, each on its own copy of a surface's rendering mesh.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Builds the test surface, extracts its rendering mesh once, and gives three copies of that mesh
// one kind of noise each before checking them against their references.
void CPointSet_tests::AddNoise_000()
{
    using namespace pointset_test;
    const char* const m = "AddNoise_000";
    ModelEntity<VUZ::CNURBS_Surface> surface;
    surface->SetName("Surface");
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    ModelEntity<CPointSet> mesh;
    mesh->SetName("SurfacePointSet");
    surface->Extract.RenderingPointMesh(mesh.Get());
    ModelEntity<CPointSet> gaussian;
    gaussian->SetName("XYZNoise-Gaussian");
    // Each copy is taken from the mesh, which itself never receives noise, so the three results do
    // not build on one another; copying from an already noisy set would add one noise to another.
    gaussian->Copy(*mesh);
    gaussian->Modify.AddNoiseXYZGaussian(20.0f, false);
    ModelEntity<CPointSet> normal;
    normal->SetName("NormalNoise");
    normal->Copy(*mesh);
    normal->Modify.AddNoiseNormal(20.0f, false);
    ModelEntity<CPointSet> uniform;
    uniform->SetName("XYZNoise");
    uniform->Copy(*mesh);
    uniform->Modify.AddNoiseXYZ(0.1f, 0.5f, false);
    Check(gaussian, refs::kNoiseGaussian, m, 71);
    Check(normal, refs::kNoiseNormal, m, 73);
    Check(uniform, refs::kNoiseXYZ, m, 75);
}
