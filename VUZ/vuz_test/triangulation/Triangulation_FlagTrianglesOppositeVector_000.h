// The sphere triangles facing away from the direction (1, 1, 0).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Flags sphere triangles by their facing relative to a direction, then colours and checks them.
void CTriangulation_tests::FlagTrianglesOppositeVector_000()
{
    using namespace triangulation_test;
    sSphere5 sphere("Sphere");
    ModelEntity<VUZ::CVector> vector;
    vector->SetName("Vector");
    vector->m_Origin = CPoint3f(6, 6, 0);
    vector->m_Direction = CPoint3f(1, 1, 0);
    vector->m_dMagnitude = 1.0;
    // The direction alone is passed, at its length of about 1.41; the origin (6, 6, 0) places the
    // vector entity outside the sphere and does not affect the flags.
    sphere->Modify.FlagTrianglesOppositeVector(CPoint3f(vector->m_Direction));
    ColourByFlags(*sphere);
    Check(sphere, refs::kFlagTrianglesOppositeVector, "FlagTrianglesOppositeVector_000", __LINE__);
}
