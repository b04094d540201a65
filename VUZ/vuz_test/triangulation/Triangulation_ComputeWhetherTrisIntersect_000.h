// Two spheres of radius 5 whose centres lie 2.5 apart intersect.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ComputeWhetherTrisIntersect_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> first;
    first->SetName("Sphere1");
    first->Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 5);
    ModelEntity<CTriangulation> second;
    second->SetName("Sphere2");
    second->Create.Sphere(CPoint3f(2.5f, 0, 0), 5.0f, 5);
    if (first->Analyse.ComputeWhetherTrisIntersect(*second))
        VUZ::Output.DebugOut("Test passed: Intersection found");
    else
        VUZ::Output.TestOut("Test failed: No intersection found");
}
