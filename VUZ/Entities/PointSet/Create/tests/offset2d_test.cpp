/*
 * Checks COffset2D on small profiles, largely single points and circles, whose offset is known in
 * closed form, so a contour can be judged by its distance from the profile. A test sets points,
 * cell size, threshold and seed, runs CreateOffset or CalcSegmentsAtValue, and reads the contour
 * back from the same object. That object keeps its grid and last contour between runs, so the
 * order of setters and runs decides what several tests see. The later tests use the Offset2D
 * forms, which take point sets and report a refusal by throwing.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_Offset2D.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

using namespace VUZ;

// Copy construction is ruled out, although assignment exists and carries the settings over.
static_assert(!std::is_copy_constructible_v<COffset2D>);

namespace {

using WorkingSet = CParallelLinkListHeader<CPointSet>*;

// Compares whole texts, so a warning that merely contains the text does not count.
bool Warned(const vuz_test::OutputCapture& out, const std::string& text)
{
    return std::find(out.warnings.begin(), out.warnings.end(), text) != out.warnings.end();
}

// Returns a copy, so that one run's contour can still be compared after the object has run again.
std::vector<CPoint2f> Result(const COffset2D& o)
{
    return std::vector<CPoint2f>(o.GetResultPts(), o.GetResultPts() + o.GetNumResultPts());
}

// Closeness of v to a grid line at base + 0.1 k.
bool OnLine(float v, double base)
{
    // Measured in grid steps to the nearest whole step on either side; 1e-3 of a step is 0.0001 in
    // length, which leaves room for float rounding.
    const double k = (v - base) / 0.1;
    return std::fabs(k - std::round(k)) < 1e-3;
}

// The first point is not repeated: i stops at n - 1, one step short of the full turn.
std::vector<CPoint2f> Circle(int n, float r)
{
    std::vector<CPoint2f> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        pts.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
    }
    return pts;
}

} // namespace

TEST(Offset2D, DefaultsFindTheLoopBelowTheSeed)
{
    vuz_test::OutputCapture out;
    COffset2D o;
    EXPECT_EQ(o.GetSeedDir(), COffset2D::SEED_NEG_V);
    EXPECT_EQ(o.GetSeedPoint().u, 0.0f);
    EXPECT_EQ(o.GetSeedPoint().v, 0.0f);
    // Both points have a loop around them, but the search from (0, 0) towards -v meets only the
    // one about (0, -3), whose top is at v = -2.5. The loop about (3, 0) begins at u = 2.5.
    const CPoint2f pts[2] = {CPoint2f(0, -3), CPoint2f(3, 0)};
    o.AddPoints(2, pts);
    ASSERT_EQ(o.CreateOffset(), 0);
    const auto r = Result(o);
    ASSERT_GT(r.size(), 20u);
    EXPECT_EQ(r.front().u, r.back().u);
    EXPECT_EQ(r.front().v, r.back().v);
    // The grid starts 1.5 thresholds outside the points: 0 - 0.75 in u and -3 - 0.75 in v.
    EXPECT_FLOAT_EQ(o.GetMinU(), -0.75f);
    EXPECT_FLOAT_EQ(o.GetMinV(), -3.75f);
    for (const CPoint2f& p : r) {
        EXPECT_NEAR(std::hypot(p.u, p.v + 3.0), 0.5, 0.005);
        // A contour point lies on a cell edge, so at least one coordinate sits on a grid line
        // while the other is interpolated.
        EXPECT_TRUE(OnLine(p.u, -0.75) || OnLine(p.v, -3.75)) << p.u << " " << p.v;
    }
    EXPECT_TRUE(out.warnings.empty());
}

TEST(Offset2D, SeedHandling)
{
    vuz_test::OutputCapture out;
    const CPoint2f origin(0, 0);
    COffset2D o;
    o.AddPoints(1, &origin);
    o.SetSeedPoint(CPoint2f(0, 100)); // clamped to the top row, then down through the circle
    ASSERT_EQ(o.CreateOffset(), 0);
    const auto before = Result(o);
    for (const CPoint2f& p : before)
        EXPECT_NEAR(std::hypot(p.u, p.v), 0.5, 0.005);

    // The cast forces in a value for which the search finds no start cell. The run returns 1 and
    // must leave the earlier contour in place.
    o.SetSeedDir(static_cast<COffset2D::e_find_seed_dir>(7));
    EXPECT_EQ(o.CreateOffset(), 1);
    EXPECT_TRUE(Warned(out, "No start cell found in 2D offset routine"));
    const auto after = Result(o);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].u, before[i].u);
}

TEST(Offset2D, NodeAtTheThresholdIsInside)
{
    vuz_test::OutputCapture out;
    const CPoint2f origin(0, 0);
    // Cell 0.25: the node (0, -0.5) is exactly 0.5 from the origin and the only start candidate
    // on the bottom row towards +u.
    for (float t : {0.5f, 0.4999f}) {
        COffset2D o;
        o.AddPoints(1, &origin);
        o.SetCellSize(0.25f);
        // Making the nodes before SetThreshold lets both thresholds run on the same grid, so the
        // node at (0, -0.5) does not shift with t.
        o.CalcAllNodes(); // the grid of threshold 0.5: nodes on multiples of 0.25
        o.SetThreshold(t);
        o.SetSeedPoint(CPoint2f(0.01f, -0.7f));
        o.SetSeedDir(COffset2D::SEED_POS_U);
        // Inside means distance <= threshold: the node at 0.5 passes for t = 0.5 and fails for
        // 0.4999. Its neighbour (0.25, -0.5) is about 0.56 away and fails for both.
        EXPECT_EQ(o.CreateOffset(), t == 0.5f ? 0 : 1) << t;
    }
}

TEST(Offset2D, SegmentsAtAnyValue)
{
    vuz_test::OutputCapture out;
    const auto circle = Circle(400, 1.0f);
    COffset2D o;
    o.AddPoints(static_cast<int>(circle.size()), circle.data());
    o.SetThreshold(0.6f);
    o.SetCellSize(0.05f);
    // The nodes are calculated once; both levels below are then cut from the same field.
    ASSERT_EQ(o.CalcAllNodes(), 0);
    for (float v : {0.2f, 0.45f}) {
        ASSERT_EQ(o.CalcSegmentsAtValue(v), 0);
        const auto r = Result(o);
        ASSERT_GT(r.size(), 40u);
        // The result holds separate segments as point pairs, not a joined loop, so its size is
        // even.
        EXPECT_EQ(r.size() % 2, 0u);
        for (const CPoint2f& p : r) {
            // Brute-force distance to the nearest profile point, which must equal the level that
            // was asked for.
            double best = 1e9;
            for (const CPoint2f& c : circle)
                best = std::min(best, static_cast<double>(std::hypot(p.u - c.u, p.v - c.v)));
            EXPECT_NEAR(best, v, 0.005);
        }
        CPointSet_Section sec;
        o.GetPointPairs(&sec);
        EXPECT_EQ(sec.GetNumPts(), static_cast<int>(r.size()));
    }
}

TEST(Offset2D, NewProfileKeepsTheOldGridUntilTheCellSizeIsSet)
{
    vuz_test::OutputCapture out;
    const CPoint2f origin(0, 0), moved(0.3f, 0);
    COffset2D o;
    o.AddPoints(1, &origin);
    ASSERT_EQ(o.CreateOffset(), 0);
    const auto first = Result(o);
    // This replaces the profile, but the nodes already calculated stay in use, so the next run
    // repeats the contour about (0, 0).
    o.AddPoints(1, &moved);
    ASSERT_EQ(o.CreateOffset(), 0);
    const auto same = Result(o);
    ASSERT_EQ(same.size(), first.size());
    for (std::size_t i = 0; i < same.size(); ++i)
        EXPECT_EQ(same[i].u, first[i].u);
    // 0.1 is already the default cell size; the call itself makes the next run rebuild the grid
    // from the moved point.
    o.SetCellSize(0.1f);
    ASSERT_EQ(o.CreateOffset(), 0);
    for (const CPoint2f& p : Result(o))
        EXPECT_NEAR(std::hypot(p.u - 0.3, p.v), 0.5, 0.005);
}

TEST(Offset2D, ContourAtTheGridEdgeEndsOpen)
{
    vuz_test::OutputCapture out;
    const CPoint2f pts[2] = {CPoint2f(0, 0), CPoint2f(1, 0)};
    COffset2D o;
    o.AddPoints(2, pts);
    // With the 1.5 threshold margin u runs from -0.75 to 1.75, a width of 2.5 that steps of 0.7 do
    // not divide evenly. The contour meets the grid edge and stops there: a warning, but still a
    // return of 0.
    o.SetCellSize(0.7f);
    ASSERT_EQ(o.CreateOffset(), 0);
    EXPECT_TRUE(Warned(out, "2D offset contour is not closed"));
    const auto r = Result(o);
    ASSERT_GE(r.size(), 2u);
    EXPECT_FALSE(r.front().u == r.back().u && r.front().v == r.back().v);
}

TEST(Offset2D, AssignmentTakesSettingsOnly)
{
    vuz_test::OutputCapture out;
    const CPoint2f origin(0, 0), far(10, 10);
    COffset2D a, b;
    a.AddPoints(1, &origin);
    a.SetThreshold(0.3f);
    a.SetSeedDir(COffset2D::SEED_POS_U);
    ASSERT_EQ(a.CreateOffset(), 0);
    b.AddPoints(1, &far);
    b.SetSeedPoint(CPoint2f(9, 10));
    b = a;
    EXPECT_EQ(b.GetThreshold(), 0.3f);
    EXPECT_EQ(b.GetSeedDir(), COffset2D::SEED_POS_U);
    EXPECT_EQ(b.GetNumResultPts(), 0);
    // The search starts left of the circle about (10, 10), whose near side is at u = 9.7, and runs
    // towards +u, the direction taken from a.
    b.SetSeedPoint(CPoint2f(9, 10));
    ASSERT_EQ(b.CreateOffset(), 0); // its own profile at (10, 10)
    for (const CPoint2f& p : Result(b))
        EXPECT_NEAR(std::hypot(p.u - 10, p.v - 10), 0.3, 0.005);
    EXPECT_GT(a.GetNumResultPts(), 0);
}

TEST(Offset2D, PointSetChecksAndThresholdBounds)
{
    vuz_test::OutputCapture out;
    CPointSet one(static_cast<WorkingSet>(nullptr));
    one.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    CPointSet empty(static_cast<WorkingSet>(nullptr));
    CPointSet result(static_cast<WorkingSet>(nullptr));
    COffset2D o;

    // The empty set and the threshold of -1 are both invalid; the report names the points, so they
    // are checked first.
    const auto e = vuz_test::Catch([&] { o.Offset2D(empty, -1.0f, &result); });
    EXPECT_EQ(e.reason, ZPK_INVALID_PARAMETER);
    EXPECT_EQ(e.Param(), "ptsToOffset");
    EXPECT_TRUE(e.Says("No points in pointset"));

    // Both limits are themselves accepted; the next loop takes the nearest float beyond each one.
    for (float t : {0.000001f, 1000000000.0f}) {
        const auto ok = vuz_test::Catch([&] { o.Offset2D(one, t, &result); });
        EXPECT_FALSE(ok.thrown) << t << ok.text;
    }
    for (float t : {std::nextafter(0.000001f, 0.0f), std::nextafter(1000000000.0f, 2e9f)}) {
        const auto bad = vuz_test::Catch([&] { o.Offset2D(one, t, &result); });
        EXPECT_EQ(bad.reason, ZPK_PARAMETER_OUT_OF_RANGE) << t;
        EXPECT_EQ(bad.Param(), "threshold");
    }
    const auto n = vuz_test::Catch([&] { o.Offset2D(one, 0.5f, nullptr); });
    EXPECT_EQ(n.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(n.Param(), "pProfileOffsettedPts");
}

// The field's cell is a fifth of the threshold: points spread over two thousand thresholds would
// ask for a hundred million nodes. The offset says so before it takes the memory.
TEST(Offset2D, AFieldTooLargeIsRefusedBeforeItIsMade)
{
    vuz_test::OutputCapture out;
    CPointSet spread(static_cast<WorkingSet>(nullptr));
    spread.Modify.AddPoint(CPoint3f(0, 0, 0), true);
    spread.Modify.AddPoint(CPoint3f(200, 200, 0), false);
    CPointSet result(static_cast<WorkingSet>(nullptr));
    COffset2D o;
    const auto big = vuz_test::Catch([&] { o.Offset2D(spread, 0.1f, &result); });
    EXPECT_EQ(big.reason, ZPK_ALLOCATION_FAILURE);
    EXPECT_TRUE(big.Says("Unable to allocate enough memory")) << big.text;
    // A hundred times coarser it fits.
    const auto fits = vuz_test::Catch([&] { o.Offset2D(spread, 10.0f, &result); });
    // At threshold 10 the cell is 2, so 200 units plus margins need little more than a hundred
    // nodes a side.
    EXPECT_FALSE(fits.thrown) << fits.text;
}

TEST(Offset2D, DirectionFormMatchesTheDirectForm)
{
    vuz_test::OutputCapture out;
    CPointSet profile(static_cast<WorkingSet>(nullptr));
    for (const CPoint2f& p : Circle(200, 1.0f))
        profile.Modify.AddPoint(CPoint3f(p.u, p.v, 0), profile.GetNumPts() == 0);
    CPointSet direct(static_cast<WorkingSet>(nullptr)), turned(static_cast<WorkingSet>(nullptr));
    COffset2D o;
    o.Offset2D(profile, 0.25f, CPoint3f(0, 0, 1), &direct);
    // Only the direction counts, not its length: (0, 0, 2) must give the same points as the unit
    // vector.
    o.Offset2D(profile, 0.25f, CPoint3f(0, 0, 2), &turned);
    ASSERT_GT(direct.GetNumPts(), 20);
    ASSERT_EQ(turned.GetNumPts(), direct.GetNumPts());
    for (int i = 0; i < direct.GetNumPts(); ++i) {
        EXPECT_NEAR(turned.get_Pts(i).x, direct.get_Pts(i).x, 1e-5);
        EXPECT_NEAR(turned.get_Pts(i).y, direct.get_Pts(i).y, 1e-5);
        EXPECT_NEAR(turned.get_Pts(i).z, direct.get_Pts(i).z, 1e-5);
        EXPECT_NEAR(std::hypot(direct.get_Pts(i).x, direct.get_Pts(i).y), 1.25, 0.01);
    }
}
