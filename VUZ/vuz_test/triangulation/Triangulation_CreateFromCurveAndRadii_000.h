// A tube along the test curve 000 whose radius widens from 1 to 2 and back to 1.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"
#include "VUZ/vuz_test/VUZ_NamedFixture.h"

void CTriangulation_tests::CreateFromCurveAndRadii_000()
{
    using namespace triangulation_test;
    vuz_fixtures::sCurve000 curve("Curve");
    VUZ::CZPK_Array<VUZ::CTriangulation_Create::sRadiusTransition> transitions;
    for (auto [u, radius] : {std::pair{0.3f, 1.0f}, {0.4f, 2.0f}, {0.6f, 2.0f}, {0.7f, 1.0f}})
        transitions.PushBack(VUZ::CTriangulation_Create::sRadiusTransition(u, radius));
    ModelEntity<CTriangulation> tube;
    tube->SetName("Triangulation");
    tube->Create.UsingVariableRadiusCirclesAlongCurve(20, 0.1f, 1.0f, 1.0f, transitions, *curve);
    Check(tube, refs::kCreateFromCurveAndRadii, "CreateFromCurveAndRadii_000", __LINE__);
}
