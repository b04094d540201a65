/*
 * Checks planes, line segments and lines: construction, equality, movement and copying. Plane
 * moves report bad input in two ways, by an exception for a translation out of range and by an
 * error message for a zero rotation axis, and in both cases the plane must stay as it was. Most
 * plane results are traced from a simple origin and normal, so the expected values can be followed
 * by hand.
 */
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace lineplane_test {

using namespace VUZ;

namespace {
void ExpectNear(const CPoint3f& a, const CPoint3f& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST(Plane, ConstructionNormalisesAndRefusesAZeroNormal)
{
    const CPlane3f p(CPoint3f(1, 2, 3), CPoint3f(0, 0, 2));
    EXPECT_TRUE(p.GetNormal() == CPoint3f(0, 0, 1));
    EXPECT_TRUE(p.GetOrigin() == CPoint3f(1, 2, 3));
    EXPECT_TRUE(CPlane3f().GetNormal() == CPoint3f::PosZ());

    const auto t = vuz_test::Catch([] { CPlane3f(CPoint3f(1, 2, 3), CPoint3f(0, 0, 0)); });
    // A fatal check, because reason and text mean nothing if nothing was thrown.
    ASSERT_TRUE(t.thrown);
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(t.Param(), "planeNormal");
    EXPECT_NE(t.text.find(" Message - Invalid direction"), std::string::npos);
}

TEST(Plane, EqualityNeedsTheSameFacingAndACoplanarOrigin)
{
    const CPlane3f base(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    struct Case {
        CPlane3f other;
        bool equal;
    };
    // The origins need not match, they must lie in the same plane: (5, 5, 0) is off by 0 along the
    // normal, while (0, 0, 0.001) is off by 0.001 and already counts as different.
    const Case cases[] = {
        {CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 0, -1)), false}, // opposite normals
        {CPlane3f(CPoint3f(5, 5, 0), CPoint3f(0, 0, 1)), true},   // origin within the plane
        {CPlane3f(CPoint3f(0, 0, 1e-3f), CPoint3f(0, 0, 1)), false},
        {CPlane3f(CPoint3f(0, 0, 0), CPoint3f(0, 1, 1)), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base == c.other, c.equal) << c.other.GetOrigin() << " / " << c.other.GetNormal();
}

TEST(Plane, TranslateChecksEachValueBeforeMoving)
{
    struct Case {
        double x, y, z;
        const char* param;
    };
    // The values are checked in the order x, y, z, so the last case, with two bad values, names x.
    const Case cases[] = {{2e9, 0, 0, "x"}, {0, -2e9, 0, "y"}, {0, 0, 1.5e9, "z"}, {2e9, 2e9, 0, "x"}};
    for (const Case& c : cases) {
        CPlane3f p(CPoint3f(1, 2, 3), CPoint3f(0, 0, 1));
        const auto t = vuz_test::Catch([&] { p.Translate(c.x, c.y, c.z); });
        ASSERT_TRUE(t.thrown);
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
        EXPECT_EQ(t.Param(), c.param);
        EXPECT_NE(t.text.find("Parameter out of range"), std::string::npos);
        EXPECT_TRUE(p.GetOrigin() == CPoint3f(1, 2, 3));
    }
    CPlane3f p(CPoint3f(1, 2, 3), CPoint3f(0, 0, 1));
    // 1e9 itself is within the limit, and NaN passes because no comparison with it is true. The
    // sum 1 + 1e9 rounds to 1e9 in float.
    p.Translate(1e9, 0, std::nan(""));
    EXPECT_FLOAT_EQ(p.GetOrigin().x, 1e9f);
    EXPECT_TRUE(std::isnan(p.GetOrigin().z));
}

TEST(Plane, TransformMovesTheOriginAsAPointAndTheNormalAsANormal)
{
    CPlane3f p(CPoint3f(1, 0, 0), CPoint3f(1, 0, 0));
    CMatrix4 move;
    move.Translate(5, 6, 7);
    p.Transform(move);
    EXPECT_TRUE(p.GetOrigin() == CPoint3f(6, 6, 7));
    EXPECT_TRUE(p.GetNormal() == CPoint3f(1, 0, 0)); // a translation leaves the normal

    CMatrix4 turn;
    turn.RotateZ(Pi / 2);
    p = CPlane3f(CPoint3f(1, 0, 0), CPoint3f(1, 0, 0));
    p.Transform(turn);
    ExpectNear(p.GetNormal(), CPoint3f(0, 1, 0));
    ExpectNear(p.GetOrigin(), CPoint3f(0, 1, 0));

    // A shear: the transformed plane must still contain the transformed points of the plane.
    CMatrix4 shear;
    shear.m[1][0] = 2.0; // x' = x + 2y
    // The plane x = y becomes x = 3y, with a normal along (1, -3, 0). The point (3, 3, 5) moves to
    // (9, 3, 5), and 9 - 3 * 3 = 0. Turning the normal like a direction would give (-1, -1, 0) and
    // a sum of -12 before normalising.
    p = CPlane3f(CPoint3f(0, 0, 0), CPoint3f(1, -1, 0));
    p.Transform(shear);
    const CPoint3f inPlane = CPoint3f(3, 3, 5) * shear; // (3, 3, 5) lies in x = y
    EXPECT_NEAR(CPoint3d(inPlane).x * p.GetNormal().x + inPlane.y * p.GetNormal().y + inPlane.z * p.GetNormal().z, 0.0,
                1e-5);
    EXPECT_NEAR(p.GetNormal().Mag(), 1.0f, 1e-6f);

    // A singular linear part keeps the normal.
    CMatrix4 flatten;
    // Scaling z by 0 leaves no inverse to carry the normal over, yet the origin still moves, from
    // z = 1 to z = 0.
    flatten.ScaleZ(0.0);
    p = CPlane3f(CPoint3f(0, 0, 1), CPoint3f(0, 1, 1));
    const CPoint3f before = p.GetNormal();
    p.Transform(flatten);
    EXPECT_TRUE(p.GetNormal() == before);
    EXPECT_TRUE(p.GetOrigin() == CPoint3f(0, 0, 0));
}

TEST(Plane, RotationsTurnOriginAndNormal)
{
    // Must exist before the zero axis is passed in below, since it collects that error.
    vuz_test::OutputCapture out;
    CPlane3f p(CPoint3f(1, 0, 0), CPoint3f(1, 0, 0));
    p.RotateZ(Pi / 2);
    ExpectNear(p.GetNormal(), CPoint3f(0, 1, 0));
    // The quarter turn from y to z acts on the origin as well: (0, 1, 0) becomes (0, 0, 1), the
    // start of the next step.
    p.Rotate(CPoint3f::PosY(), CPoint3f::PosZ());
    ExpectNear(p.GetNormal(), CPoint3f(0, 0, 1));
    // Relative to the centre (1, 0, 0) the origin is (-1, 0, 1); the half turn makes it (1, 0, 1),
    // and adding the centre back gives (2, 0, 1).
    p.RotateAbout(CPoint3f::PosZ(), Pi, CPoint3f(1, 0, 0));
    ExpectNear(p.GetOrigin(), CPoint3f(2, 0, 1), 1e-5f);

    const CPlane3f before = p;
    p.Rotate(CPoint3f(0, 0, 0), 1.0);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "Degenerate axis passed to Rotate()");
    EXPECT_TRUE(p.GetOrigin() == before.GetOrigin() && p.GetNormal() == before.GetNormal());
}

TEST(LineSegment, SwapAndCopies)
{
    CLineSegment3f s(CPoint3f(1, 2, 3), CPoint3f(4, 5, 6));
    EXPECT_EQ(s.colour, CZPK_Colour(1, 1, 1));
    s.startValue = 7;
    s.endValue = 9;
    s.colour = CZPK_Colour(0.1f, 0.2f, 0.3f);
    // The values at the ends travel with their points, so 7 and 9 change places too; the colour
    // belongs to the whole segment and stays.
    s.SwapPoints();
    EXPECT_TRUE(s.start == CPoint3f(4, 5, 6));
    EXPECT_TRUE(s.end == CPoint3f(1, 2, 3));
    EXPECT_EQ(s.startValue, 9);
    EXPECT_EQ(s.endValue, 7);

    const CLineSegment3f copy(s);
    EXPECT_EQ(copy.colour, s.colour);
    CLineSegment3f assigned;
    assigned = s;
    EXPECT_EQ(assigned.endValue, 7);
    EXPECT_EQ(assigned.colour, s.colour);

    // The direction comes first and the point second.
    const CLine3f line(CPoint3f(0, 0, 2), CPoint3f(1, 1, 1));
    EXPECT_TRUE(line.get_Direction() == CPoint3f(0, 0, 2)); // kept unnormalised
    EXPECT_TRUE(line.get_PtOnLine() == CPoint3f(1, 1, 1));
}

} // namespace lineplane_test
