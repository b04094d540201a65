// The transforms of the modify family.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "testing/meshes/tri_test_meshes.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <gtest/gtest.h>

#include <functional>

using namespace VUZ;
using namespace tri_test;

namespace {

// Passed as a double to the angle overloads; the Rotate(point) case below writes the same quarter
// turn as a float literal, because a point holds floats.
const double kHalfPi = 1.57079632679489661923;

// A one-triangle mesh whose first corner is p; returns where the transform takes p.
CPoint3f Map(const CPoint3f& p, const std::function<void(const CTriangulation_Modify&)>& apply)
{
    // The two other corners only complete the triangle, and point 0 is the one read back after the
    // call.
    Work t;
    Build(t, Mesh{{p, P(5, 5, 5), P(6, 5, 5)}, {{0, 1, 2}}});
    apply(CTriangulation_Modify(t));
    return t.get_Pts(0);
}

} // namespace

TEST(TriangulationTransforms, MatricesOfTheMembers)
{
    // Each row uses a new mesh, so no transform builds on another. In the RotateAbout axis row the
    // pivot is (1, 0, 0): the offset (1, 0, 0) turns into (0, 1, 0), and adding the pivot gives
    // (1, 1, 0).
    struct Case {
        const char* name;
        CPoint3f from, to;
        std::function<void(const CTriangulation_Modify&)> apply;
    } cases[] = {
        // z first, then y, then x: x-first would give (0, 1, 0).
        {"Rotate(pi/2, 0, pi/2)", P(1, 0, 0), P(0, 0, 1), [](auto& m) { m.Rotate(kHalfPi, 0.0, kHalfPi); }},
        {"Rotate(point)", P(1, 0, 0), P(0, 0, 1), [](auto& m) { m.Rotate(P(1.5707963f, 0, 1.5707963f)); }},
        {"RotateZ", P(1, 0, 0), P(0, 1, 0), [](auto& m) { m.RotateZ(kHalfPi); }},
        {"RotateX", P(0, 1, 0), P(0, 0, 1), [](auto& m) { m.RotateX(kHalfPi); }},
        {"RotateAbout axis", P(2, 0, 0), P(1, 1, 0), [](auto& m) { m.RotateAbout(P(0, 0, 1), kHalfPi, P(1, 0, 0)); }},
        {"RotateAbout same directions", P(2, 3, 4), P(2, 3, 4), [](auto& m) { m.RotateAbout(P(0, 1, 0), P(0, 1, 0), P(1, 1, 1)); }},
        {"MirrorY", P(1, 2, 3), P(1, -2, 3), [](auto& m) { m.MirrorY(); }},
        {"Scale", P(1, 2, 3), P(2, -2, 0.5f), [](auto& m) { m.Scale(2.0, -1.0, 1.0 / 6.0); }},
        {"ScaleX at the bound", P(1, 1, 1), P(1e9f, 1, 1), [](auto& m) { m.ScaleX(1e9); }},
        {"Translate", P(1, 2, 3), P(0, 4, 6), [](auto& m) { m.Translate(P(-1, 2, 3)); }},
        {"TranslateZ", P(1, 2, 3), P(1, 2, -1), [](auto& m) { m.TranslateZ(-4.0); }},
    };
    // The tolerance grows with the expected x: about 1e-5 for small results, but 1e4 for the 1e9
    // case, where neighbouring floats are 64 apart.
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Map(c.from, c.apply), c.to, 1e-5f * std::max(1.0f, std::fabs(c.to.x)))) << c.name;
}

TEST(TriangulationTransforms, MirrorKeepsCornerOrderAndLinks)
{
    // A reflection turns a triangle's orientation round, yet the corner indices and neighbour
    // links are expected as they were; only coordinates change.
    Work t;
    Build(t, Grid(1, 1));
    CTriangulation_Modify(t).MirrorY();
    EXPECT_EQ(Corners(t, 0), (Tri{0, 1, 2}));
    EXPECT_EQ(Links(t, 0), (Tri{-1, 1, -1}));
    EXPECT_EQ(t.get_Pts(2), P(0, -1, 0));
}

TEST(TriangulationTransforms, OutOfRangeComponentsAreRefusedBeforeAnyChange)
{
    // param is the component the exception must name. With y and z both out of range, y is
    // expected, so the first one in x, y, z order is reported.
    struct Case {
        const char* param;
        std::function<void(const CTriangulation_Modify&)> apply;
    } cases[] = {
        {"x", [](auto& m) { m.ScaleX(1.5e9); }},
        {"z", [](auto& m) { m.TranslateZ(-2e9); }},
        {"y", [](auto& m) { m.Translate(0.0, 2e9, 3e9); }},
        {"x", [](auto& m) { m.Scale(-1e10, 1e10, 1.0); }},
    };
    for (const Case& c : cases) {
        Work t;
        Build(t, Grid(1, 1));
        const vuz_test::Thrown e = vuz_test::Catch([&] { c.apply(CTriangulation_Modify(t)); });
        EXPECT_EQ(e.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(e.Param(), c.param);
        // The far grid point still has its old place, so the refusal came before any point moved.
        EXPECT_EQ(t.get_Pts(3), P(1, 1, 0));
    }
}

TEST(TriangulationTransforms, ZeroAxisReportsAndAppliesTheIdentity)
{
    // Created before the call so that the message it provokes is collected here.
    vuz_test::OutputCapture out;
    const CPoint3f p = Map(P(2, 3, 4), [](auto& m) { m.RotateAbout(P(0, 0, 0), 1.0, P(5, 5, 5)); });
    // Compared without a tolerance: the identity must give back the exact coordinates, even with
    // the pivot at (5, 5, 5).
    EXPECT_EQ(p, P(2, 3, 4));
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "Degenerate axis passed to Rotate()");
}
