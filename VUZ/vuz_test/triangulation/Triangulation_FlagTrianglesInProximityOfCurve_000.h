// The sphere triangles within 1.0 of the test curve 002.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Flags sphere triangles by their distance from a curve and checks the sphere once the flags have
// become colours. The curve is an input to the flagging and is not itself checked.
void CTriangulation_tests::FlagTrianglesInProximityOfCurve_000()
{
    using namespace triangulation_test;
    sSphere5 sphere("Sphere");
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->SetName("Curve");
    CTestingSupport::Curv_CreateTestObject_002(curve.Get());
    sphere->Modify.FlagTrianglesInProximityOfCurve(*curve, 1.0f);
    ColourByFlags(*sphere);
    Check(sphere, refs::kFlagTrianglesInProximityOfCurve, "FlagTrianglesInProximityOfCurve_000", __LINE__);
}
