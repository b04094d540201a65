// Seeded noise on the control points of a copy of the cylinder.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::AddNoiseXYZ_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(AddNoiseXYZ_000);
    ModelEntity<CNURBS_Surface> original;
    CTestingSupport::Surf_CreateCylinder(original.Get());
    original->SetName("OriginalSurface");
    ModelEntity<CNURBS_Surface> noisy;
    noisy->Copy(*original);
    noisy->SetName("NoisySurface");
    noisy->Modify.AddNoiseToControlPoints(2.0f, false);
    VUZ::CheckTestResult(noisy.Get(), refs::kAddNoiseXYZ_000, test, file, __LINE__);
}
