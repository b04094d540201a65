/*
 * Tests point evaluation, the choice of parameters by chord tolerance, the point set made from
 * such parameters, and the sorted point vector used for closest-point work. A straight cubic and
 * quarter circles serve as curves, because their exact points and deviations are known. Refused
 * calls are checked by reason and often by parameter name, and where a point set is passed in, by
 * its staying as it was.
 */
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_ClosestPointVector.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace curve_analyse_test {

using namespace VUZ;
using curve_test::Build;
using entity_test::Catch;

namespace {

TEST(CurveAnalyse, ComputePoint)
{
    CNURBS_Curve c(nullptr);
    // The end knots are repeated four times, as many as the order, so the curve starts and ends
    // exactly on its outer control points.
    Build(c, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, 4, {{1, 2, 3, 1}, {2, 5, 0, 1}, {4, 4, 1, 1}, {6, 0, 2, 1}, {7, -1, 5, 1}});
    EXPECT_EQ(c.Analyse.ComputePoint(0.0), CPoint3f(1, 2, 3));
    EXPECT_EQ(c.Analyse.ComputePoint(1.0), CPoint3f(7, -1, 5));
    EXPECT_EQ(Catch([&] { c.Analyse.ComputePoint(1.01); }).reason, ZPK_INVALID_PARAMETER);

    // A rational quarter circle stays on the circle.
    CNURBS_Curve q(nullptr);
    const double w = std::sqrt(0.5);
    // Control points are given multiplied by their weight: the middle one is the corner (1, 1)
    // with weight 0.7071, stored as (w, w, 0, w). At u = 0.5, x is (0.25 + 0.5w) / (0.5 + 0.5w) =
    // 0.7071, on the unit circle.
    Build(q, {0, 0, 0, 1, 1, 1}, 3, {{1, 0, 0, 1}, {w, w, 0, w}, {0, 1, 0, 1}});
    for (double u : {0.1, 0.3, 0.5, 0.9}) {
        const CPoint3f p = q.Analyse.ComputePoint(u);
        EXPECT_NEAR(std::sqrt(static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y), 1.0, 1e-6) << u;
    }
}

// A straight cubic of length L = 12 along x.
void Line(CNURBS_Curve& c)
{
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}, {12, 0, 0, 1}});
}

TEST(CurveAnalyse, ChordalSteps)
{
    CNURBS_Curve c(nullptr);
    Line(c);
    double end = 1.0;
    // The end is both input and result. The whole line is 12 long and has no deviation, so a chord
    // limit of 12 leaves it at 1.
    c.Analyse.ComputeClosestPointWithinTol(0.01, 0.0, &end, 12.0);
    EXPECT_EQ(end, 1.0);
    c.Analyse.ComputeClosestPointWithinTol(0.01, 0.0, &end, 4.0);
    // A chord of exactly 4 would end at 1/3. The expected 0.25 matches halving the range until the
    // chord fits: 12, then 6, then 3.
    EXPECT_EQ(end, 0.25);

    struct Case {
        double tol, start, end, chord;
        const char* param;
        const char* message;
    };
    const Case bad[] = {{0.0, 0.0, 1.0, 1.0, "tol", "tol must be greater than 0"},
                        {0.1, 0.0, 1.0, -1.0, "max_chord_length", "min_distance must be greater than 0"},
                        {0.1, 0.5, 0.5, 1.0, "", "start value greater than end value"}};
    for (const Case& k : bad) {
        // A copy, since the call takes the end by pointer and the table is constant.
        double e = k.end;
        const auto t = Catch([&] { c.Analyse.ComputeClosestPointWithinTol(k.tol, k.start, &e, k.chord); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER) << k.message;
        EXPECT_EQ(t.Param(), k.param);
        EXPECT_TRUE(t.Says(k.message)) << t.text;
    }
}

TEST(CurveAnalyse, CurvatureVector)
{
    CNURBS_Curve c(nullptr);
    Line(c);
    CZPK_Array<float> u;
    c.Analyse.ComputeCurvatureVector(0.01f, 100.0f, 0.0, 1.0, &u);
    // The line meets both limits as a single piece, yet its middle parameter is returned too, so
    // the count is 3 and not 2.
    ASSERT_EQ(u.Count(), 3);
    EXPECT_EQ(u[0], 0.0f);
    EXPECT_EQ(u[1], 0.5f);
    EXPECT_EQ(u[2], 1.0f);

    // A circle arc: every piece's middle keeps within the tolerance of its chord.
    CNURBS_Curve q(nullptr);
    const double w = std::sqrt(0.5);
    Build(q, {0, 0, 0, 1, 1, 1}, 3, {{10, 0, 0, 1}, {10 * w, 10 * w, 0, w}, {0, 10, 0, 1}});
    CZPK_Array<float> v;
    const float tol = 0.01f;
    // The chord limit is far larger than the arc, which leaves the tolerance alone to decide the
    // pieces. On radius 10, a deviation of 0.01 allows about 0.09 radians per piece, so roughly 18
    // pieces for the quarter.
    q.Analyse.ComputeCurvatureVector(tol, 10000.0f, 0.0, 1.0, &v);
    ASSERT_GT(v.Count(), 3);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[v.Count() - 1], 1.0f);
    for (int i = 0; i + 1 < v.Count(); ++i) {
        ASSERT_LT(v[i], v[i + 1]);
        const CPoint3f a = q.Analyse.ComputePoint(v[i]);
        const CPoint3f b = q.Analyse.ComputePoint(v[i + 1]);
        // The middle in the parameter, which need not be the middle of the arc.
        const CPoint3f m = q.Analyse.ComputePoint((static_cast<double>(v[i]) + v[i + 1]) / 2.0);
        CPoint3f d = b - a;
        d.Normalise();
        const CPoint3f am = m - a;
        // Length of the middle point's offset along the unit chord; what remains after removing it
        // is the distance from the chord. The z part is left out because the arc lies in z = 0.
        const double t = static_cast<double>(am.x) * d.x + static_cast<double>(am.y) * d.y;
        const double off = std::hypot(am.x - t * d.x, am.y - t * d.y);
        // One percent of slack for the rounding of float points and parameters.
        EXPECT_LE(off, tol * 1.01) << i;
    }

    CZPK_Array<float> w2;
    EXPECT_EQ(Catch([&] { q.Analyse.ComputeCurvatureVector(0.0f, 1.0f, 0.0, 1.0, &w2); }).Param(), "chordal_tol");
    EXPECT_EQ(Catch([&] { q.Analyse.ComputeCurvatureVector(0.1f, -1.0f, 0.0, 1.0, &w2); }).Param(), "max_chord_length");
    EXPECT_EQ(Catch([&] { q.Analyse.ComputeCurvatureVector(0.1f, 1.0f, 1.0, 1.0, &w2); }).Param(), "");
    CNURBS_Curve empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Analyse.ComputeCurvatureVector(0.1f, 1.0f, 0.0, 1.0, &w2); }).reason,
              ZPK_GEOMETRY_UNHANDLED);
}

TEST(CurveExtract, CurvaturePointMesh)
{
    CNURBS_Curve q(nullptr);
    const double w = std::sqrt(0.5);
    Build(q, {0, 0, 0, 1, 1, 1}, 3, {{10, 0, 0, 1}, {10 * w, 10 * w, 0, w}, {0, 10, 0, 1}});
    CPointSet set(nullptr);
    q.Extract.CurvaturePointMesh(0.01f, 10000.0f, &set);
    ASSERT_EQ(set.GetNumSec(), 1);
    const CPointSet_Section& s = set.GetSection(0);
    ASSERT_GT(s.GetNumPts(), 3);
    EXPECT_EQ(s.FindFlags(), 0x005u);
    for (int i = 0; i < s.GetNumPts(); ++i) {
        EXPECT_EQ(s.get_CUV(i).v, 0.0f);
        // Exact equality works because the expected point is evaluated at the stored float
        // parameter, so the set must hold points computed from the rounded value.
        EXPECT_EQ(s.get_Pts(i), q.Analyse.ComputePoint(s.get_CUV(i).u));
    }

    CPointSet untouched(nullptr);
    // Two by three points, so a count still at 6 after each refusal shows that the set was not
    // resized.
    untouched.CheckSpace(2, 3, 0);
    struct Case {
        float tol, chord;
        const char* param;
    };
    for (const Case& k :
         {Case{0.0f, 1.0f, "chordal_tol"}, Case{-1.0f, 1.0f, "chordal_tol"}, Case{0.1f, 0.0f, "max_chord_length"}}) {
        const auto t = Catch([&] { q.Extract.CurvaturePointMesh(k.tol, k.chord, &untouched); });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(t.Param(), k.param);
        EXPECT_EQ(untouched.GetNumPts(), 6);
    }
    auto t = Catch([&] { q.Extract.CurvaturePointMesh(0.1f, 1.0f, nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pCurvaturePts");

    // Only an exact point set will do.
    struct Derived : CPointSet {
        // The typed null selects the constructor that takes a list, and keeps the object out of
        // the entity lists.
        Derived() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
    } derived;
    t = Catch([&] { q.Extract.CurvaturePointMesh(0.1f, 1.0f, &derived); });
    EXPECT_EQ(t.reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(t.Param(), "pCurvaturePts");
    EXPECT_TRUE(IsPointSetObject(&set));
    EXPECT_FALSE(IsPointSetObject(&derived));
    EXPECT_FALSE(IsPointSetObject(nullptr));
    // A curve is an entity of another type, so the test must look at the object's type and not
    // just for a null pointer.
    EXPECT_FALSE(IsPointSetObject(&q));
}

TEST(ClosestPointVector, ConstructionChecksAndSort)
{
    auto t = Catch([] { CClosestPointVector v(nullptr, 3, 0); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pPts");
    const CPoint3f pts[] = {{3, 1, 0}, {1, 2, 5}, {2, 0, 9}, {1, 7, 7}, {-4, 0, 0}};
    t = Catch([&] { CClosestPointVector v(pts, 0, 0); });
    EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(t.Param(), "num_pts");

    // The axis rotates the coordinates: for axis 1 the key is y, the second value z and the third
    // x. The index leads back to the unsorted input. On axis 0 two points share x = 1, and their
    // order between themselves is not checked.
    for (int axis = 0; axis < 3; ++axis) {
        CClosestPointVector v(pts, 5, axis);
        const CVectorElement* e = v.GetElements();
        for (int i = 0; i < 5; ++i) {
            const CPoint3f& p = pts[e[i].index];
            const float rotated[3] = {p.v(axis), p.v((axis + 1) % 3), p.v((axis + 2) % 3)};
            EXPECT_EQ(e[i].key, rotated[0]);
            EXPECT_EQ(e[i].second, rotated[1]);
            EXPECT_EQ(e[i].third, rotated[2]);
            if (i > 0) {
                EXPECT_LE(e[i - 1].key, e[i].key);
            }
        }
    }

    // Large inputs, equal keys included, sort without deep recursion.
    std::vector<CPoint3f> many;
    // The products stay below 1.6e9 and so fit an int. Since 7919 shares no factor with 1000, the
    // keys run through 1000 values, each occurring 200 times.
    for (int i = 0; i < 200000; ++i)
        many.emplace_back(static_cast<float>((i * 7919) % 1000), static_cast<float>(i), 0.0f);
    CClosestPointVector big(many.data(), static_cast<int>(many.size()), 0);
    for (int i = 1; i < big.GetNumPts(); ++i)
        ASSERT_LE(big.GetElements()[i - 1].key, big.GetElements()[i].key);
}

} // namespace

} // namespace curve_analyse_test
