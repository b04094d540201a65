// Sphere, cuboid, circle, cone, torus and cylinder of points.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::CreatePrismatics_000()
{
    using namespace pointset_test;
    const char* const m = "CreatePrismatics_000";
    ModelEntity<CPointSet> sphere;
    sphere->SetName("Sphere");
    sphere->Create.Sphere(CPoint3f(6.0f, 2.0f, -10.0f), 0.2f, 1.0f);
    ModelEntity<CPointSet> cuboid;
    cuboid->SetName("Cuboid");
    cuboid->Create.Cuboid(CPoint3f(-1.0f, -5.0f, 2.0f), CPoint3f(3.0f, 5.0f, 10.0f), 0.2f);
    ModelEntity<CPointSet> circle;
    circle->SetName("Circle");
    circle->Create.Circle(CPoint3f(5.0f, 2.0f, 12.0f), CPoint3f(2.0f, -2.0f, 3.0f), 0.2f, 1.0f);
    ModelEntity<CPointSet> cone;
    cone->SetName("Cone");
    cone->Create.Cone(CPoint3f(1.0f, -2.0f, -3.0f), CPoint3f(2.0f, -1.0f, -4.0f), 0.3f, 1.0f);
    ModelEntity<CPointSet> torus;
    torus->SetName("Torus");
    CPoint3f axis(1.0f, 2.0f, -3.0f);
    axis.Normalise();
    torus->Create.Torus(CPoint3f(1.0f, 2.0f, -3.0f), axis, 0.3f, 5.0f, 1.5f);
    ModelEntity<CPointSet> cylinder;
    cylinder->SetName("Cylinder");
    cylinder->Create.Cylinder(CPoint3f(8.0f, -1.0f, 12.0f), CPoint3f(-3.0f, 10.0f, -8.0f), 0.3f, 1.0f);
    Check(sphere, refs::kPrismaticSphere, m, 73);
    Check(cuboid, refs::kPrismaticCuboid, m, 74);
    Check(circle, refs::kPrismaticCircle, m, 75);
    Check(cone, refs::kPrismaticCone, m, 76);
    Check(torus, refs::kPrismaticTorus, m, 77);
    Check(cylinder, refs::kPrismaticCylinder, m, 78);
}
