// The 2-D offset of a sphere's points at 1.0 is a circle of radius 5.
#pragma once

#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::Offset2D_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> sphere;
    Sphere(sphere.Get());
    ModelEntity<CPointSet> result;
    {
        VUZ::COffset2D offset;
        offset.Offset2D(*sphere, 1.0f, result.Get());
        CPoint3f centre, normal;
        double radius = 0.0;
        result->Extract.Circle(&centre, &radius, &normal, nullptr);
        if (radius > 4.99 && radius < 5.01)
            VUZ::Output.DebugOut("Offset_GUI_000 test passed");
        else
            VUZ::Output.TestOut("Offset_GUI_000 test failed");
    }
}
