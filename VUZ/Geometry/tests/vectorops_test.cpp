#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_LinePlane.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

using namespace VUZ;

TEST(VectorOps, ProductsAndDirections)
{
    EXPECT_TRUE(CVectorOps::Cross(CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)) == CPoint3f(0, 0, 1));
    EXPECT_TRUE(CVectorOps::Cross(CPoint3d(0, 1, 0), CPoint3d(0, 0, 1)) == CPoint3d(1, 0, 0));
    // Products in double: the float product 0.1f * 0.1f would round.
    const float a = 0.1f;
    EXPECT_EQ(CVectorOps::Dot(CPoint3f(a, 0, 0), CPoint3f(a, 0, 0)), static_cast<double>(a) * a);
    EXPECT_TRUE(CVectorOps::GetVectorDirection(CPoint3f(1, 1, 1), CPoint3f(1, 4, 1)) == CPoint3f(0, 1, 0));
    EXPECT_TRUE(CVectorOps::GetVectorDirection(CPoint3f(1, 1, 1), CPoint3f(1, 1, 1)) == CPoint3f(0, 0, 0));

    // The normal flips with the order of the points.
    const CPoint3f o(0, 0, 0), x(1, 0, 0), y(0, 1, 0);
    EXPECT_TRUE(CVectorOps::GetVectorNormal(o, x, y) == CPoint3f(0, 0, 1));
    EXPECT_TRUE(CVectorOps::GetVectorNormal(o, y, x) == CPoint3f(0, 0, -1));
}

TEST(VectorOps, DumpVectorWritesOneValuePerLine)
{
    const std::string path = testing::TempDir() + "dump_vector.txt";
    const int ints[] = {1, 2, 3};
    CVectorOps::DumpVector(path.c_str(), ints, 3);
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), "1\n2\n3\n");

    const double doubles[] = {0.5};
    CVectorOps::DumpVector(path.c_str(), doubles, 0);
    std::ifstream empty(path);
    EXPECT_EQ(empty.peek(), std::char_traits<char>::eof());
}

TEST(Angle, ClampedArcCosineAndVectorAngles)
{
    struct Case {
        double got, expected;
    };
    const Case cases[] = {
        {CAngle::DotProdToRadians(1.0000001), 0.0},
        {CAngle::DotProdToRadians(-1.0000001), Pi},
        {CAngle::DotProdToRadians(0.5), std::acos(0.5)},
        {CAngle::FromTwoVecs(CPoint3f(1, 0, 0), CPoint3f(0, 2, 0)), Pi / 2},
        {CAngle::FromTwoVecs(CPoint3f(1, 0, 0), CPoint3f(-3, 0, 0)), Pi},
        {CAngle::FromTwoVecs(CPoint3d(1, 0, 0), CPoint3d(1, 1, 0)), Pi / 4},
        {CAngle::FromThreePoints(CPoint3f(1, 0, 0), CPoint3f(0, 0, 0), CPoint3f(0, 1, 0)), Pi / 2},
        {CAngle::FromReference(CPoint3f(0, -1, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0)), 3 * Pi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-7);
    EXPECT_TRUE(std::isnan(CAngle::FromTwoVecs(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0))));
}

TEST(Angle, InPlaneAnglesRunCounterClockwiseBelowTwoPi)
{
    const CPlane3f plane(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1));
    struct Case {
        CPoint3f to;
        double expected;
    };
    const Case cases[] = {
        {{0, 1, 0}, Pi / 2}, {{0, -1, 0}, 3 * Pi / 2}, {{1, 0, 5}, 0.0},
        {{1, 0, 0}, 0.0},    {{-1, 0, 0}, Pi},         {{1, 1, -3}, Pi / 4},
    };
    for (const Case& c : cases) {
        const double a = CAngle::FromTwoVecsInPlane(CPoint3f(1, 0, 0), c.to, plane);
        EXPECT_NEAR(a, c.expected, 1e-6) << c.to;
        EXPECT_LT(a, TwoPi);
    }
    EXPECT_EQ(CAngle::FromTwoVecsInPlane(CPoint3f(1, 0, 0), CPoint3f(1, 0, 0), plane), 0.0);

    const auto t1 = vuz_test::Catch([&] { CAngle::FromTwoVecsInPlane(CPoint3f(0, 0, 3), CPoint3f(1, 0, 0), plane); });
    ASSERT_TRUE(t1.thrown);
    EXPECT_EQ(t1.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(t1.Param(), "vec1");
    EXPECT_NE(t1.text.find("Start vector has no magnitude in the given plane."), std::string::npos);

    const auto t2 = vuz_test::Catch([&] { CAngle::FromTwoVecsInPlane(CPoint3f(1, 0, 0), CPoint3f(0, 0, 0), plane); });
    ASSERT_TRUE(t2.thrown);
    EXPECT_EQ(t2.Param(), "vec2");
    EXPECT_NE(t2.text.find("End vector has no magnitude in the given plane."), std::string::npos);
}
