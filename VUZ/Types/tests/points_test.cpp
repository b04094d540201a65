/*
 * Checks how the point types compare, divide, report, stream and convert, together with the float
 * helpers and the shared constants. Size and triviality are settled at compile time; the rest runs
 * as small case tables and single checks. Where reports matter, an OutputCapture is made before
 * the operation, its errors or tests list is counted, and Clear separates one step from the next.
 * Expected results often differ between the float and double types, so a result for one type says
 * nothing about the others.
 */
#include "VUZ/Types/VUZ_CtrlPoint.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Points.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

using namespace VUZ;

// Arrays, files and checksums move these types as raw bytes.
template <class T>
constexpr bool kRawMovable = !std::is_polymorphic_v<T> && std::is_trivially_copy_constructible_v<T> &&
                             std::is_trivially_destructible_v<T>;
static_assert(kRawMovable<CPoint3f>);
static_assert(kRawMovable<CPoint2f>);
static_assert(kRawMovable<CPoint3d>);
static_assert(kRawMovable<CCtrlPoint>);
// Assignments notify or check, so they must not be trivial.
static_assert(!std::is_trivially_copy_assignable_v<CPoint3f>);
static_assert(!std::is_trivially_copy_assignable_v<CPoint2f>);
static_assert(!std::is_trivially_copy_assignable_v<CCtrlPoint>);
// Three 4-byte floats, two floats and three 8-byte doubles fill 12, 8 and 24 bytes exactly, so
// padding or an added member would change the raw layout.
static_assert(sizeof(CPoint3f) == 12 && sizeof(CPoint2f) == 8 && sizeof(CPoint3d) == 24 && sizeof(CCtrlPoint) == 32);

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(PointEquality, FloatTypesCompareBitPatternsDoubleNumerically)
{
    // 0.0f and -0.0f differ in the sign bit alone, which a bit comparison sees and a numeric one
    // ignores.
    EXPECT_FALSE(CPoint3f(0, 0, 0) == CPoint3f(-0.0f, 0, 0));
    EXPECT_TRUE(CPoint3f(0, 0, 0) != CPoint3f(-0.0f, 0, 0));
    EXPECT_TRUE(CPoint3d(0, 0, 0) == CPoint3d(-0.0, 0, 0));
    EXPECT_FALSE(CPoint2f(0, 0) == CPoint2f(0, -0.0f));

    // A copy keeps the NaN's bits and so equals its source, while numerically a NaN is unequal
    // even to itself.
    const CPoint3f n(kNaN, 1, 2);
    const CPoint3f copy(n);
    EXPECT_TRUE(n == copy);
    EXPECT_FALSE(CPoint3d(kNaN, 1, 2) == CPoint3d(kNaN, 1, 2));

    // Scalar comparison is numeric.
    EXPECT_TRUE(CPoint3f(-0.0f, 0, 0) == 0.0f);
}

TEST(PointOrdering, SignedPatternOrderOfCPoint3f)
{
    struct Case {
        CPoint3f a, b;
        bool less;
    };
    // Coordinates order as signed integers made of their bits: -1.0f is 0xBF800000 and -2.0f is
    // 0xC0000000, both negative as integers with -1.0f the lower, so -1 sorts before -2. Later
    // coordinates count when the earlier ones tie.
    const Case cases[] = {
        {{-1, 0, 0}, {-2, 0, 0}, true}, // negatives by increasing magnitude
        {{-2, 0, 0}, {1, 0, 0}, true},  {{1, 5, 0}, {1, 6, 0}, true},
        {{1, 6, 0}, {1, 5, 0}, false},  {{-0.0f, 0, 0}, {0, 0, 0}, true}, // sign bit set sorts first
        {{1, 2, 3}, {1, 2, 3}, false},  {{1, 2, 3}, {1, 2, 4}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a < c.b, c.less) << c.a << " < " << c.b;
        EXPECT_EQ(c.b > c.a, c.less) << c.b << " > " << c.a;
    }
}

TEST(PointOrdering, GreaterIsReversedLessFor2fAnd3d)
{
    // Every ordered pair is tried, a point with itself included, so the mirror rule must also hold
    // for ties, both zeros and NaN.
    const CPoint2f p2[] = {{0, 0}, {-0.0f, 0}, {1, 2}, {1, -2}, {-3, 4}, {kNaN, 1}, {2e12f, 0}};
    for (const CPoint2f& a : p2)
        for (const CPoint2f& b : p2)
            EXPECT_EQ(a > b, b < a) << a << " vs " << b;

    const CPoint3d p3[] = {{0, 0, 0}, {-0.0, 0, 0}, {1, 2, 3}, {1, 2, -3}, {-1e-300, 0, 0}, {1.0000000000000002, 0, 0}};
    for (const CPoint3d& a : p3)
        for (const CPoint3d& b : p3)
            EXPECT_EQ(a > b, b < a) << a << " vs " << b;
    // The low word of a double decides first.
    EXPECT_TRUE(CPoint3d(1.0, 0, 0) < CPoint3d(1.0000000000000002, 0, 0));
}

TEST(PointDivision, InPlaceByZeroReportsOnceAndDividesAnyway)
{
    vuz_test::OutputCapture out;
    CPoint3f p(1, 2, 3);
    // One report covers the whole point, not one for each coordinate, and the quotients still
    // become infinite.
    p /= 0.0f;
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0], "division by zero on point");
    EXPECT_TRUE(std::isinf(p.x) && std::isinf(p.y) && std::isinf(p.z));

    out.Clear();
    // The operator that returns a new point gives the same infinities without a report.
    const CPoint3f q = CPoint3f(1, 2, 3) / 0.0f;
    EXPECT_TRUE(out.errors.empty());
    EXPECT_TRUE(std::isinf(q.x));

    // The tolerance is inclusive at 1e-9; all three types share it.
    CPoint3d d(1, 1, 1);
    d /= 1e-9;
    CPoint2f u(1, 1);
    // 1e-9 lies on the limit and reports, 2e-9f lies above it and does not, hence a total of one.
    u /= 2e-9f;
    EXPECT_EQ(out.errors.size(), 1u);
}

TEST(PointLimits, OnlyCPoint2fReportsOutOfBoundsValues)
{
    vuz_test::OutputCapture out;
    const CPoint2f big(4e12f, 0);
    ASSERT_EQ(out.tests.size(), 1u);
    char expected[128];
    // 4e12 has no exact float, so the expected text is formatted from the same rounded value.
    std::snprintf(expected, sizeof expected, "floating point value (%f) is out-of-bounds", static_cast<double>(4e12f));
    EXPECT_EQ(out.tests[0], expected);
    // The report does not clamp: the value is stored as given.
    EXPECT_EQ(big.u, 4e12f);

    out.Clear();
    // NaN and both signs of 1e12f pass without a report.
    CPoint2f n(kNaN, 1e12f);
    n.set_y(-1e12f);
    const CPoint3f p3(4e12f, 0, 0);
    EXPECT_TRUE(out.tests.empty());

    // Every store of a CPoint2f is checked, the assignment included.
    CPoint2f a;
    a = big;
    // Doubling gives 8e12f and a second report; the other coordinate stays 0 and adds none.
    a *= 2.0f;
    EXPECT_EQ(out.tests.size(), 2u);
}

TEST(PointDirections, OrthogonalDirectionAndNormalise)
{
    struct Case {
        CPoint3f in, out;
    };
    // Each nonzero result is the unit cross product of an axis with the input: x cross (0,0,5) is
    // (0,-5,0), scaled to (0,-1,0), and y cross (5,0,0) is (0,0,-5), scaled to (0,0,-1).
    const Case cases[] = {
        {{0, 0, 5}, {0, -1, 0}}, // |x| = |y|: the tie picks x
        {{5, 0, 0}, {0, 0, -1}},
        {{0, 3, 0}, {0, 0, 1}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const CPoint3f d = c.in.CalcOrthogonalDir();
        EXPECT_FLOAT_EQ(d.x, c.out.x) << c.in;
        EXPECT_FLOAT_EQ(d.y, c.out.y) << c.in;
        EXPECT_FLOAT_EQ(d.z, c.out.z) << c.in;
    }
    // A zero length must leave the point zero; dividing by it would yield NaN.
    CPoint3f zero;
    zero.Normalise();
    EXPECT_TRUE(zero == CPoint3f::Zero());
    EXPECT_FLOAT_EQ(CPoint3f(3, 0, 4).GetNormalised().z, 0.8f);
    EXPECT_TRUE(CPoint3d().GetNormalised() == CPoint3d::Zero());
}

TEST(PointStreams, BlankSeparatedWithoutLineEnd)
{
    std::ostringstream os;
    os << CPoint3f(1.5f, -2, 3) << '|' << CPoint2f(0.25f, 4) << '|' << CPoint3d(1, 2, 3);
    EXPECT_EQ(os.str(), "1.5 -2 3|0.25 4|1 2 3");

    vuz_test::OutputCapture out;
    // The first three numbers fill p and the last two q; 5e12 is beyond the value that made a
    // constructor report above.
    std::istringstream is("7 8 9 5e12 1");
    CPoint3f p;
    CPoint2f q;
    is >> p >> q;
    EXPECT_TRUE(p == CPoint3f(7, 8, 9));
    EXPECT_FLOAT_EQ(q.u, 5e12f);
    EXPECT_TRUE(out.tests.empty()); // extraction stores raw
}

TEST(PointPrecision, CPoint3dMinusScalarRoundsToFloat)
{
    const CPoint3d p(1, 2, 3);
    const CPoint3d minus = p - 0.1;
    const CPoint3d plus = p + 0.1;
    EXPECT_EQ(minus.x, static_cast<double>(static_cast<float>(1 - 0.1)));
    EXPECT_EQ(minus.z, static_cast<double>(static_cast<float>(3 - 0.1)));
    EXPECT_EQ(plus.x, 1 + 0.1);
    // 1.1 changes when rounded to float, so this proves that the sum, unlike the difference, kept
    // double precision.
    EXPECT_NE(plus.x, static_cast<double>(static_cast<float>(1 + 0.1)));

    // CPoint3f +/- CPoint3d round the operand first; CPoint3d +/- CPoint3f stay double.
    const CPoint3f f(1, 1, 1);
    const CPoint3d d(0.1, 0.1, 0.1);
    EXPECT_EQ((f + d).x, 1.0f + static_cast<float>(0.1));
    EXPECT_EQ((d + f).x, 0.1 + 1.0);

    // Through a matrix, the double point comes back with float precision.
    CMatrix4 m;
    m.Translate(0.1, 0, 0);
    EXPECT_EQ((CPoint3d(1, 0, 0) * m).x, static_cast<double>(static_cast<float>(1.1)));
    CPoint3d inPlace(1, 0, 0);
    // The in-place product keeps the full double, unlike the operator above that returns a new
    // point.
    inPlace *= m;
    EXPECT_EQ(inPlace.x, 1.1);
}

TEST(PointMatrix, HomogeneousDivisionIsUnchecked)
{
    vuz_test::OutputCapture out;
    CMatrix4 m;
    // A zero here makes the homogeneous divisor 0 for this point, so the coordinates turn infinite
    // with no error report.
    m.m[3][3] = 0.0;
    CPoint3f p(1, 2, 3);
    p *= m;
    EXPECT_TRUE(std::isinf(p.x));
    EXPECT_TRUE(out.errors.empty());
}

TEST(PointHelpers, DistanceAndMinimum)
{
    EXPECT_DOUBLE_EQ(PointDistance(CPoint3f(1, 2, 3), CPoint3f(4, 6, 3)), 5.0);
    struct Case {
        float a, b, c, min2, min3;
    };
    // min2 is the minimum of a and b alone, min3 of all three: 2, 3, 1 gives 2 and 1. EXPECT_EQ
    // treats both zeros as equal, so the sign needs its own check below.
    const Case cases[] = {{1, 2, 3, 1, 1}, {2, 1, 3, 1, 1}, {2, 3, 1, 2, 1}, {-0.0f, 0.0f, 5, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(MinFloat(c.a, c.b), c.min2);
        EXPECT_EQ(MinFloat3(c.a, c.b, c.c), c.min3);
    }
    // Ties take b, so the sign of a zero follows b.
    EXPECT_FALSE(std::signbit(MinFloat(-0.0f, 0.0f)));
}

TEST(PointConstants, DistinctObjectsWithTheirValues)
{
    EXPECT_NE(&CPoint3f::Zero(), &CPoint3f::Origin());
    EXPECT_TRUE(CPoint3f::Zero() == CPoint3f::Origin());
    EXPECT_TRUE(CPoint3f::NegZ() == CPoint3f(0, 0, -1));
    EXPECT_TRUE(CPoint2f::NegY() == CPoint2f(0, -1));
    EXPECT_TRUE(CPoint3d::PosY() == CPoint3d(0, 1, 0));
    // Widening to three coordinates sets z to 0, and narrowing drops z.
    EXPECT_TRUE(CPoint3f(CPoint2f(1, 2)) == CPoint3f(1, 2, 0));
    EXPECT_TRUE(CPoint2f(CPoint3f(1, 2, 3)) == CPoint2f(1, 2));
}
