// The six generated solids, each named once its operation has built it and checked on its own.
#pragma once

#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CreateRegularSolid_000()
{
    using namespace triangulation_test;
    const char* const m = "CreateRegularSolid_000";
    ModelEntity<CTriangulation> sphere;
    sphere->Create.Sphere(CPoint3f(-2, -2, -2), 5.0f, 5);
    sphere->SetName("Sphere");
    ModelEntity<CTriangulation> cuboid;
    cuboid->Create.Cuboid(CPoint3f(1, 1, 1), CPoint3f(4, 4, 4), 5);
    cuboid->SetName("Cuboid");
    ModelEntity<CTriangulation> circle;
    const CPoint3f circleNormal(1, 1, 1);
    CPoint3f circleStart = VUZ::CVectorOps::Cross(circleNormal, CPoint3f(0, 0, 1));
    circleStart.Normalise();
    circle->Create.Circle(CPoint3f(-3, -3, -3), circleNormal, 5.0f, 0.5f, &circleStart);
    circle->SetName("Circle");
    ModelEntity<CTriangulation> cone;
    cone->Create.Cone(CPoint3f(1, -2, -3), CPoint3f(2, -1, -4), 5.0f, 0.5f);
    cone->SetName("Cone");
    ModelEntity<CTriangulation> torus;
    torus->Create.Torus(CPoint3f(1, 2, -3), CPoint3f(1, 2, -3).GetNormalised(), 5.0f, 1.0f, 0.1f);
    torus->SetName("Torus");
    const VUZ::CVector axis(CPoint3f(1, 2, -3), CPoint3f(1, 2, -3), 6.0f);
    ModelEntity<CTriangulation> cylinder;
    const CPoint3f base(axis.GetOrigin());
    const CPoint3f top = base + CPoint3f(axis.GetDirection()).GetNormalised() * float(axis.GetMagnitude());
    cylinder->Create.Cylinder(base, top, 5.0f, 0.5f);
    cylinder->SetName("Cylinder");
    Check(sphere, refs::kRegularSolidSphere, m, __LINE__);
    Check(cuboid, refs::kRegularSolidCuboid, m, __LINE__);
    Check(circle, refs::kRegularSolidCircle, m, __LINE__);
    Check(cone, refs::kRegularSolidCone, m, __LINE__);
    Check(torus, refs::kRegularSolidTorus, m, __LINE__);
    Check(cylinder, refs::kRegularSolidCylinder, m, __LINE__);
}
