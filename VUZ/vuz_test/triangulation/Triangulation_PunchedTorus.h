// The torus of the layer-removal test and the three-triangle hole punched into it, shared by the
// test and its facts.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// The torus about (1, 2, -3) whose axis points the same way, radii 10 and 7.
inline void RemoveLayersTorus(CTriangulation& t)
{
    CPoint3f normal(1, 2, -3);
    normal.Normalise();
    t.Create.Torus(CPoint3f(1, 2, -3), normal, 10.0f, 7.0f, 0.1f);
}

// Clears the flags of triangle 0 and of its first two neighbours.
inline void PunchHole(CTriangulation& t)
{
    VUZ::CTriangle& first = t.get_Tris(0);
    first.set_flag(false);
    first.get_t1()->set_flag(false);
    first.get_t2()->set_flag(false);
}

} // namespace triangulation_test
