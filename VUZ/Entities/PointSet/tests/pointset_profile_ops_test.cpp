/*
 * Checks edits of small point sets against values worked out by hand: filling long gaps, closing
 * profiles, appending another set's sections and placing points on a pitch circle. The tests build
 * their sets on the stack, change them through Modify, Merge or a CPointSet_Create wrapped round
 * the set, and read the result back section by section. Refused arguments are caught and checked
 * for their reason, together with the number of points, which has to stay as it was.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace VUZ;

namespace {

const double kPi = 4.0 * std::atan(1.0);

// The returned set is built directly in the caller's variable. No copy constructor runs, which
// would have made a numbered set.
CPointSet Loose() { return CPointSet(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr)); }

} // namespace

// A gap longer than the tolerance gets as many new points as the tolerance fits into it whole,
// spread evenly. For 2.5 with tolerance 1 that is 2 points and three gaps of about 0.83, so filled
// gaps always end up shorter than the tolerance.
TEST(PointSetInFill, GapsSplitEvenlyAndKeptPointsStay)
{
    struct Case {
        CPoint3f a, b;
        float tol;
        int expected;
    } cases[] = {
        {{0, 0, 0}, {3, 0, 0}, 1.0f, 5},    // 3 added, four gaps of 0.75
        {{0, 0, 0}, {1, 0, 0}, 1.0f, 2},    // exactly the tolerance: untouched
        {{0, 0, 0}, {0, 0, 2.5f}, 1.0f, 4}, // 2 added, three gaps
        {{0, 0, 0}, {0, 2, 0}, 1.0f, 4},    // a whole multiple still gets shorter gaps
    };
    for (const Case& c : cases) {
        const CPoint3f pts[2] = {c.a, c.b};
        CPointSet ps(2, pts);
        ps.Modify.InFillMaxDistance(c.tol);
        ASSERT_EQ(ps.GetNumSec(), 1);
        const CPointSet_Section& s = ps.GetSection(0);
        ASSERT_EQ(s.GetNumPts(), c.expected);
        // The end points are compared exactly because the original points are kept, not computed
        // again; the spacing between points is allowed rounding.
        EXPECT_EQ(s.get_Pts(0), c.a);
        EXPECT_EQ(s.get_Pts(c.expected - 1), c.b);
        const float gap = (c.b - c.a).Mag() / (c.expected - 1);
        for (int i = 1; i < c.expected; ++i)
            EXPECT_NEAR((s.get_Pts(i) - s.get_Pts(i - 1)).Mag(), gap, 1e-5);
    }
}

TEST(PointSetInFill, ClosingGapNotFilledAndEverySectionHandled)
{
    const CPoint3f pts[3] = {{0, 0, 0}, {0.5f, 0, 0}, {0.5f, 0.5f, 0}};
    CPointSet ps(3, pts);
    // Passing true starts a new section, and false on the next line adds to that one. Its gap of
    // 1.5 gets a single point in the middle, at 5 + 0.75.
    ps.Modify.AddPoint(CPoint3f(0, 0, 5), true);
    ps.Modify.AddPoint(CPoint3f(0, 0, 6.5f), false);
    ps.Modify.InFillMaxDistance(1.0f);
    EXPECT_EQ(ps.GetSection(0).GetNumPts(), 3);
    ASSERT_EQ(ps.GetSection(1).GetNumPts(), 3);
    EXPECT_EQ(ps.GetSection(1).get_Pts(1), CPoint3f(0, 0, 5.75f));
}

TEST(PointSetInFill, ToleranceOutOfRangeChangesNothing)
{
    const CPoint3f pts[2] = {{0, 0, 0}, {3, 0, 0}};
    // NaN needs its own entry: every ordering comparison with it is false, so a plain test for
    // values at or below zero would let it through. The entry 2e9 checks that there is an upper
    // limit too.
    for (float tol : {0.0f, -1.0f, 2e9f, std::nanf("")}) {
        CPointSet ps(2, pts);
        const auto t = vuz_test::Catch([&] { ps.Modify.InFillMaxDistance(tol); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << tol;
        EXPECT_EQ(t.Param(), "tolerance");
        EXPECT_EQ(ps.GetNumPts(), 2);
    }
}

TEST(PointSetCloseProfile, OpenSectionsGainTheirFirstPointOnce)
{
    const CPoint3f pts[3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    CPointSet ps(3, pts);
    ps.Modify.AddPoint(CPoint3f(2, 2, 2), true);
    ps.Modify.CloseProfile();
    // The second call finds the last point equal to the first and adds nothing, so the count stays
    // at 4 instead of growing to 5.
    ps.Modify.CloseProfile();
    ASSERT_EQ(ps.GetSection(0).GetNumPts(), 4);
    EXPECT_EQ(ps.GetSection(0).get_Pts(3), pts[0]);
    // A single point is closed already.
    EXPECT_EQ(ps.GetSection(1).GetNumPts(), 1);
}

TEST(PointSetMergeBasic, AppendsCopiesAfterOwnSections)
{
    const CPoint3f a[2] = {{0, 0, 0}, {1, 0, 0}};
    const CPoint3f b[3] = {{5, 0, 0}, {6, 0, 0}, {7, 0, 0}};
    CPointSet target(2, a);
    CPointSet other(3, b);
    other.Modify.AddPoint(CPoint3f(9, 9, 9), true);
    target.Merge.Basic(other);
    ASSERT_EQ(target.GetNumSec(), 3);
    EXPECT_EQ(target.GetSection(0).GetNumPts(), 2);
    EXPECT_EQ(target.GetSection(1).get_Pts(2), b[2]);
    EXPECT_EQ(target.GetSection(2).get_Pts(0), CPoint3f(9, 9, 9));
    EXPECT_EQ(other.GetNumSec(), 2);
    EXPECT_EQ(other.GetNumPts(), 4);
    // Merging a set with itself doubles its 3 sections to 6. The sections to copy must be settled
    // before appending starts, or the walk would keep meeting its own copies.
    target.Merge.Basic(target);
    EXPECT_EQ(target.GetNumSec(), 6);
}

TEST(PointSetPitchCircle, QuarterStepsCounterClockwiseFromPerpendicularReference)
{
    CPointSet ps = Loose();
    ps.Modify.AddPoint(CPoint3f(7, 7, 7), false);
    // The reference is made perpendicular to the axis; the old content goes.
    CPointSet_Create(ps).PitchCircleDiameter(CPoint3f(1, 1, 1), CPoint3f(0, 0, 3), CPoint3f(1, 0, 1), 2.0, 4, 2 * kPi);
    ASSERT_EQ(ps.GetNumSec(), 1);
    ASSERT_EQ(ps.GetNumPts(), 4);
    // The reference (1, 0, 1) loses its part along the axis and becomes the x direction. The 2.0
    // is a radius, so the first point is (1 + 2, 1, 1), and each step turns a quarter about an
    // axis that need not have unit length.
    const CPoint3f expected[4] = {{3, 1, 1}, {1, 3, 1}, {-1, 1, 1}, {1, -1, 1}};
    for (int i = 0; i < 4; ++i) {
        const CPoint3f d = ps.GetSection(0).get_Pts(i) - expected[i];
        EXPECT_LT(d.Mag(), 1e-5) << i;
    }
}

TEST(PointSetPitchCircle, ZeroRadiusAndPartialSpan)
{
    CPointSet ps = Loose();
    CPointSet_Create(ps).PitchCircleDiameter(CPoint3f(1, 2, 3), CPoint3f(0, 0, 1), CPoint3f(1, 0, 0), 0.0, 3, 2 * kPi);
    ASSERT_EQ(ps.GetNumPts(), 3);
    // A radius of zero is accepted and puts all the points exactly on the centre.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ps.GetSection(0).get_Pts(i), CPoint3f(1, 2, 3));
    // Half a turn in 2 steps stops one step short of the end.
    CPointSet_Create(ps).PitchCircleDiameter(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), CPoint3f(1, 0, 0), 1.0, 2, kPi);
    ASSERT_EQ(ps.GetNumPts(), 2);
    // The step is the span divided by the count, pi / 2 here, so the points lie at 0 and 90
    // degrees and none at 180.
    EXPECT_LT((ps.GetSection(0).get_Pts(1) - CPoint3f(0, 1, 0)).Mag(), 1e-6);
}

TEST(PointSetPitchCircle, BadArgumentsLeaveThePointSet)
{
    const double deg = kPi / 180.0;
    // Directions 8 and 9 degrees off the z axis, one on each side of the limit below which a
    // reference counts as parallel: the first is refused, the second accepted.
    const CPoint3f at8(static_cast<float>(std::sin(8 * deg)), 0, static_cast<float>(std::cos(8 * deg)));
    const CPoint3f at9(static_cast<float>(std::sin(9 * deg)), 0, static_cast<float>(std::cos(9 * deg)));
    struct Case {
        CPoint3f axis, ref;
        double radius;
        int n;
        EZPKExceptionReason reason;
        const char* param;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, -1.0, 4, ZPK_PARAMETER_OUT_OF_RANGE, "radius"},
        {{0, 0, 1}, {1, 0, 0}, 1.0, 0, ZPK_PARAMETER_OUT_OF_RANGE, "num_pts"},
        {{0, 0, 0}, {1, 0, 0}, 1.0, 4, ZPK_PARAMETER_OUT_OF_RANGE, "axis.Mag()"},
        {{0, 0, 1}, {0, 0, 0}, 1.0, 4, ZPK_PARAMETER_OUT_OF_RANGE, "refDir.Mag()"},
        {{0, 0, 1}, at8, 1.0, 4, ZPK_GEOMETRY_UNHANDLED_15, ""},
        {{0, 0, 1}, {0, 0, -2}, 1.0, 4, ZPK_GEOMETRY_UNHANDLED_15, ""},
    };
    for (const Case& c : cases) {
        CPointSet ps = Loose();
        ps.Modify.AddPoint(CPoint3f(7, 7, 7), false);
        const auto t = vuz_test::Catch([&] {
            CPointSet_Create(ps).PitchCircleDiameter(CPoint3f(0, 0, 0), c.axis, c.ref, c.radius, c.n, 2 * kPi);
        });
        EXPECT_EQ(t.reason, c.reason) << c.param;
        // The parallel case is recognised by its message, the others by the name of the refused
        // parameter. A reference pointing opposite to the axis counts as parallel too.
        if (c.reason == ZPK_GEOMETRY_UNHANDLED_15)
            EXPECT_TRUE(t.Says("PCD axis and reference are parallel"));
        else
            EXPECT_EQ(t.Param(), c.param);
        // The old point is still there, so the arguments are checked before the previous content
        // is cleared.
        EXPECT_EQ(ps.GetNumPts(), 1);
    }
    CPointSet ps = Loose();
    CPointSet_Create(ps).PitchCircleDiameter(CPoint3f(0, 0, 0), CPoint3f(0, 0, 1), at9, 1.0, 4, 2 * kPi);
    EXPECT_EQ(ps.GetNumPts(), 4);
}
