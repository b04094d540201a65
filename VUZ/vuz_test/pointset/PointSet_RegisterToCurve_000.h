// A hundred noisy points along the test curve registered back to the curve moved by the known
// motion.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::RegisterToCurve_000()
{
    using namespace pointset_test;
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    curve->SetName("ToRegisterTo");
    CTestingSupport::Curv_CreateTestObject_000(curve.Get(), 1.0f, 1.0f, 1.0f);
    CScopedEntity<CPointSet> before(1);
    before->SetName("BeforeRegistration");
    curve->Extract.RegularPointMesh(100, before.Get());
    before->Modify.AddNoiseXYZ(0.0f, 0.5f, false);
    CScopedEntity<CPointSet> after(1);
    after->Copy(*before);
    after->SetName("AfterRegistration");
    MoveByKnownMotion(curve->Modify);
    after->Modify.RegisterToCurve(*curve, kRegistrationRounds, nullptr, kRegistrationLimit);
    Check(after, refs::kRegisterToCurve_After, "RegisterToCurve_000", 62);
    Check(curve, refs::kRegisterToCurve_Target, "RegisterToCurve_000", 63);
    Check(before, refs::kRegisterToCurve_Before, "RegisterToCurve_000", 64);
}
