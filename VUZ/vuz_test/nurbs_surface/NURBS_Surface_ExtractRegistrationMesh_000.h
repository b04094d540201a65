// The registration mesh taken from the fixture surface leaves the surface unchanged.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Takes a registration mesh and then checks the surface, not the mesh, so the test fails if the
// extraction alters its source.
void CNURBS_Surface_tests::ExtractRegistrationMesh_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(ExtractRegistrationMesh_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    ModelEntity<VUZ::CPointSet> mesh;
    surface->Extract.RegistrationPointMesh(mesh.Get());
    mesh->SetName("RegistrationMesh");
    // This shared reference fits only the fixture built with 1, 1, 1.
    VUZ::CheckTestResult(surface.Get(), refs::kSurface000Unit, test, file, __LINE__);
}
