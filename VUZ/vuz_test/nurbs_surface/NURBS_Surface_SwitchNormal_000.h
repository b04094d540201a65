// A copy of the cylinder with its normals flipped, offset by 0.2 and moved.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::SwitchNormal_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(SwitchNormal_000);
    ModelEntity<CNURBS_Surface> original;
    CTestingSupport::Surf_CreateCylinder(original.Get());
    original->SetName("Original Surface");
    ModelEntity<CNURBS_Surface> flipped;
    flipped->Copy(*original);
    flipped->SetName("FlipNormal Surface");
    flipped->Modify.FlipNormals();
    flipped->Modify.ApproximateOffset(0.2f);
    flipped->Modify.Translate(5.0, 1.0, 3.5);
    original->SetRenderType(static_cast<VUZ::ERenderType>(3));
    flipped->SetRenderType(static_cast<VUZ::ERenderType>(3));
    VUZ::CheckTestResult(flipped.Get(), refs::kSwitchNormal_000, test, file, __LINE__);
}
