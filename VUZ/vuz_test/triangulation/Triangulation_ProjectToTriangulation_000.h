// A cylinder along the z axis reaching out of a sphere of radius 5, its copy pulled onto the
// sphere where it lies beyond it. The cylinder's end is rebuilt from a vector entity.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectToTriangulation_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> sphere;
    sphere->SetName("Sphere");
    sphere->Create.Sphere(CPoint3f(0, 0, 0), 5.0f, 4);
    ModelEntity<CTriangulation> cylinder;
    cylinder->SetName("OriginalCylinder");
    // Local to the test: destroyed before the cylinder and the sphere are let go.
    Working<VUZ::CVector> axis(new VUZ::CVector(CPoint3f(0, 0, -7), CPoint3f(0, 0, 7)));
    CPoint3f direction(axis->m_Direction);
    direction.Normalise();
    const CPoint3f end(axis->m_Origin + direction * static_cast<float>(axis->m_dMagnitude));
    cylinder->Create.Cylinder(CPoint3f(axis->m_Origin), end, 3.0f, 0.4f);
    // The same name as the cylinder it copies.
    ModelEntity<CTriangulation> limited;
    NamedCopy(limited, "OriginalCylinder", *cylinder);
    limited->Modify.ProjectToLimitingTriangles(*sphere);
    Check(limited, refs::kProjectToTriangulation, "ProjectToTriangulation_000", __LINE__);
}
