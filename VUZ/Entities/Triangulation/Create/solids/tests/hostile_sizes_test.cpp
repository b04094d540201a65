// Solids given sizes whose element counts overflow 32 bits or memory, and NaN or infinite places:
// every one is refused before the target is touched.
#include "mesh_checks.h"

#include "VUZ/Entities/Triangulation/Create/Triangulation_Create.h"
#include "testing/expect_throw.h"

#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace VUZ;

TEST(SolidHostileInput, RefusedBeforeTheTargetIsTouched)
{
    // The lambdas in the table capture these values and the points below by reference, so the
    // table may not outlive this test body.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const CPoint3f o(0, 0, 0), z(0, 0, 1);
    struct Case {
        const char* what;
        std::function<void(CTriangulation&)> build;
        EZPKExceptionReason reason;
        const char* param;
    };
    // A radius of 1e9 is accepted by itself, so the size is the parameter blamed for the count.
    // Disc: 7 / 1e-4 is about 70000 rings, or 6 * 70000^2 = 2.9e10 triangles. Torus: about 70000 *
    // 30000 = 2.1e9 points would still fit a signed 32-bit index, but twice as many triangles
    // would not. Bad places are reported under the solid's own parameter name, such as apex or
    // top.
    const Case cases[] = {
        {"disc, radius 1e9 in 1e-6", [&](CTriangulation& t) { t.Create.Circle(o, z, 1e9f, 1e-6f, nullptr); },
         ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {"disc, radius 7 in 1e-4", [&](CTriangulation& t) { t.Create.Circle(o, z, 7.0f, 1e-4f, nullptr); },
         ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {"torus, 1e9 in 1e-6", [&](CTriangulation& t) { t.Create.Torus(o, z, 1e9f, 1e9f, 1e-6f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {"torus, 7 and 3 in 1e-4", [&](CTriangulation& t) { t.Create.Torus(o, z, 7.0f, 3.0f, 1e-4f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {"cylinder, radius 1e9 in 1e-6", [&](CTriangulation& t) { t.Create.Cylinder(o, z, 1e9f, 1e-6f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "approx_tri_size"},
        {"sphere, NaN centre", [&](CTriangulation& t) { t.Create.Sphere(CPoint3f(nan, 0, 0), 1.0f, 1); },
         ZPK_PARAMETER_OUT_OF_RANGE, "centre"},
        {"sphere, infinite centre", [&](CTriangulation& t) { t.Create.Sphere(CPoint3f(0, -inf, 0), 1.0f, 1); },
         ZPK_PARAMETER_OUT_OF_RANGE, "centre"},
        {"cuboid, NaN corner", [&](CTriangulation& t) { t.Create.Cuboid(CPoint3f(0, 0, nan), CPoint3f(1, 1, 1), 0); },
         ZPK_PARAMETER_OUT_OF_RANGE, "cornerPt"},
        {"cuboid, infinite opposite corner", [&](CTriangulation& t) { t.Create.Cuboid(o, CPoint3f(inf, 1, 1), 0); },
         ZPK_PARAMETER_OUT_OF_RANGE, "oppositeCornerPt"},
        {"disc, NaN normal", [&](CTriangulation& t) { t.Create.Circle(o, CPoint3f(0, nan, 1), 1.0f, 0.5f, nullptr); },
         ZPK_PARAMETER_OUT_OF_RANGE, "normal"},
        {"torus, NaN centre", [&](CTriangulation& t) { t.Create.Torus(CPoint3f(nan, 0, 0), z, 2.0f, 1.0f, 0.5f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "centre"},
        {"cone, infinite apex", [&](CTriangulation& t) { t.Create.Cone(o, CPoint3f(0, 0, inf), 1.0f, 0.5f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "apex"},
        {"cylinder, NaN top", [&](CTriangulation& t) { t.Create.Cylinder(o, CPoint3f(0, 0, nan), 1.0f, 0.5f); },
         ZPK_PARAMETER_OUT_OF_RANGE, "top"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTriangulation tri;
        // A cuboid at level 0 has 8 corners and 12 triangles, and those are the counts that must
        // survive the refused call.
        tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), 0);
        const auto t = vuz_test::Catch([&] { c.build(tri); });
        EXPECT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, c.reason) << t.text;
        EXPECT_EQ(t.Param(), c.param) << t.text;
        EXPECT_EQ(tri.GetNumPts(), 8);
        EXPECT_EQ(tri.GetNumTris(), 12);
    }
}

TEST(SolidHostileInput, CountsThatFitIndicesButNotMemoryAreRefused)
{
    // 6 n^2 triangles with n = 10000 fit 32-bit indices, but a disc of them takes tens of GB.
    const double bytes = 3.0 * 6e8 * (sizeof(CTriangle) + sizeof(CPoint3f) / 2.0);
    // Total physical memory, not what is free now. Both factors are converted before multiplying,
    // so the product cannot overflow a long.
    const double memory = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    // The skip has to come before the call, because on a machine with this much memory the disc
    // might really be built.
    if (bytes <= memory)
        GTEST_SKIP() << "this machine could hold the disc";
    CTriangulation tri;
    tri.Create.Cuboid(CPoint3f(0, 0, 0), CPoint3f(1, 1, 1), 0);
    const auto t = vuz_test::Catch(
        [&] { tri.Create.Circle(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), 1.0f, 1e-4f, nullptr); });
    // The reason differs from the table above: the count itself is valid here, 1 / 1e-4 = 10000
    // rings, and only the memory it needs is refused.
    EXPECT_EQ(t.reason, ZPK_ALLOCATION_FAILURE) << t.text;
    EXPECT_EQ(tri.GetNumPts(), 8);
}
