// A 20 by 20 mesh of the test surface registered to a smoothed triangulation of itself moved by
// the known motion.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToTriangulation_000()
{
    using namespace pointset_test;
    MeshRegistration mesh(false);
    ModelEntity<VUZ::CTriangulation> target;
    target->SetName("ToRegisterTo");
    target->Create.FromOrderedPointSections(*mesh.before);
    target->Modify.Smooth(1, false);
    MoveByKnownMotion(target->Modify);
    mesh.after->Modify.RegisterToTriangulation(*target, kRegistrationRounds, nullptr, kRegistrationLimit);
    Check(mesh.after, refs::kRegisterToTriangulation_After, "RegisterToTriangulation_000", 66);
    Check(target, refs::kRegisterToTriangulation_Target, "RegisterToTriangulation_000", 67);
    Check(mesh.before, refs::kRegisterToTriangulation_Before, "RegisterToTriangulation_000", 68);
}
