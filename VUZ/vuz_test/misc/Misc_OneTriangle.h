// A new model triangulation of one triangle on three points, without neighbours, for the triangle
// tests.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

namespace vuz_misc {

inline VUZ::CTriangulation* NewOneTriangle(VUZ::CPoint3f a, VUZ::CPoint3f b, VUZ::CPoint3f c)
{
    VUZ::CTriangulation* tris = new VUZ::CTriangulation();
    tris->CheckSpace(3, 1);
    tris->set_Pts(0, a);
    tris->set_Pts(1, b);
    tris->set_Pts(2, c);
    VUZ::CTriangle& t = tris->get_Tris(0);
    t.set_pt1(&tris->get_Pts(0));
    t.set_pt2(&tris->get_Pts(1));
    t.set_pt3(&tris->get_Pts(2));
    t.set_t1(nullptr);
    t.set_t2(nullptr);
    t.set_t3(nullptr);
    return tris;
}

} // namespace vuz_misc
