// A 20 by 20 mesh of the test surface registered to a noisy 40 by 40 mesh of it moved by the
// known motion, pairs by closest point.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToPoints_000()
{
    using namespace pointset_test;
    MeshRegistration mesh(true);
    ModelEntity<CPointSet> target;
    target->SetName("ToRegisterTo");
    mesh.S->Extract.PointMesh_Regular(40, 40, target.Get(), 0, 100, 0, 100, true);
    target->Modify.MakeBasic();
    target->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
    MoveByKnownMotion(target->Modify);
    mesh.after->Modify.RegisterToPoints(*target, kRegistrationRounds, nullptr, kRegistrationLimit);
    Check(mesh.after, refs::kRegisterToPoints_After, "RegisterToPoints_000", 71);
    Check(target, refs::kRegisterToPoints_Target, "RegisterToPoints_000", 72);
    Check(mesh.before, refs::kRegistrationMesh, "RegisterToPoints_000", 73);
}
