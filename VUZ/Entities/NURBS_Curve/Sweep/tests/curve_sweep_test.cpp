/*
 * Tests the curve's tangent and the matrices that carry a frame along it, both as single moves and
 * as arrays of steps. Small curves with known geometry are built in helpers, and each matrix is
 * checked by what it does: it must take the point or unit tangent at the start parameter to the
 * one at the end. Points are row vectors, so in a product the left factor acts first. The array
 * functions are compared with each other as well, chained results against the product of the
 * single steps, and rotations against transformations.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace VUZ;
using vuz_test::Catch;

namespace {

// The curve is sized first, then filled. The loops run over the lists and not over the curve's own
// counts, so the knot list must hold the number of points plus the order, 4 + 4 = 8 for the
// straight cubic.
void Build(CNURBS_Curve& c, const std::vector<double>& knots, int order, const std::vector<CCtrlPoint>& pts)
{
    c.CheckSpace(static_cast<unsigned>(pts.size()), static_cast<unsigned>(order));
    for (int i = 0; i < static_cast<int>(knots.size()); ++i)
        c.set_Knots(i, knots[static_cast<std::size_t>(i)]);
    for (int i = 0; i < static_cast<int>(pts.size()); ++i)
        c.set_CtrlPts(i, pts[static_cast<std::size_t>(i)]);
}

// Straight cubic of length 12 along x on [0, 1].
void Line(CNURBS_Curve& c)
{
    // Evenly spaced control points make x(u) = 12u, so the derivative is 12 everywhere and
    // distances can be read straight from the parameters.
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}, {12, 0, 0, 1}});
}

// Planar cubic in z = 0 with two spans, turning about 90 degrees.
void Bend(CNURBS_Curve& c, double end = 1.0)
{
    // The first leg runs along x and the last along y, which gives the quarter turn. The end
    // argument stretches the knots only, so the shape is the same for each domain.
    Build(c, {0, 0, 0, 0, end / 2, end, end, end, end}, 4,
          {{0, 0, 0, 1}, {3, 0, 0, 1}, {6, 1, 0, 1}, {7, 4, 0, 1}, {7, 7, 0, 1}});
}

// Space curve: the frame must turn about more than one axis.
void Helix(CNURBS_Curve& c)
{
    // The first span ends at 0.5, so the derivative at 0 is 3 * (2, 0, 1) / 0.5 = (12, 0, 6), the
    // value the tangent test expects.
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {2, 0, 1, 1}, {3, 2, 2, 1}, {1, 4, 3, 1}, {-1, 3, 5, 1}});
}

// The point stands on the left, so the translation lies in the bottom row, m[3][0] to m[3][2].
CPoint3f Apply(const CMatrix4& m, CPoint3f p) { return p * m; }
// A direction: the image of its tip minus the image of the origin.
CPoint3f ApplyDir(const CMatrix4& m, CPoint3f d) { return Apply(m, d) - Apply(m, CPoint3f(0, 0, 0)); }

void ExpectNear(CPoint3f a, CPoint3f b, double tol, const std::string& what = "")
{
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

void ExpectNear(const CMatrix4& a, const CMatrix4& b, double tol)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << i << "," << j;
}

} // namespace

TEST(CurveSweep, TangentIsTheUnnormalisedDerivative)
{
    CNURBS_Curve line(nullptr);
    Line(line);
    for (double u : {0.0, 0.3, 1.0})
        EXPECT_EQ(line.Analyse.ComputeTangent(u), CPoint3f(12, 0, 0)) << u;

    CNURBS_Curve h(nullptr);
    Helix(h);
    // Points are held as floats, so a smaller step would not give a better quotient: near 5
    // neighbouring floats differ by about 4.8e-7, which divided by 2e-4 is already an error of
    // 2.4e-3. The tolerance of 2e-2 leaves room for that.
    const double d = 1e-4;
    for (double u : {0.1, 0.5, 0.8}) {
        const CPoint3f fd = (h.Analyse.ComputePoint(u + d) - h.Analyse.ComputePoint(u - d)) / static_cast<float>(2 * d);
        ExpectNear(h.Analyse.ComputeTangent(u), fd, 2e-2, std::to_string(u));
    }
    // End values of a clamped cubic: degree times the first leg.
    ExpectNear(h.Analyse.ComputeTangent(0.0), CPoint3f(12, 0, 6), 1e-5);
    // A parameter past the domain is refused, not clamped to the end.
    EXPECT_EQ(Catch([&] { h.Analyse.ComputeTangent(1.01); }).reason, ZPK_INVALID_PARAMETER);
}

TEST(CurveSweep, StraightLineGivesPureTranslations)
{
    CNURBS_Curve c(nullptr);
    Line(c);
    CMatrix4 r;
    // The tangent keeps its direction, so there is nothing to turn and the result is the identity.
    c.Analyse.ComputeSweepRotation(0.2, 0.9, &r);
    ExpectNear(r, CMatrix4(), 1e-6);
    CMatrix4 t;
    c.Analyse.ComputeSweepTransformation(0.25, 0.75, &t);
    CMatrix4 expected;
    // From x(0.25) = 3 to x(0.75) = 9 the move is 6.
    expected.Translate(6, 0, 0);
    ExpectNear(t, expected, 1e-5);
}

TEST(CurveSweep, PlanarCurveTurnsAboutZOntoTheEndTangent)
{
    CNURBS_Curve c(nullptr);
    Bend(c);
    struct Case {
        double a, b;
    };
    // The whole curve, a range inside the first span, and one that crosses the knot at 0.5.
    for (const Case& k : {Case{0.0, 1.0}, Case{0.1, 0.4}, Case{0.3, 0.7}}) {
        CMatrix4 r;
        c.Analyse.ComputeSweepRotation(k.a, k.b, &r);
        const std::string what = std::to_string(k.a) + ".." + std::to_string(k.b);
        ExpectNear(ApplyDir(r, c.Analyse.ComputeTangent(k.a).GetNormalised()),
                   c.Analyse.ComputeTangent(k.b).GetNormalised(), 1e-4, what);
        // The curve stays in z = 0, so z is the axis of the turn and must come through unchanged.
        ExpectNear(ApplyDir(r, CPoint3f(0, 0, 1)), CPoint3f(0, 0, 1), 1e-5, what);
        EXPECT_NEAR(r.m[3][0], 0.0, 1e-9);
        EXPECT_NEAR(r.m[3][1], 0.0, 1e-9);
    }
}

TEST(CurveSweep, RotationIdentityAndInverse)
{
    CNURBS_Curve c(nullptr);
    Helix(c);
    CMatrix4 r;
    // Filled with a translation beforehand, so the test fails if the call multiplies into the
    // matrix or leaves it alone when both parameters are equal.
    r.Translate(1, 2, 3);
    c.Analyse.ComputeSweepRotation(0.4, 0.4, &r);
    EXPECT_EQ(r, CMatrix4());
    CMatrix4 ab, ba;
    c.Analyse.ComputeSweepRotation(0.1, 0.9, &ab);
    // The rotation accepts a reversed range and gives the inverse turn; the transformation refuses
    // one, as the next test shows.
    c.Analyse.ComputeSweepRotation(0.9, 0.1, &ba);
    ExpectNear(ab * ba, CMatrix4(), 1e-5);
    // The frame carried along a space curve ends on the end tangent.
    ExpectNear(ApplyDir(ab, c.Analyse.ComputeTangent(0.1).GetNormalised()),
               c.Analyse.ComputeTangent(0.9).GetNormalised(), 1e-3);
}

TEST(CurveSweep, TransformationCarriesPointAndTangent)
{
    CNURBS_Curve c(nullptr);
    Helix(c);
    CMatrix4 t;
    c.Analyse.ComputeSweepTransformation(0.2, 0.8, &t);
    // Both the point and the direction are checked, since a matrix with the right translation
    // could still carry a wrong rotation.
    ExpectNear(Apply(t, c.Analyse.ComputePoint(0.2)), c.Analyse.ComputePoint(0.8), 1e-4);
    ExpectNear(ApplyDir(t, c.Analyse.ComputeTangent(0.2).GetNormalised()),
               c.Analyse.ComputeTangent(0.8).GetNormalised(), 1e-3);
    const vuz_test::Thrown back = Catch([&] { c.Analyse.ComputeSweepTransformation(0.8, 0.2, &t); });
    EXPECT_EQ(back.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(back.Says("start value greater than end value"));
    EXPECT_EQ(Catch([&] { c.Analyse.ComputeSweepTransformation(0.2, 0.8, nullptr); }).Param(), "pTranformation");
}

// The last argument chooses the form: false gives each matrix from the common start, true gives
// each one from the end of the step before.
TEST(CurveSweep, MultipleChainedAndIndependent)
{
    CNURBS_Curve c(nullptr);
    Helix(c);
    const int n = 4;
    CZPK_Array<CMatrix4> chained, steps;
    chained.PushBack(CMatrix4()); // what the array held stays in front
    c.Analyse.ComputeMultipleSweepTransformations(0.0, 1.0, n, &chained, false);
    c.Analyse.ComputeMultipleSweepTransformations(0.0, 1.0, n, &steps, true);
    ASSERT_EQ(chained.Count(), n + 1);
    ASSERT_EQ(steps.Count(), n);
    EXPECT_EQ(chained[0], CMatrix4());
    CMatrix4 product;
    for (int i = 0; i < n; ++i) {
        const double b = (i + 1.0) / n;
        // The new step goes on the right because points are row vectors: earlier steps act first.
        // After i = 1 the product carries the point at 0 to the point at 0.5.
        product *= steps[i];
        // Offset by one because of the identity pushed in front, which also makes the count 4 + 1
        // = 5.
        ExpectNear(chained[i + 1], product, 1e-5);
        ExpectNear(Apply(chained[i + 1], c.Analyse.ComputePoint(0.0)), c.Analyse.ComputePoint(b), 1e-4,
                   std::to_string(b));
        ExpectNear(Apply(steps[i], c.Analyse.ComputePoint(i / double(n))), c.Analyse.ComputePoint(b), 1e-4);
    }
    // Zero increments are accepted and append nothing, so the four earlier steps remain.
    c.Analyse.ComputeMultipleSweepTransformations(0.0, 1.0, 0, &steps, true);
    EXPECT_EQ(steps.Count(), n);
}

TEST(CurveSweep, MultipleKeepsInexactDomainEndsInside)
{
    // 0.1 is not a float: rounded ends would leave the domain.
    CNURBS_Curve c(nullptr);
    Bend(c, 0.1);
    CZPK_Array<CMatrix4> out;
    // As a float 0.1 becomes about 0.1000000015, just above the double that ends this domain. The
    // last step must still be produced and must land on the end point.
    c.Analyse.ComputeMultipleSweepTransformations(0.0, 0.1, 3, &out, false);
    ASSERT_EQ(out.Count(), 3);
    ExpectNear(Apply(out[2], c.Analyse.ComputePoint(0.0)), c.Analyse.ComputePoint(0.1), 1e-4);
}

TEST(CurveSweep, MultipleRefusals)
{
    CNURBS_Curve c(nullptr);
    Helix(c);
    // Adds nothing to the array, yet is refused: the functions want exactly the array type and not
    // a class derived from it.
    struct Derived : CZPK_Array<CMatrix4> {};
    Derived derived;
    CZPK_Array<CMatrix4> out;
    struct Case {
        double a, b;
        int n;
        CZPK_Array<CMatrix4>* arr;
        EZPKExceptionReason reason;
        const char* param;
        const char* says;
    };
    // An empty parameter name marks the cases where the pair of values is at fault and not one
    // argument. Equal ends are refused with the same message as reversed ones. In the case from
    // 1.5 to 2 both ends lie outside, and the start is the one reported.
    const Case cases[] = {
        {0, 1, 2, nullptr, ZPK_NULL_PARAMETER, "pTranformations", "Null Pointer"},
        {0, 1, 2, &derived, ZPK_INVALID_POINTER, "pTranformations", "Invalid Pointer"},
        {0, 1, -1, &out, ZPK_PARAMETER_OUT_OF_RANGE, "num_increments", "Parameter out of range"},
        {0, 1, 1000000001, &out, ZPK_PARAMETER_OUT_OF_RANGE, "num_increments", "Parameter out of range"},
        {1.5, 2, 2, &out, ZPK_INVALID_PARAMETER, "u_start", "start value outside valid range"},
        {-0.5, 1, 2, &out, ZPK_INVALID_PARAMETER, "u_start", "start value outside valid range"},
        {0, 1.5, 2, &out, ZPK_INVALID_PARAMETER, "u_end", "end value outside valid range"},
        {0.5, 0.5, 2, &out, ZPK_INVALID_PARAMETER, "", "start value greater than end value"},
        {0.7, 0.2, 2, &out, ZPK_INVALID_PARAMETER, "", "start value greater than end value"},
    };
    // Both twins refuse alike; only the array's name differs.
    for (const bool rotations : {false, true}) {
        const auto call = [&](const CNURBS_Curve& k, double a, double b, int n, CZPK_Array<CMatrix4>* arr) {
            if (rotations)
                k.Analyse.ComputeMultipleSweepRotations(a, b, n, arr, false);
            else
                k.Analyse.ComputeMultipleSweepTransformations(a, b, n, arr, false);
        };
        for (const Case& k : cases) {
            const vuz_test::Thrown t = Catch([&] { call(c, k.a, k.b, k.n, k.arr); });
            std::string param = k.param;
            if (rotations && param == "pTranformations")
                param = "pRotations";
            EXPECT_TRUE(t.thrown) << k.says;
            EXPECT_EQ(t.reason, k.reason) << k.says;
            EXPECT_EQ(t.Param(), param) << k.says;
            EXPECT_TRUE(t.Says(k.says)) << t.text;
        }
        // The arrays outlive the loop over both functions, so empty counts show that no refused
        // call appended a matrix before throwing.
        EXPECT_EQ(out.Count(), 0);
        EXPECT_EQ(derived.Count(), 0);

        // The arguments are valid ones here, so the refusal comes from the curve having no
        // geometry.
        CNURBS_Curve empty(nullptr);
        EXPECT_EQ(Catch([&] { call(empty, 0, 1, 2, &out); }).reason, ZPK_GEOMETRY_UNHANDLED);
    }
    EXPECT_FALSE(IsMatrix4ArrayObject(nullptr));
    EXPECT_TRUE(IsMatrix4ArrayObject(&out));
}

TEST(CurveSweep, MultipleRotationsAreTheTransformationsWithoutTranslation)
{
    CNURBS_Curve c(nullptr);
    Helix(c);
    const int n = 5;
    for (const bool incremental : {true, false}) {
        CZPK_Array<CMatrix4> rot, tra;
        c.Analyse.ComputeMultipleSweepRotations(0.1, 0.9, n, &rot, incremental);
        c.Analyse.ComputeMultipleSweepTransformations(0.1, 0.9, n, &tra, incremental);
        ASSERT_EQ(rot.Count(), n);
        ASSERT_EQ(tra.Count(), n);
        for (int i = 0; i < n; ++i) {
            // The upper left 3 x 3 part must agree in both results, while the rotation's last
            // column and bottom row stay zero beside it. The corner m[3][3] is not compared.
            for (int r = 0; r < 3; ++r) {
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(rot[i].m[r][k], tra[i].m[r][k], 1e-9) << incremental << " " << i;
                EXPECT_NEAR(rot[i].m[r][3], 0.0, 1e-12);
                EXPECT_NEAR(rot[i].m[3][r], 0.0, 1e-12);
            }
        }
    }
    // The last cumulative rotation is the product of the incremental ones.
    CZPK_Array<CMatrix4> steps, chained;
    // One call gives the steps, the other the matrices from the common start; multiplying the
    // former in order must reproduce the last of the latter.
    c.Analyse.ComputeMultipleSweepRotations(0.0, 1.0, n, &steps, true);
    c.Analyse.ComputeMultipleSweepRotations(0.0, 1.0, n, &chained, false);
    CMatrix4 product;
    for (int i = 0; i < n; ++i)
        product *= steps[i];
    ExpectNear(chained[n - 1], product, 1e-9);
    ExpectNear(ApplyDir(chained[n - 1], c.Analyse.ComputeTangent(0.0).GetNormalised()),
               c.Analyse.ComputeTangent(1.0).GetNormalised(), 1e-3);

    c.Analyse.ComputeMultipleSweepRotations(0.0, 1.0, 0, &steps, true);
    EXPECT_EQ(steps.Count(), n);

    // A domain end float cannot hold: every step is appended, as by the transformations.
    CNURBS_Curve b(nullptr);
    Bend(b, 0.1);
    CZPK_Array<CMatrix4> out;
    b.Analyse.ComputeMultipleSweepRotations(0.0, 0.1, 3, &out, false);
    ASSERT_EQ(out.Count(), 3);
    ExpectNear(ApplyDir(out[2], b.Analyse.ComputeTangent(0.0).GetNormalised()),
               b.Analyse.ComputeTangent(0.1).GetNormalised(), 1e-3);
}
