// A 20 by 20 mesh of the test surface registered to a smoothed triangulation of itself moved by
// the known motion.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToTriangulation_000()
{
    using namespace pointset_test;
    CScopedEntity<VUZ::CNURBS_Surface> surface(0);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    CScopedEntity<CPointSet> before(1);
    before->SetName("BeforeRegistration");
    surface->Extract.PointMesh_Regular(20, 20, before.Get(), 0, 100, 0, 100, true);
    CScopedEntity<CPointSet> after(1);
    after->Copy(*before);
    after->SetName("AfterRegistration");
    CScopedEntity<VUZ::CTriangulation> target(1);
    target->SetName("ToRegisterTo");
    target->Create.FromOrderedPointSections(*before);
    target->Modify.Smooth(1, false);
    MoveByKnownMotion(target->Modify);
    after->Modify.RegisterToTriangulation(*target, kRegistrationRounds, nullptr, kRegistrationLimit);
    Check(after, refs::kRegisterToTriangulation_After, "RegisterToTriangulation_000", 66);
    Check(target, refs::kRegisterToTriangulation_Target, "RegisterToTriangulation_000", 67);
    Check(before, refs::kRegisterToTriangulation_Before, "RegisterToTriangulation_000", 68);
}
