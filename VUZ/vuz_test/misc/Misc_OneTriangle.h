// A new model triangulation of one triangle on three points, without neighbours, for the triangle
// tests.
#pragma once

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_WaveFront.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

namespace vuz_misc {

inline VUZ::CTriangulation* NewOneTriangle(VUZ::CPoint3f a, VUZ::CPoint3f b, VUZ::CPoint3f c)
{
    VUZ::CTriangulation* tris = new VUZ::CTriangulation();
    VUZ::CAddTris::AddTriangle(tris, a, b, c);
    return tris;
}

} // namespace vuz_misc
