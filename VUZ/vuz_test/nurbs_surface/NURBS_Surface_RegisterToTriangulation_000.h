// A copy of the fixture surface registered to a smoothed and moved triangulation of its 10 by 10 grid.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::RegisterToTriangulation_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(RegisterToTriangulation_000);
    sSurface001 before("BeforeRegistration");
    Working<VUZ::CPointSet> grid;
    before->Extract.PointMesh_Regular(10, 10, grid.Get(), 0, 100, 0, 100, true);
    ModelEntity<VUZ::CTriangulation> target;
    target->SetName("ToRegisterTo");
    target->Create.FromOrderedPointSections(*grid);
    ModelEntity<CNURBS_Surface> after;
    after->SetName("AfterRegistration");
    after->Copy(*before);
    target->Modify.Smooth(1, false);
    MoveRegistrationTarget(*target);
    after->Modify.RegisterToTriangulation(*target, 5, nullptr, 1.0e9);
    CheckRegistration(after.Get(), target.Get(), before.Get(), refs::kRegisterToTriangulation_000_After,
                      refs::kRegisterToTriangulation_000_Target, test, file, __LINE__);
}
