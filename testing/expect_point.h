// A point's three coordinates each within a tolerance of the expected ones; a failure names the
// coordinate that is off.
#pragma once

#include <gtest/gtest.h>

namespace vuz_test {

template <class Point>
void ExpectPoint(const Point& p, double x, double y, double z, double tol = 1e-6)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

} // namespace vuz_test
