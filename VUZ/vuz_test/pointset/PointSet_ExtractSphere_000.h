// A sphere fitted to the noisy radius-4 sphere: centre and radius within 0.01.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractSphere_000()
{
    using namespace pointset_test;
    sSphere input("InputPoints");
    input->Modify.AddNoiseXYZGaussian(8.0f, false);
    CPoint3f centre;
    double radius = 0.0;
    input->Extract.Sphere(&centre, &radius);
    if (std::fabs(centre.x) <= 0.01 && std::fabs(centre.y) <= 0.01 && std::fabs(centre.z) <= 0.01 &&
        std::fabs(radius - 4.0) <= 0.01)
        VUZ::Output.DebugOut("ExtractSphere_000 test passed");
    else
        VUZ::Output.TestOut("ExtractSphere_000 test failed");
}
