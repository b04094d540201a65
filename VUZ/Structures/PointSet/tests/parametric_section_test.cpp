/*
 * Checks three steps on polylines: filling a gap between two points, giving a section parameters
 * by chord length and evaluating it, and evening out those parameters across the sections of a
 * set. The points lie on lines parallel to the x axis, so the expected values can be worked out by
 * hand.
 */
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Structures/PointSet/ParametricSection.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <vector>

using namespace VUZ;

TEST(CalcInFillPoints, EqualGapsStrictlyBetween)
{
    // The ends are 1 apart. A distance of 0.4 needs three gaps of 1/3, so two points; a distance
    // equal to the length still splits it once; a longer one adds nothing.
    struct Case {
        float distance;
        std::vector<float> xs;
    } cases[] = {
        {0.4f, {1.0f / 3, 2.0f / 3}},
        {1.0f, {0.5f}},
        {1.5f, {}},
    };
    for (const Case& c : cases) {
        CPoint3f a(0, 0, 0), b(1, 0, 0);
        CPointSet_Section section;
        // A point already there shows that the result replaces the contents: 2 and 1 points are
        // expected, not 3 and 2.
        section.AddPoint(CPoint3f(7, 7, 7));
        CalcInFillPoints(a, b, c.distance, &section);
        if (c.xs.empty()) {
            // Left exactly as it was.
            ASSERT_EQ(section.GetNumPts(), 1);
            EXPECT_EQ(section.get_Pts(0), CPoint3f(7, 7, 7));
            continue;
        }
        ASSERT_EQ(section.GetNumPts(), static_cast<int>(c.xs.size())) << c.distance;
        for (int i = 0; i < section.GetNumPts(); ++i) {
            EXPECT_NEAR(section.get_Pts(i).x, c.xs[static_cast<std::size_t>(i)], 1e-6);
            EXPECT_EQ(section.get_Pts(i).y, 0.0f);
        }
    }
}

TEST(ParametricSection, ChordParametersAndEvaluation)
{
    // The chords are 1 and 2 long out of 3, which gives the parameters 0, 1/3 and 1.
    const CPoint3f pts[3] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    CParametricSection ps;
    ps.SetPoints(pts, 3);
    ASSERT_EQ(ps.GetParams().Count(), 3);
    EXPECT_EQ(ps.GetParams()[0], 0.0f);
    EXPECT_FLOAT_EQ(ps.GetParams()[1], 1.0f / 3);
    EXPECT_EQ(ps.GetParams()[2], 1.0f);
    // 0.5 lies a quarter of the way from 1/3 to 1, so x = 1 + 0.25 * 2 = 1.5. Values outside 0 to
    // 1 give the nearer end point.
    struct Case {
        float t;
        CPoint3f p;
    } cases[] = {{0.5f, {1.5f, 0, 0}}, {-1.0f, pts[0]}, {0.0f, pts[0]}, {1.0f, pts[2]}, {2.0f, pts[2]}};
    for (const Case& c : cases) {
        const CPoint3f p = ps.GetPointAtParameter(c.t);
        EXPECT_NEAR(p.x, c.p.x, 1e-6) << c.t;
        EXPECT_EQ(p.y, 0.0f);
    }
    CPoint3f out[3];
    ps.GetPoints(out);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out[i].x, pts[i].x, 1e-6);
}

TEST(ParametricSection, CoincidentPoints)
{
    // Equal neighbouring parameters are never the interval.
    const CPoint3f twin[4] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    CParametricSection ps;
    // The chords 1, 0, 1 give the parameters 0, 0.5, 0.5, 1, so the value asked for below falls
    // exactly on the doubled one.
    ps.SetPoints(twin, 4);
    EXPECT_EQ(ps.GetPointAtParameter(0.5f), CPoint3f(1, 0, 0));

    // No length at all: parameters 0, and the point itself rather than NaN or an endless bisection.
    const CPoint3f same[3] = {{2, 3, 4}, {2, 3, 4}, {2, 3, 4}};
    ps.SetPoints(same, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ps.GetParams()[i], 0.0f);
    EXPECT_EQ(ps.GetPointAtParameter(0.5f), same[0]);
}

TEST(ParametricSection, EmptyAndOnePointRefuseInsideTheBounds)
{
    CParametricSection ps;
    // Setting no points is accepted; it is the evaluation that is refused.
    ps.SetPoints(nullptr, 0);
    EXPECT_EQ(vuz_test::Catch([&] { ps.GetPointAtParameter(0.0f); }).reason, ZPK_INDEX_OUT_OF_RANGE);

    const CPoint3f one(5, 5, 5);
    ps.SetPoints(&one, 1);
    EXPECT_EQ(ps.GetPointAtParameter(0.0f), one);
    EXPECT_EQ(ps.GetPointAtParameter(1.0f), one);
    // One point answers for both ends, but there is no interval to evaluate between them.
    EXPECT_EQ(vuz_test::Catch([&] { ps.GetPointAtParameter(0.5f); }).reason, ZPK_INDEX_OUT_OF_RANGE);
}

TEST(ParaPoints, SmoothAveragesEvaluationParametersAcrossSections)
{
    CPointSet set(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // Section 0 evenly spaced, section 1 with its middle point off centre.
    for (float x : {0.0f, 1.0f, 2.0f})
        set.Modify.AddPoint(CPoint3f(x, 0, 0), false);
    // The flag is true for x = 0 alone, which starts section 1.
    for (float x : {0.0f, 0.5f, 2.0f})
        set.Modify.AddPoint(CPoint3f(x, 1, 0), x == 0.0f);

    CParametricSection s0, s1;
    CParaPoints single;
    single.PushBack(&s0);
    // Sized to two sections: the new entry is null and refused.
    EXPECT_EQ(vuz_test::Catch([&] { single.SetParaPoints(set); }).reason, ZPK_NULL_PARAMETER);
    // The list has already grown to two entries when the null one is refused.
    EXPECT_EQ(single.Count(), 2);

    CParaPoints one;
    one.PushBack(&s0);
    s0.SetPoints(set.GetSection(1).get_Pts(), 3);
    // A single section has nothing to be averaged with, so its value must not move.
    const float before = s0.GetEvalParams()[1];
    one.Smooth();
    EXPECT_EQ(s0.GetEvalParams()[1], before);

    CParaPoints two;
    two.PushBack(&s0);
    two.PushBack(&s1);
    // Reloads s0 from section 0, so the middle parameters are now 0.5 and 0.25.
    two.SetParaPoints(set);
    two.Smooth();
    EXPECT_NEAR(s0.GetEvalParams()[1], s1.GetEvalParams()[1], 1e-6);
    EXPECT_EQ(s1.GetParams()[1], 0.25f); // the stored parameters stay
    two.GetParaPoints(&set);
    // Both lines run from x = 0 to 2, so a shared parameter c between 0.25 and 0.5 puts both
    // middle points at x = 2c: above 0.5 for section 1 and below 1 for section 0.
    EXPECT_GT(set.GetSection(1).get_Pts(1).x, 0.5f);
    EXPECT_LT(set.GetSection(0).get_Pts(1).x, 1.0f);
}
