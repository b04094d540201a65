// What the distance and intersection tests share: a triangle that owns its corners, the value an
// output point holds before a call that must not write it, and a point check within a tolerance.
#pragma once

#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_Points.h"

#include <gtest/gtest.h>

namespace geometry_test_fixtures {

inline const VUZ::CPoint3f kUntouched(-7.0f, -7.0f, -7.0f);

struct Tri {
    VUZ::CPoint3f p[3];
    VUZ::CTriangle t;
    Tri(VUZ::CPoint3f a, VUZ::CPoint3f b, VUZ::CPoint3f c) : p{a, b, c}
    {
        t.set_pt1(&p[0]);
        t.set_pt2(&p[1]);
        t.set_pt3(&p[2]);
    }
    Tri(const Tri&) = delete;
};

template <class What>
void ExpectPointNear(const VUZ::CPoint3f& got, float x, float y, float z, double tolerance, const What& what)
{
    EXPECT_NEAR(got.x, x, tolerance) << what;
    EXPECT_NEAR(got.y, y, tolerance) << what;
    EXPECT_NEAR(got.z, z, tolerance) << what;
}

} // namespace geometry_test_fixtures
