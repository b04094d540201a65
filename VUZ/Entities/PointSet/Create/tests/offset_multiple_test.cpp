/*
 * Runs COffsetMultiple, which offsets an outer profile inwards in steps of 0.025 until the contour
 * has passed into an inner profile, and appends one section per distance to a shared result point
 * set. That result outlives a call and is reached through GetResultPointSet, so tests that count
 * or inspect sections call DropResult first and again at the end. Circles serve as profiles
 * because the radius of a pass is then simply the outer radius minus the distance.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_OffsetMultiple.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace VUZ;

namespace {

using WorkingSet = CParallelLinkListHeader<CPointSet>*;

// Adds n + 1 points as a new section. The index i % n makes the last point exactly equal to the
// first, so the ring is closed without rounding error.
void Circle(CPointSet& ps, int n, float r, float cx = 0.0f)
{
    for (int i = 0; i <= n; ++i) {
        const double a = 2.0 * std::numbers::pi * (i % n) / n;
        ps.Modify.AddPoint(
            CPoint3f(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(r * std::sin(a)), 0.0f), i == 0);
    }
}

// The guard is held while the point set is deleted. Afterwards GetResultPointSet no longer returns
// the old set, which lets a test start from nothing.
void DropResult()
{
    if (CPointSet* ps = COffsetMultiple::GetResultPointSet()) {
        detail::EntityAccessGuard lock;
        delete ps;
    }
}

// Trapezoid sum, positive for a clockwise loop: (0,0), (0,1), (1,1), (1,0), (0,0) gives 0 + 1 + 0
// + 0 = 1. The edge from last point to first is not added, so the section should repeat its first
// point.
double SignedArea(const CPointSet_Section& s)
{
    double sum = 0.0;
    for (int i = 0; i + 1 < s.GetNumPts(); ++i)
        sum += (s.get_Pts(i + 1).x - s.get_Pts(i).x) * (s.get_Pts(i).y + s.get_Pts(i + 1).y) / 2.0;
    return sum;
}

} // namespace

TEST(OffsetMultiple, OnePassLoopPerDistanceUntilTheInnerProfile)
{
    vuz_test::OutputCapture out;
    DropResult();
    CPointSet outer(static_cast<WorkingSet>(nullptr)), inner(static_cast<WorkingSet>(nullptr));
    Circle(outer, 2000, 5.0f);
    // The radius lies halfway between two passes: distance 2.975 leaves 2.025, still outside the
    // inner circle, and 3.0 leaves 2.0, inside it. Rounding therefore cannot change the number of
    // passes.
    Circle(inner, 1000, 2.0125f);
    COffsetMultiple::OffsetMultiple(&outer, &inner);
    // The streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(out.warnings.empty()) << out.warnings.front();
    CPointSet* result = COffsetMultiple::GetResultPointSet();
    ASSERT_NE(result, nullptr);
    // 0.2 + 0.025 k up to 2.975; at 3.0 the contour lies inside the inner circle.
    ASSERT_EQ(result->GetNumSec(), 112);
    // From 0.2 to 2.975 there are 111 steps of 0.025, hence 112 sections, with section k at
    // distance 0.2 + 0.025 k.
    for (int k = 0; k < result->GetNumSec(); ++k) {
        const CPointSet_Section& s = result->GetSection(k);
        ASSERT_GT(s.GetNumPts(), 20);
        EXPECT_GT(SignedArea(s), 0.0) << k; // clockwise
        const double d = 0.2 + 0.025 * k;
        for (int i = 0; i < s.GetNumPts(); i += 7)
            EXPECT_NEAR(5.0 - std::hypot(s.get_Pts(i).x, s.get_Pts(i).y), d, 0.05) << k;
    }

    // A second call adds its 112 sections to the same point set instead of replacing the first
    // ones.
    COffsetMultiple::OffsetMultiple(&outer, &inner);
    EXPECT_EQ(COffsetMultiple::GetResultPointSet(), result);
    EXPECT_EQ(result->GetNumSec(), 224);

    DropResult(); // deleted by the user between calls
    COffsetMultiple::OffsetMultiple(&outer, &inner);
    CPointSet* fresh = COffsetMultiple::GetResultPointSet();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetNumSec(), 112);
    DropResult();
}

TEST(OffsetMultiple, RefusedInputs)
{
    vuz_test::OutputCapture out;
    CPointSet ring(static_cast<WorkingSet>(nullptr)), empty(static_cast<WorkingSet>(nullptr));
    Circle(ring, 100, 1.0f);
    const auto n1 = vuz_test::Catch([&] { COffsetMultiple::OffsetMultiple(nullptr, &ring); });
    EXPECT_EQ(n1.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(n1.Param(), "first");
    const auto n2 = vuz_test::Catch([&] { COffsetMultiple::OffsetMultiple(&ring, nullptr); });
    EXPECT_EQ(n2.Param(), "second");
    const auto e = vuz_test::Catch([&] { COffsetMultiple::OffsetMultiple(&empty, &ring); });
    EXPECT_EQ(e.reason, ZPK_INVALID_PARAMETER);
    EXPECT_TRUE(e.Says("No points in pointset"));
}

TEST(OffsetMultiple, CoordinateRange)
{
    vuz_test::OutputCapture out;
    DropResult();
    struct Case {
        float firstX, secondX, secondR;
        const char* refused; // parameter, or null when it runs
    };
    // The largest x decides. A first circle reaching 208.5 + 5 = 213.5 runs and one reaching 214.5
    // is refused; a second circle reaching 214.5 runs and one reaching 214.9 is refused.
    const Case cases[] = {
        {208.5f, 208.5f, 2.0125f, nullptr}, {209.5f, 209.5f, 2.0125f, "first"}, {0.0f, 214.0f, 0.5f, nullptr},
        {0.0f, 214.4f, 0.5f, "second"},     {300.0f, 0.0f, 0.5f, "first"},      {0.0f, 300.0f, 0.5f, "second"},
    };
    for (const Case& c : cases) {
        CPointSet a(static_cast<WorkingSet>(nullptr)), b(static_cast<WorkingSet>(nullptr));
        Circle(a, 400, 5.0f, c.firstX);
        Circle(b, 100, c.secondR, c.secondX);
        const auto t = vuz_test::Catch([&] { COffsetMultiple::OffsetMultiple(&a, &b); });
        if (!c.refused) {
            EXPECT_FALSE(t.thrown) << c.firstX << " " << t.text;
        } else {
            EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << c.firstX;
            EXPECT_EQ(t.Param(), c.refused);
        }
    }
    DropResult();
}

TEST(OffsetMultiple, ContourCutByTheInnerProfileIsClosedAlongIt)
{
    vuz_test::OutputCapture out;
    DropResult();
    CPointSet outer(static_cast<WorkingSet>(nullptr)), inner(static_cast<WorkingSet>(nullptr));
    Circle(outer, 600, 5.0f);
    // This circle spans x from 3 to 5, so a contour of radius 4.8 down to 4.575 has to break off
    // at it and go round.
    Circle(inner, 300, 1.0f, 4.0f); // crosses the contours of the first passes
    COffsetMultiple::OffsetMultiple(&outer, &inner);
    CPointSet* result = COffsetMultiple::GetResultPointSet();
    ASSERT_NE(result, nullptr);
    ASSERT_GT(result->GetNumSec(), 10);
    for (int k = 0; k < 10; ++k) { // distances 0.2 .. 0.425: every contour meets the inner circle
        const CPointSet_Section& s = result->GetSection(k);
        EXPECT_GT(SignedArea(s), 0.0) << k;
        const CPoint3f a = s.get_Pts(0), b = s.get_Pts(s.GetNumPts() - 1);
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
        const double d = 0.2 + 0.025 * k;
        int onInner = 0;
        for (int i = 0; i < s.GetNumPts(); ++i) {
            const CPoint3f p = s.get_Pts(i);
            const bool contour = std::fabs(5.0 - std::hypot(p.x, p.y) - d) < 0.05;
            const bool arc = std::fabs(std::hypot(p.x - 4.0, p.y) - 1.0) < 0.01;
            EXPECT_TRUE(contour || arc) << k << ": " << p.x << " " << p.y;
            // Points near a crossing satisfy both tests; leaving them out counts only those that
            // lie on the inner circle alone.
            onInner += arc && !contour;
        }
        EXPECT_GT(onInner, 10) << k; // the loop follows the inner circle's outside arc
    }
    DropResult();
}
