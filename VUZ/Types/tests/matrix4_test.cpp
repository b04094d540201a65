/*
 * Checks CMatrix4, CMatrix3 and CQuaternion, mostly by sending a point through the result and
 * comparing it with a value worked out by hand. Points are row vectors multiplied from the left,
 * so calls chained on a matrix act in the order they are written and a translation sits in the
 * last row. Out-of-range factors throw and a degenerate axis is reported as an error; both must
 * leave the matrix unchanged. A CMatrix4 that cannot be inverted yields the identity, whereas
 * CMatrix3 stops partway.
 */
#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "VUZ/Types/VUZ_Quaternion.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace matrix4_test {

using namespace VUZ;

namespace {

void ExpectNear(const CPoint3f& a, const CPoint3f& b, float tol = 1e-6f)
{
    EXPECT_NEAR(a.x, b.x, tol) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, tol) << a << " vs " << b;
    EXPECT_NEAR(a.z, b.z, tol) << a << " vs " << b;
}

void ExpectNear(const CMatrix4& a, const CMatrix4& b, double tol = 1e-12)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << i << "," << j;
}

// Binary mode keeps line ends as they were written, so the comparisons see the exact bytes. A file
// that cannot be opened gives an empty string and fails the comparison.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Matrix4, CompositionFollowsTheOrderOfTheCalls)
{
    CMatrix4 a;
    // The origin moves to (1, 0, 0) first and the quarter turn then takes it to (0, 1, 0). In the
    // other order the turn leaves the origin alone and just the move shows.
    a.Translate(1, 0, 0).RotateZ(Pi / 2);
    ExpectNear(CPoint3f(0, 0, 0) * a, CPoint3f(0, 1, 0));
    CMatrix4 b;
    b.RotateZ(Pi / 2).Translate(1, 0, 0);
    ExpectNear(CPoint3f(0, 0, 0) * b, CPoint3f(1, 0, 0));

    // RotateZ turns row vectors by +angle; the fixed-axis form agrees.
    CMatrix4 z, e;
    z.RotateZ(Pi / 2);
    e.Rotate(0.0, 0.0, Pi / 2);
    ExpectNear(CPoint3f(1, 0, 0) * z, CPoint3f(0, 1, 0));
    ExpectNear(z, e, 1e-7);
}

TEST(Matrix4, FixedAxisRotationTurnsAboutZThenYThenX)
{
    // Three different angles, one of them negative, so a wrong order or sign cannot cancel out.
    const double rx = 0.3, ry = -0.7, rz = 1.1;
    CMatrix4 fixed, steps;
    fixed.Rotate(rx, ry, rz);
    steps.RotateZ(rz).RotateY(ry).RotateX(rx);
    ExpectNear(fixed, steps, 1e-7);
    CMatrix4 viaPoint;
    // The point is read as three angles; 0.5 is exact in float, so nothing is lost against
    // RotateX(0.5).
    viaPoint.Rotate(CPoint3f(0.5f, 0, 0));
    CMatrix4 x;
    x.RotateX(0.5);
    ExpectNear(viaPoint, x, 1e-7);
}

TEST(Matrix4, RotationBetweenDirections)
{
    struct Case {
        CPoint3f from, to, in, out;
    };
    // The third case fixes the axis of the half turn: z stays where it is, which a half turn about
    // y would not do. The fourth uses lengths 3 and 2 to show that just the directions count, and
    // the fifth must give no rotation.
    const Case cases[] = {
        {CPoint3f::PosX(), CPoint3f::PosY(), {1, 0, 0}, {0, 1, 0}},
        {CPoint3f::PosX(), CPoint3f::NegX(), {1, 0, 0}, {-1, 0, 0}}, // half turn about z
        {CPoint3f::PosX(), CPoint3f::NegX(), {0, 0, 1}, {0, 0, 1}},
        {CPoint3f(0, 0, 3), CPoint3f(0, 2, 0), {0, 0, 1}, {0, 1, 0}},
        {CPoint3f(1, 1, 0), CPoint3f(1, 1, 0), {0.3f, 0.2f, 0.1f}, {0.3f, 0.2f, 0.1f}},
    };
    for (const Case& c : cases) {
        CMatrix4 m;
        m.Rotate(c.from, c.to);
        ExpectNear(c.in * m, c.out);
    }
    CMatrix4 about;
    // Around (1, 1, 0) the point (2, 1, 0) is (1, 0, 0), turns to (0, 1, 0) and lands on (1, 2,
    // 0).
    about.RotateAbout(CPoint3f::PosX(), CPoint3f::PosY(), CPoint3f(1, 1, 0));
    ExpectNear(CPoint3f(2, 1, 0) * about, CPoint3f(1, 2, 0));
}

TEST(Matrix4, ScaleAndTranslateRefuseFactorsBeyondOneBillion)
{
    CMatrix4 ok;
    EXPECT_NO_THROW(ok.Scale(1e9, 1, 1));
    // The limit is inclusive, and a NaN gets through because it does not compare as greater.
    EXPECT_NO_THROW(ok.Translate(-1e9, std::nan(""), 0));

    struct Case {
        const char* name;
        // A plain function pointer is enough here because the lambdas in the table capture
        // nothing.
        void (*call)(CMatrix4&);
        const char* param;
    };
    const Case cases[] = {
        {"Scale x", [](CMatrix4& m) { m.Scale(1.5e9, 1, 1); }, "x"},
        {"Scale z", [](CMatrix4& m) { m.Scale(1, 1, -1.5e9); }, "z"},
        {"Translate y", [](CMatrix4& m) { m.Translate(0, -2e9, 0); }, "y"},
        {"Translate first bad", [](CMatrix4& m) { m.Translate(0, 2e9, 2e9); }, "y"},
        {"ScaleY", [](CMatrix4& m) { m.ScaleY(2e9); }, "y"},
    };
    for (const Case& c : cases) {
        CMatrix4 m;
        // Starts from a rotation rather than the identity, so a matrix that was reset or partly
        // changed is noticed.
        m.Rotate(0.1, 0.2, 0.3);
        const CMatrix4 before = m;
        const auto t = vuz_test::Catch([&] { c.call(m); });
        ASSERT_TRUE(t.thrown) << c.name;
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << c.name;
        EXPECT_EQ(t.Param(), c.param) << c.name;
        EXPECT_NE(t.text.find(" Message - Parameter out of range"), std::string::npos) << c.name;
        EXPECT_TRUE(m == before) << c.name;
    }
}

TEST(Matrix4, InversionFallsBackToTheIdentityWhenSingular)
{
    CMatrix4 zero;
    zero.SetZero();
    EXPECT_TRUE(zero.GetInverted() == CMatrix4());

    CMatrix4 tiny;
    // An inverse exists on paper, but a determinant of 1e-50 is treated as singular.
    tiny.m[0][0] = 1e-50;
    EXPECT_TRUE(tiny.GetInverted() == CMatrix4());

    CMatrix4 m;
    // Rotation, uneven scaling and translation together, so the inverse has to undo more than a
    // plain rotation, for which a transpose would do.
    m.RotateAbout(CPoint3f(1, 2, 3), 0.7, CPoint3f(4, -5, 6)).Scale(2, 3, 0.5).Translate(1, 2, 3);
    ExpectNear(m * m.GetInverted(), CMatrix4(), 1e-12);
    CMatrix4 inv = m;
    inv.Invert();
    EXPECT_TRUE(inv == m.GetInverted());

    CMatrix4 t = m.GetTransposed();
    EXPECT_EQ(t.m[3][0], m.m[0][3]);
    t.Transpose();
    EXPECT_TRUE(t == m);
}

TEST(Matrix4, RotationFromACoordinateFrame)
{
    CMatrix4 m;
    // The first axis given becomes x of the result: the point (0, 1, 0), equal to that axis, goes
    // to (1, 0, 0).
    m.RotationFrom1CoordSys(CPoint3f::PosY(), CPoint3f::PosZ(), CPoint3f::PosX());
    EXPECT_TRUE(CPoint3f(0, 1, 0) * m == CPoint3f(1, 0, 0));
    // Axes are normalised first.
    const CPoint3f a[3] = {CPoint3f(0, 2, 0), CPoint3f(0, 0, 3), CPoint3f(4, 0, 0)};
    CMatrix4 n;
    n.RotationFrom1CoordSys(a);
    EXPECT_TRUE(n == m);
}

TEST(Matrix4, DegenerateAxisIsReportedAndChangesNothing)
{
    vuz_test::OutputCapture out;
    CMatrix4 m;
    m.Translate(1, 2, 3);
    const CMatrix4 before = m;
    m.Rotate(CPoint3f(0, 0, 0), 1.0);
    CMatrix3 r;
    r.SetIdentity();
    r.Rotate(CPoint3f(0, 0, 0), 1.0);
    ASSERT_EQ(out.errors.size(), 2u);
    // The second message comes from CMatrix3, so both matrix types use the same text.
    EXPECT_EQ(out.errors[1], "Degenerate axis passed to Rotate()");
    EXPECT_TRUE(m == before);
    EXPECT_EQ(r.m[0][0], 1.0);
}

TEST(Matrix4, TextForms)
{
    vuz_test::OutputCapture out;
    CMatrix4 m;
    m.Translate(1.5, 2, 3);
    m.DebugOut();
    ASSERT_EQ(out.debug.size(), 4u);
    // One debug line per row with six decimals; the fourth is the translation row.
    EXPECT_EQ(out.debug[3], "1.500000 2.000000 3.000000 1.000000");

    const std::string dir = testing::TempDir();
    m.FileOut((dir + "m4.txt").c_str());
    EXPECT_EQ(ReadFile(dir + "m4.txt"), "1 0 0 0\n0 1 0 0\n0 0 1 0\n1.5 2 3 1\n");

    CMatrix3 m3;
    m3.SetIdentity();
    m3.m[0][1] = 0.5;
    m3.FileOut((dir + "m3.txt").c_str());
    // CMatrix3 writes its nine values on one line with a space after the last and no line end,
    // unlike the row-by-row form of CMatrix4.
    EXPECT_EQ(ReadFile(dir + "m3.txt"), "1 0.5 0 0 1 0 0 0 1 ");
}

TEST(Matrix3, ColumnProductRowsColumnsAndInversion)
{
    CMatrix3 m;
    m.SetRow(0, CPoint3d(1, 2, 3));
    m.SetRow(1, CPoint3d(0, 1, 4));
    m.SetRow(2, CPoint3d(5, 6, 0));
    // M p with p as a column, the opposite side from p *= M.
    const CPoint3f col = m * CPoint3f(1, 0, 0);
    EXPECT_TRUE(col == CPoint3f(1, 0, 5));
    CPoint3f row(1, 0, 0);
    row *= m;
    EXPECT_TRUE(row == CPoint3f(1, 2, 3));
    EXPECT_TRUE(m.GetCol(2) == CPoint3d(3, 4, 0));

    // The determinant is -24 + 40 - 15 = 1, which is why the inverse has whole numbers.
    CMatrix3 inv = m;
    inv.Invert();
    // The inverse of this matrix is integral.
    const double expected[3][3] = {{-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(inv.m[i][j], expected[i][j], 1e-12);

    CMatrix3 t;
    m.Transpose(&t);
    EXPECT_TRUE(t.GetRow(2) == m.GetCol(2));

    // Singular: stops at once, leaving the partial result.
    CMatrix3 s;
    s.SetRow(0, CPoint3d(1, 2, 3));
    s.SetRow(1, CPoint3d(2, 4, 6));
    s.SetRow(2, CPoint3d(0, 0, 1));
    CMatrix3 out;
    // Elimination works in s itself, so the source is changed: m[1][1] starts as 4 and becomes 4 -
    // 2 * 2 = 0, which leaves no second pivot.
    s.Invert(&out);
    EXPECT_EQ(s.m[0][0], 1.0); // row 0 reduced by the first pivot
    EXPECT_EQ(s.m[1][1], 0.0);
}

TEST(Quaternion, AxisAngleAndDirection)
{
    const CQuaternion q(CPoint3f::PosZ(), Pi / 2);
    EXPECT_EQ(q.x(), 0.0);
    // The vector part passes through float while w stays double, hence the cast here and the 1e-7
    // tolerances on the product below.
    EXPECT_EQ(q.z(), static_cast<double>(static_cast<float>(std::sin(Pi / 4))));
    EXPECT_DOUBLE_EQ(q.w(), std::cos(Pi / 4));
    CMatrix4 m;
    q.ConvertToMatrix(&m);
    // Opposite to CMatrix4::Rotate(axis, angle) for row vectors.
    ExpectNear(CPoint3f(1, 0, 0) * m, CPoint3f(0, -1, 0));
    // The cast picks an overload, since a bare null pointer would fit both.
    q.ConvertToMatrix(static_cast<CMatrix4*>(nullptr));

    CMatrix3 m3;
    q.ConvertToMatrix(&m3);
    EXPECT_EQ(m3.m[0][1], m.m[0][1]);

    const CQuaternion id;
    EXPECT_EQ(id.w(), 1.0);
    // Two quarter turns make a half turn: z = 2 * 0.707 * 0.707 = 1 and w = 0.5 - 0.5 = 0.
    const CQuaternion both = q * q;
    EXPECT_NEAR(both.z(), 1.0, 1e-7);
    EXPECT_NEAR(both.w(), 0.0, 1e-7);
    EXPECT_NEAR(both.Mag(), 1.0, 1e-7);

    vuz_test::OutputCapture out;
    q.DebugOut();
    ASSERT_EQ(out.debug.size(), 1u);
    // The text shows the unit axis and the full angle in degrees, not the four stored parts.
    EXPECT_EQ(out.debug[0], "Quarternion = 0.000000, 0.000000, 1.000000, 90.000000");
}

} // namespace matrix4_test
