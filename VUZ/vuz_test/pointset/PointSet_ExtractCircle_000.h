// A circle fitted to a noisy pitch circle: centre and radius within 0.01, repeat fits identical.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractCircle_000()
{
    using namespace pointset_test;
    Working<CPointSet> circle;
    circle->Create.PitchCircleDiameter(CPoint3f(0.1f, 0.1f, 0.1f), CPoint3f(0.0f, 0.1f, 0.95f),
                                       CPoint3f(1.0f, 0.0f, 0.0f), 1.0, 400, kTwoPi);
    ModelEntity<CPointSet> input;
    input->SetName("InputPoints");
    input->Copy(*circle);
    input->Modify.AddNoiseXYZGaussian(10.0f, false);
    CPoint3f centre1, normal1, axis1, centre2, normal2, axis2;
    double radius1 = 0.0, radius2 = 0.0;
    input->Extract.Circle(&centre1, &radius1, &normal1, &axis1);
    input->Extract.Circle(&centre2, &radius2, &normal2, &axis2);
    input->Extract.Circle(&centre2, &radius2, &normal2, nullptr);
    const bool passed = std::fabs(centre1.x - 0.1) <= 0.01 && std::fabs(centre1.y - 0.1) <= 0.01 &&
                        std::fabs(centre1.z - 0.1) <= 0.01 && std::fabs(radius1 - 1.0) <= 0.01 && centre1 == centre2 &&
                        radius2 == radius1 && normal1 == normal2 && axis1 == axis2;
    if (passed)
        VUZ::Output.DebugOut("ExtractCircle_000 test passed");
    else
        VUZ::Output.TestOut("ExtractCircle_000 test failed");
}
