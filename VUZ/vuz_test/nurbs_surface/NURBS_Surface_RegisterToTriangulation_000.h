// A copy of the fixture surface registered to a smoothed and moved triangulation of its 10 by 10 grid.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RegisterToTriangulation_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RegisterToTriangulation_000);
    CScopedEntity<CNURBS_Surface> before(1);
    CTestingSupport::Surf_CreateTestObject_001(before.Get());
    before->SetName("BeforeRegistration");
    CScopedEntity<VUZ::CPointSet> grid(0);
    before->Extract.PointMesh_Regular(10, 10, grid.Get(), 0, 100, 0, 100, true);
    CScopedEntity<VUZ::CTriangulation> target(1);
    target->SetName("ToRegisterTo");
    target->Create.FromOrderedPointSections(*grid);
    CScopedEntity<CNURBS_Surface> after(1);
    after->SetName("AfterRegistration");
    after->Copy(*before);
    target->Modify.Smooth(1, false);
    target->Modify.Translate(0.5, 0.2, 0.5);
    target->Modify.Rotate(0.1, -0.3, 0.3);
    after->Modify.RegisterToTriangulation(*target, 5, nullptr, 1.0e9);
    VUZ::CheckTestResult(after.Get(), refs::kRegisterToTriangulation_000_After, test, file, __LINE__);
    VUZ::CheckTestResult(target.Get(), refs::kRegisterToTriangulation_000_Target, test, file, __LINE__);
    VUZ::CheckTestResult(before.Get(), refs::kSurface001, test, file, __LINE__);
}
