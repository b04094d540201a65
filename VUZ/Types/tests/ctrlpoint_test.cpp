/*
 * Checks CCtrlPoint, whose x, y and z are stored already multiplied by the weight w. The tests
 * separate operations on the four stored numbers (sums, scaling, 4D distance, streams) from those
 * that first divide by w (equality, Compare, transforms). The second group cannot work with a zero
 * weight, so refusal of that weight is tested as well.
 */
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Types/VUZ_CtrlPoint.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

using namespace VUZ;

namespace {

// Returns void because FAIL() leaves the function with a plain return. The text is matched at its
// start and end, so what follows the @ stays free.
void ExpectZeroWeightRefused(const std::function<void()>& call)
{
    try {
        call();
        FAIL() << "no exception";
    } catch (const CZPK_Exception& e) {
        EXPECT_EQ(e.GetReasonCode(), ZPK_INVALID_PARAMETER);
        const std::string text = e.what();
        EXPECT_TRUE(text.starts_with("Param name -  Location - VUZ::CCtrlPoint::Validate IN Types/VUZ_CtrlPoint @ "))
            << text;
        EXPECT_TRUE(
            text.ends_with(" Message - The Control Point's weight cannot be zeroGeometry Exception: Invalid parameter"))
            << text;
    }
}

} // namespace

TEST(CtrlPoint, AssignmentFromCPoint3dMakesItUnweighted)
{
    // The weight starts at 5, so the 1 found later must come from the assignment.
    CCtrlPoint p(0, 0, 0, 5);
    p = CPoint3d(1, 2, 3);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(p.z, 3);
    EXPECT_EQ(p.w, 1);
    // The conversion to CPoint3d keeps the weighted coordinates.
    const CPoint3d raw = CCtrlPoint(2, 4, 6, 2);
    EXPECT_TRUE(raw == CPoint3d(2, 4, 6));
}

TEST(CtrlPoint, EqualityAndDistance)
{
    // Both stand for the point (1, 2, 3), hence equal, yet the stored numbers differ by (1, 2, 3,
    // 1), whose length is sqrt(1 + 4 + 9 + 1).
    const CCtrlPoint a(2, 4, 6, 2), b(1, 2, 3, 1);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_DOUBLE_EQ(a.CalcDist4DFrom(b), std::sqrt(15.0));
    EXPECT_FALSE(CCtrlPoint(1, 2, 3, 1) == CCtrlPoint(1, 2, 3.5, 1));
}

TEST(CtrlPoint, CartesianPointHasFloatPrecision)
{
    const CPoint3d c = CCtrlPoint(1, 1, 1, 3).GetCartesianPt();
    EXPECT_EQ(c.x, static_cast<double>(1.0f / 3.0f));
    EXPECT_NE(c.x, 1.0 / 3.0);
    EXPECT_EQ(c.z, static_cast<double>(static_cast<float>(1.0 / 3.0)));
}

TEST(CtrlPoint, CompareOrdersByCartesianValueThenWeight)
{
    struct Case {
        CCtrlPoint a, b;
        double tol;
        int expected;
    };
    // +1 means the argument is larger, -1 the object itself. The pair 1 and 2 differs by 0.5 as a
    // ratio, so a tolerance of 1.0 makes it equal.
    const Case cases[] = {
        {{1, 0, 0, 1}, {2, 0, 0, 1}, 0.01, +1}, // d = 0.5 - 1: the other is larger
        {{2, 0, 0, 1}, {1, 0, 0, 1}, 0.01, -1}, {{1, 0, 0, 1}, {2, 0, 0, 1}, 1.0, 0},
        {{1, 0, 0, 1}, {2, 0, 0, 2}, 0.01, +1}, // equal points, the weight decides
        {{0, 0, 0, 1}, {0, 0, 0, 1}, 0.01, 0},  // 0 / 0 differences count as equal
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.Compare(c.b, c.tol), c.expected) << c.a << " vs " << c.b;
}

TEST(CtrlPoint, ZeroWeightIsRefused)
{
    const CCtrlPoint zero(1, 2, 3, 0);
    ExpectZeroWeightRefused([&] { zero.Validate(); });
    ExpectZeroWeightRefused([&] { zero.GetCartesianPt(); });
    // Here the weight of the argument is zero, not that of the object, so Compare has to validate
    // the other point too.
    ExpectZeroWeightRefused([&] { CCtrlPoint(1, 0, 0, 1).Compare(zero, 0.01); });
    // A NaN weight passes the check.
    EXPECT_NO_THROW(CCtrlPoint(1, 2, 3, std::numeric_limits<double>::quiet_NaN()).Validate());
}

TEST(CtrlPoint, TransformMovesTheCartesianPointAndKeepsTheWeight)
{
    CMatrix4 m;
    m.Translate(1, 0, 0);
    // The point is (1, 0, 0); the move takes it to (2, 0, 0), and multiplying by the kept weight 2
    // stores x = 4.
    CCtrlPoint p(2, 0, 0, 2);
    p *= m;
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.w, 2);

    // A homogeneous result of 0 skips the division.
    CMatrix4 flat;
    // With the corner at 0 the point (1, 0, 0) gets a homogeneous value of 0; x stays 1 and is
    // stored as 1 * 2.
    flat.m[3][3] = 0.0;
    const CCtrlPoint q = CCtrlPoint(2, 0, 0, 2) * flat;
    EXPECT_EQ(q.x, 2);
    EXPECT_EQ(q.w, 2);
}

TEST(CtrlPoint, HomogeneousArithmeticAndStreams)
{
    const CCtrlPoint a(1, 2, 3, 1), b(2, 2, 2, 2);
    // The weights take part like the coordinates: 1 + 2 = 3 for the sum.
    const CCtrlPoint s = a + b, d = a - b, m = a * 2.0, q = b / 2.0;
    EXPECT_EQ(s.w, 3);
    EXPECT_EQ(d.x, -1);
    EXPECT_EQ(m.w, 2);
    EXPECT_EQ(q.z, 1);

    std::ostringstream os;
    os << CCtrlPoint(1.5, -2, 3, 0.5);
    EXPECT_EQ(os.str(), "1.5 -2 3 0.5");
    std::istringstream is("4 5 6 2");
    CCtrlPoint r;
    is >> r;
    EXPECT_EQ(r.w, 2);
    EXPECT_EQ(r.y, 5);
}
