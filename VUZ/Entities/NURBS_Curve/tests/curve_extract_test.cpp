// End values, control and Greville points, the regular and knot-based samplings and the knots.
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/NURBS_Curve/tests/curve_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_RangeTests.h"
#include "VUZ/vuz_test/tests/entity_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace curve_extract_test {

using namespace VUZ;
using curve_test::Build;
using entity_test::Catch;

namespace {

// A clamped cubic on [0, 2] with one interior knot.
void Cubic(CNURBS_Curve& c)
{
    // Nine knots for five points of order 4; the knot 1 splits the domain into two spans of width
    // 1, which keeps the end tangents easy to work out.
    Build(c, {0, 0, 0, 0, 1, 2, 2, 2, 2}, 4, {{1, 2, 3, 1}, {2, 5, 0, 1}, {4, 4, 1, 1}, {6, 0, 2, 1}, {7, -1, 5, 1}});
}

// A point set of three sections of 2, 3 and 4 points.
void ThreeSections(CPointSet& s)
{
    // The flag starts a new section when true and appends to the current one when false. The nine
    // points in all are the count the refusal tests look for afterwards.
    s.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    s.Modify.AddPoint(CPoint3f(1, 0, 0), false);
    for (int k = 0; k < 3; ++k)
        s.Modify.AddPoint(CPoint3f(0, 1, static_cast<float>(k)), k == 0);
    for (int k = 0; k < 4; ++k)
        s.Modify.AddPoint(CPoint3f(0, 2, static_cast<float>(k)), k == 0);
}

TEST(CurveExtract, EndValues)
{
    CNURBS_Curve c(nullptr);
    Cubic(c);
    EXPECT_EQ(c.Extract.StartPoint(), CPoint3f(1, 2, 3));
    EXPECT_EQ(c.Extract.EndPoint(), CPoint3f(7, -1, 5));
    // Along the first and last legs of the control polygon: p (P1 - P0) / (t4 - t1).
    const CPoint3f s = c.Extract.StartTangent();
    const CPoint3f e = c.Extract.EndTangent();
    // At the start 3 * (1, 3, -3) / (1 - 0) = (3, 9, -9). At the end the last leg (1, -1, 3) is
    // scaled by 3 / (2 - 1), giving (3, -3, 9).
    EXPECT_LT(PointDistance(s, CPoint3f(3, 9, -9)), 1e-5);
    EXPECT_LT(PointDistance(e, CPoint3f(3, -3, 9)), 1e-5);
    CNURBS_Curve empty(nullptr);
    EXPECT_EQ(Catch([&] { empty.Extract.StartPoint(); }).reason, ZPK_GEOMETRY_UNHANDLED);
    EXPECT_EQ(Catch([&] { empty.Extract.EndTangent(); }).reason, ZPK_GEOMETRY_UNHANDLED);
}

TEST(CurveExtract, ControlAndGrevillePointsReplaceTheWholeSet)
{
    CNURBS_Curve c(nullptr);
    // Points are stored multiplied by their weight: (2, 0, 0) with weight 2 comes out as (1, 0,
    // 0), and (1, 1, 0) with weight 0.5 as (2, 2, 0).
    Build(c, {0, 0, 0, 1, 1, 1}, 3, {{2, 0, 0, 2}, {1, 1, 0, 0.5}, {0, 3, 0, 1}});
    CPointSet set(nullptr);
    ThreeSections(set);
    c.Extract.CtrlPoints(&set);
    ASSERT_EQ(set.GetNumSec(), 1);
    ASSERT_EQ(set.GetNumPts(), 3);
    EXPECT_EQ(set.GetSection(0).get_Pts(0), CPoint3f(1, 0, 0));
    EXPECT_EQ(set.GetSection(0).get_Pts(1), CPoint3f(2, 2, 0));
    // The section holds positions and no other kind of data, unlike the regular mesh, which also
    // fills the normals.
    EXPECT_EQ(set.GetSection(0).FindFlags(), static_cast<unsigned long>(PTS_DATA_PTS));

    CPointSet grev(nullptr);
    ThreeSections(grev);
    c.Extract.GrevillePoints(&grev);
    ASSERT_EQ(grev.GetNumSec(), 1);
    // The abscissae are 0, 0.5 and 1 here. The points are evaluated on the curve at these values,
    // so they match exactly and are not polygon points.
    const float* g = c.Analyse.GetGrevPts();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(grev.GetSection(0).get_Pts(i), c.Analyse.ComputePoint(g[i])) << i;

    // A zero weight is found before the set is emptied.
    CNURBS_Curve bad(nullptr);
    Build(bad, {0, 0, 0, 1, 1, 1}, 3, {{2, 0, 0, 1}, {1, 1, 0, 0}, {0, 3, 0, 1}});
    CPointSet kept(nullptr);
    ThreeSections(kept);
    // The division by the weight fails on the middle point, after the first one was already
    // converted, so results must be complete before the caller's set is touched.
    EXPECT_TRUE(Catch([&] { bad.Extract.CtrlPoints(&kept); }).thrown);
    EXPECT_EQ(kept.GetNumSec(), 3);
    EXPECT_EQ(kept.GetNumPts(), 9);
}

TEST(CurveExtract, OutputChecksLeaveTheSetAlone)
{
    CNURBS_Curve c(nullptr);
    Cubic(c);
    // A valid object of a subclass. The output checks ask for the exact type, so even a class
    // derived from CPointSet is refused, and with a different reason than null.
    struct Derived : CPointSet {
        Derived() : CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)) {}
    } derived;
    struct Op {
        const char* name;
        std::function<void(CPointSet*)> run;
    };
    // The names double as the expected parameter names in the exceptions.
    const Op ops[] = {{"pCtrlPts", [&](CPointSet* s) { c.Extract.CtrlPoints(s); }},
                      {"pGrevillePts", [&](CPointSet* s) { c.Extract.GrevillePoints(s); }},
                      {"pRegularPts", [&](CPointSet* s) { c.Extract.RegularPointMesh(4, s); }},
                      {"pKnotBasedPts", [&](CPointSet* s) { c.Extract.KnotBasedPointMesh(2, s); }}};
    for (const Op& op : ops) {
        auto t = Catch([&] { op.run(nullptr); });
        EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER) << op.name;
        EXPECT_EQ(t.Param(), op.name);
        t = Catch([&] { op.run(&derived); });
        EXPECT_EQ(t.reason, ZPK_INVALID_POINTER) << op.name;
        EXPECT_EQ(t.Param(), op.name);
    }
    CPointSet set(nullptr);
    ThreeSections(set);
    struct Count {
        int n;
        const char* param;
        const char* message;
        bool regular;
    };
    // The regular mesh counts points over the whole domain and the knot-based one counts per span,
    // so each has its own parameter name and message. After every refusal the set must still hold
    // its nine points.
    for (const Count& k : {Count{0, "num_pts", "Number of points less than 1", true},
                           Count{-3, "num_pts", "Number of points less than 1", true},
                           Count{0, "pts_per_knot_span", "Number of points per knot less than 1", false}}) {
        const auto t = Catch([&] {
            if (k.regular)
                c.Extract.RegularPointMesh(k.n, &set);
            else
                c.Extract.KnotBasedPointMesh(k.n, &set);
        });
        EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
        EXPECT_EQ(t.Param(), k.param);
        EXPECT_TRUE(t.Says(k.message)) << t.text;
        EXPECT_EQ(set.GetNumPts(), 9);
    }
}

TEST(CurveExtract, RegularPointMesh)
{
    CNURBS_Curve c(nullptr);
    Cubic(c);
    CPointSet one(nullptr);
    // A single sample leaves no interval to divide the domain by, so this count needs its own
    // path, which yields the start point.
    c.Extract.RegularPointMesh(1, &one);
    ASSERT_EQ(one.GetNumPts(), 1);
    EXPECT_EQ(one.GetSection(0).get_Pts(0), c.Extract.StartPoint());
    // The normal slot of each sample carries the curve's tangent, unnormalised.
    EXPECT_EQ(one.GetSection(0).get_Nms(0), c.Extract.StartTangent());

    CPointSet two(nullptr);
    c.Extract.RegularPointMesh(2, &two);
    ASSERT_EQ(two.GetNumPts(), 2);
    EXPECT_EQ(two.GetSection(0).get_Pts(0), c.Extract.StartPoint());
    EXPECT_EQ(two.GetSection(0).get_Pts(1), c.Extract.EndPoint());
    EXPECT_EQ(two.GetSection(0).get_Nms(1), c.Extract.EndTangent());

    // Only the first section is replaced.
    CPointSet set(nullptr);
    ThreeSections(set);
    c.Extract.RegularPointMesh(5, &set);
    // CtrlPoints and GrevillePoints leave one section; this call swaps the first and keeps the
    // other two with their points.
    ASSERT_EQ(set.GetNumSec(), 3);
    ASSERT_EQ(set.GetSection(0).GetNumPts(), 5);
    EXPECT_EQ(set.GetSection(1).GetNumPts(), 3);
    EXPECT_EQ(set.GetSection(2).get_Pts(3), CPoint3f(0, 2, 3));
    // Five samples on [0, 2] lie 0.5 apart, so index 2 is at 1.0.
    EXPECT_EQ(set.GetSection(0).get_Pts(2), c.Analyse.ComputePoint(1.0));

    // A step that rounds the last sample past the end is pulled back to it.
    CNURBS_Curve odd(nullptr);
    Build(odd, {0, 0, 0.7, 0.7}, 2, {{0, 0, 0, 1}, {7, 0, 0, 1}});
    CPointSet many(nullptr);
    odd.Extract.RegularPointMesh(7, &many);
    // Single-precision 0.7 lies slightly below the domain end, so the expected point is taken
    // inside the domain.
    EXPECT_EQ(many.GetSection(0).get_Pts(6), odd.Analyse.ComputePoint(static_cast<float>(0.7)));
}

TEST(CurveExtract, KnotBasedPointMesh)
{
    CNURBS_Curve c(nullptr);
    Build(c, {0, 0, 0, 0, 1, 1, 1, 1}, 4, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}, {12, 0, 0, 1}});
    struct Case {
        int n;
        std::vector<float> u;
    };
    // The n points of a span divide it into n + 1 equal parts and leave out its ends: one point on
    // [0, 1] falls at 0.5, three at 0.25, 0.5 and 0.75.
    for (const Case& k : {Case{1, {0.5f}}, Case{3, {0.25f, 0.5f, 0.75f}}}) {
        CPointSet set(nullptr);
        c.Extract.KnotBasedPointMesh(k.n, &set);
        ASSERT_EQ(set.GetNumPts(), static_cast<int>(k.u.size()));
        for (std::size_t i = 0; i < k.u.size(); ++i)
            EXPECT_EQ(set.GetSection(0).get_Pts(static_cast<int>(i)), c.Analyse.ComputePoint(k.u[i]));
    }
    // A double interior knot gives two spans, not three.
    CNURBS_Curve d(nullptr);
    Build(d, {0, 0, 0, 0, 0.5, 0.5, 1, 1, 1, 1}, 4,
          {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}, {3, 1, 0, 1}, {4, 0, 0, 1}, {5, 1, 0, 1}});
    CPointSet set(nullptr);
    d.Extract.KnotBasedPointMesh(2, &set);
    // Two points in each of the two spans with a width; counting the empty span from 0.5 to 0.5
    // would give 6.
    EXPECT_EQ(set.GetNumPts(), 4);

    // The outer spans of a periodic curve lie outside the domain: refused before the set changes.
    CNURBS_Curve periodic(nullptr);
    // With order 4 and four points the domain is only [3, 4], between knots 3 and 4. The first
    // span, 0 to 1, would be sampled at 0.5, which the evaluator refuses.
    Build(periodic, {0, 1, 2, 3, 4, 5, 6, 7}, 4, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}, {3, 1, 0, 1}});
    periodic.SetPeriodic(true);
    CPointSet kept(nullptr);
    ThreeSections(kept);
    const auto t = Catch([&] { periodic.Extract.KnotBasedPointMesh(1, &kept); });
    EXPECT_EQ(t.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(t.Says("Parametric value out of range.")) << t.text;
    EXPECT_EQ(kept.GetNumPts(), 9);
}

TEST(CurveExtract, KnotVector)
{
    CNURBS_Curve c(nullptr);
    Cubic(c);
    CZPK_Array<double> knots;
    // More entries than the curve has knots, so the test shows that old content is replaced and
    // the count shrinks from 20 to 9.
    knots.PushBack(42.0, 20);
    c.Extract.KnotVector(&knots);
    ASSERT_EQ(knots.Count(), 9);
    const double expected[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(knots[i], expected[i]);
    CNURBS_Curve empty(nullptr);
    // Both the curve and the pointer are unusable here; the reason shows that the pointer is
    // checked first.
    const auto t = Catch([&] { empty.Extract.KnotVector(nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "pKnots");
}

TEST(RangeTests, BoundsBelongToTheRange)
{
    struct Case {
        float value, low, high;
        bool between;
    };
    // The closest floats outside the range on each side, so any slack in the comparison would
    // show.
    const float below = std::nextafter(1.0f, 0.0f), above = std::nextafter(2.0f, 3.0f);
    // With the bounds swapped nothing lies between them, not even the bounds themselves; the
    // function does not reorder them.
    for (const Case& k :
         {Case{1, 1, 2, true}, Case{2, 1, 2, true}, Case{1.5f, 1, 2, true}, Case{below, 1, 2, false},
          Case{above, 1, 2, false}, Case{1.5f, 2, 1, false}, Case{2, 2, 1, false}, Case{1, 2, 1, false}})
        EXPECT_EQ(IsBetween(&k.value, &k.low, &k.high), k.between) << k.value << " in " << k.low << ".." << k.high;

    const int a = 3, b = 7, c = 3;
    EXPECT_EQ(MaxOf(&a, &b), 7);
    EXPECT_EQ(MaxOf(&b, &a), 7);
    EXPECT_EQ(MaxOf(&a, &c), 3);
    // 1000000000 and 1000000001 become the same value as floats, so these cases hold only if
    // integers are compared as integers.
    const int lo = 0, hi = 1000000000, over = 1000000001, under = -1;
    EXPECT_TRUE(IsInRange(&lo, &lo, &hi));
    EXPECT_TRUE(IsInRange(&hi, &lo, &hi));
    EXPECT_FALSE(IsInRange(&over, &lo, &hi));
    EXPECT_FALSE(IsInRange(&under, &lo, &hi));
}

} // namespace

} // namespace curve_extract_test
