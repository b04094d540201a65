// A 20 by 20 mesh of the test surface registered to a noisy copy of itself moved by the known
// motion, point i to point i.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToCPoints_000()
{
    using namespace pointset_test;
    MeshRegistration mesh(true);
    ModelEntity<CPointSet> target;
    target->Copy(*mesh.before);
    target->SetName("ToRegisterTo");
    target->Modify.AddNoiseXYZ(0.0f, 0.1f, false);
    MoveByKnownMotion(target->Modify);
    mesh.after->Modify.RegisterToCPoints(*target, nullptr);
    Check(mesh.after, refs::kRegisterToCPoints_After, "RegisterToCPoints_000", 68);
    Check(target, refs::kRegisterToCPoints_Target, "RegisterToCPoints_000", 69);
    Check(mesh.before, refs::kRegistrationMesh, "RegisterToCPoints_000", 70);
}
