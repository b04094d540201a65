/*
 * Tests the grid offsets and the profile cross-sections on small shapes whose results can be
 * worked out by hand. Two helpers build the inputs: Make turns lists of points into sections, and
 * Box gives the surface of a unit cube. The refusal cases start with an output that already holds
 * a point, so they also show that a refused call changes nothing. Captured output lets the tests
 * check progress texts and warnings.
 */
#include "VUZ/Entities/PointSet/Create/PointSet_Create_ZovTypeOffset.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace VUZ;
using P = CPoint3f;

namespace {

// The flag is true for the first point of each inner list, which opens a new section there.
std::unique_ptr<CPointSet> Make(const std::vector<std::vector<P>>& secs)
{
    auto ps = std::make_unique<CPointSet>(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (const auto& s : secs)
        for (std::size_t i = 0; i < s.size(); ++i)
            ps->Modify.AddPoint(s[i], i == 0);
    return ps;
}

// A cube surface of points over [0, 1]^3, spaced 0.1.
std::unique_ptr<CPointSet> Box()
{
    std::vector<P> pts;
    // 11 * 11 * 11 grid points less the 9 * 9 * 9 inner ones leave 602.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j)
            for (int k = 0; k <= 10; ++k)
                if (i == 0 || i == 10 || j == 0 || j == 10 || k == 0 || k == 10)
                    pts.push_back(P(0.1f * i, 0.1f * j, 0.1f * k));
    return Make({pts});
}

} // namespace

TEST(GridOffset, SinglePointFromBelow)
{
    vuz_test::OutputCapture out;
    auto src = Make({{P(0, 0, 0)}});
    // The old point must be gone afterwards, since a successful call replaces the output.
    auto dst = Make({{P(7, 7, 7)}});
    CZovTypeOffset::ZovTypeOffsetZ(*src, 1.0f, 0.5f, P(0, 0, 1), dst.get());
    // The extent is a single point, so each side is four radii long: 4 / 0.5 + 1 = 9 rows and 9
    // points per row.
    ASSERT_EQ(dst->GetNumSec(), 9);
    for (int i = 0; i < 9; ++i) {
        const CPointSet_Section& s = dst->GetSection(i);
        ASSERT_EQ(s.GetNumPts(), 9);
        for (int j = 0; j < 9; ++j) {
            const P& p = s.get_Pts(j);
            // Points of a row run along X, rows along Y.
            EXPECT_EQ(p.x, -2.0f + 0.5f * j);
            // Exact comparison works because -2 and the steps of 0.5 have exact float values.
            EXPECT_EQ(p.y, -2.0f + 0.5f * i);
            const double lateral = std::hypot(p.x, p.y);
            // Straight below the point the ball stops one radius short, at z = -1. More than one
            // radius to the side it misses and the line keeps its far end, z = 0 + 1. Distances in
            // between, and the grazing case at exactly 1, are left unchecked.
            if (lateral == 0.0) {
                EXPECT_NEAR(p.z, -1.0f, 1e-6);
            } else if (lateral > 1.0) {
                EXPECT_EQ(p.z, 1.0f);
            }
        }
    }
    ASSERT_EQ(out.shown.size() >= 9, true);
    // Passes count from 0, so the last of the nine rows reports 8.
    bool last = false;
    for (const auto& s : out.shown)
        last |= s == "Pass 8 of 9";
    EXPECT_TRUE(last);
}

// Both runs use the same grid, so the same indices mean the same line approached from opposite
// sides.
TEST(GridOffset, OppositeSidesOfABox)
{
    vuz_test::OutputCapture out;
    auto box = Box();
    CPointSet neg(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    CPointSet pos(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    neg.Create.GridOffsetNegX(*box, 0.2f, 0.25f);
    pos.Create.GridOffsetPosX(*box, 0.2f, 0.25f);
    ASSERT_EQ(neg.GetNumSec(), pos.GetNumSec());
    ASSERT_GT(neg.GetNumSec(), 0);
    // Rows run along Z, points along Y; a line through the middle of the face ends r off the face.
    int checked = 0;
    for (int i = 0; i < neg.GetNumSec(); ++i)
        for (int j = 0; j < neg.GetSection(i).GetNumPts(); ++j) {
            const P& a = neg.GetSection(i).get_Pts(j);
            const P& b = pos.GetSection(i).get_Pts(j);
            EXPECT_EQ(a.y, b.y);
            EXPECT_EQ(a.z, b.z);
            // Grid positions are -0.4 + 0.25 * i, of which only 0.35 and 0.6 fall in this window;
            // that leaves 4 lines away from the edges.
            if (a.y > 0.2f && a.y < 0.8f && a.z > 0.2f && a.z < 0.8f) {
                // The tolerance covers lines that pass between the points. At the middle of a 0.1
                // cell the nearest point is 0.071 to the side, so the ball stops sqrt(0.04 -
                // 0.005) = 0.187 off the face instead of 0.2.
                EXPECT_NEAR(a.x, -0.2f, 0.02f) << a.y << " " << a.z;
                EXPECT_NEAR(b.x, 1.2f, 0.02f) << a.y << " " << a.z;
                ++checked;
            }
        }
    EXPECT_GT(checked, 0);

    CPointSet y(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // The four calls share one output, and each replaces the last, so the check below sees only
    // the final one.
    y.Create.GridOffsetPosY(*box, 0.2f, 0.25f);
    y.Create.GridOffsetNegY(*box, 0.2f, 0.25f);
    y.Create.GridOffsetPosZ(*box, 0.2f, 0.25f);
    y.Create.GridOffsetNegZ(*box, 0.2f, 0.25f);
    // Rows along Y, points along X; the middle lands 0.2 under the bottom face.
    const CPointSet_Section& mid = y.GetSection(y.GetNumSec() / 2);
    // Each side has trunc(1.8 / 0.25 + 1) = 8 positions, so index 4 stands at 0.6, right under a
    // point of the box.
    EXPECT_NEAR(mid.get_Pts(mid.GetNumPts() / 2).z, -0.2f, 0.02f);
}

// Covers each kind of refusal, and after them the output must still hold its one point. The step
// of 1e-6 is the smallest allowed, so it passes the range check and is refused for the number of
// positions: about 5e6 each way over the unit box.
TEST(GridOffset, RefusalsLeaveTheOutput)
{
    vuz_test::OutputCapture out;
    auto src = Box();
    auto dst = Make({{P(7, 7, 7)}});
    CTriangulation notPoints(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
    struct Case {
        const char* what;
        float off, step;
        int reason;
        const char* param;
    } cases[] = {
        {"zero offset", 0.0f, 0.5f, ZPK_PARAMETER_OUT_OF_RANGE, "offset_dist"},
        {"zero step", 1.0f, 0.0f, ZPK_PARAMETER_OUT_OF_RANGE, "step_over"},
        {"huge offset", 2e9f, 0.5f, ZPK_PARAMETER_OUT_OF_RANGE, "offset_dist"},
        {"too many positions", 1.0f, 1e-6f, ZPK_PARAMETER_OUT_OF_RANGE, "step_over"},
    };
    for (const Case& c : cases) {
        const auto t = vuz_test::Catch(
            [&] { CZovTypeOffset::ZovTypeOffsetX(*src, c.off, c.step, P(1, 0, 0), dst.get()); });
        EXPECT_EQ(t.reason, c.reason) << c.what;
        EXPECT_EQ(t.Param(), c.param) << c.what;
        ASSERT_EQ(dst->GetNumPts(), 1) << c.what;
        EXPECT_EQ(dst->get_Pts(0), P(7, 7, 7));
    }
    // 1e-6 over a 100-unit box.
    auto big = Make({{P(0, 0, 0), P(100, 100, 100)}});
    const auto many = vuz_test::Catch(
        [&] { CZovTypeOffset::ZovTypeOffsetY(*big, 1.0f, 1e-6f, P(0, 1, 0), dst.get()); });
    EXPECT_EQ(many.Param(), "step_over");
    const auto null = vuz_test::Catch([&] { CZovTypeOffset::ZovTypeOffsetY(*src, 1, 1, P(0, 1, 0), nullptr); });
    EXPECT_EQ(null.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(null.Param(), "pPtsOffsettedAlongY");
    // The object behind the pointer is a triangulation, so the comparison of exact types fails.
    const auto wrong = vuz_test::Catch(
        [&] { CZovTypeOffset::ZovTypeOffsetZ(*src, 1, 1, P(0, 0, 1), reinterpret_cast<CPointSet*>(&notPoints)); });
    EXPECT_EQ(wrong.reason, ZPK_INVALID_POINTER);
    EXPECT_EQ(wrong.Param(), "pPtsOffsettedAlongZ");
    EXPECT_EQ(dst->get_Pts(0), P(7, 7, 7));
}

TEST(ProfileIntersections, ClosedSquareCutAcrossX)
{
    vuz_test::OutputCapture out;
    auto square = Make({{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)}});
    CPointSet scan(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // The planes have normal X and start at x = 0. That first plane runs along an edge and gives
    // only the warning; the nine at 0.1 to 0.9 give the sections. Ten float additions of 0.1 end
    // just above 1, so no plane follows.
    scan.Create.ProfileIntersections(*square, P(0, 0, 1), P(1, 0, 0), 0.1f);
    ASSERT_EQ(scan.GetNumSec(), 9);
    for (int i = 0; i < 9; ++i) {
        const CPointSet_Section& s = scan.GetSection(i);
        ASSERT_EQ(s.GetNumPts(), 2);
        // Needs a tolerance because the plane's position is a running sum of float steps; the y
        // values lie on the edges and are exact.
        EXPECT_NEAR(s.get_Pts(0).x, 0.1f * (i + 1), 1e-5);
        EXPECT_EQ(s.get_Pts(0).y, 0.0f);
        EXPECT_EQ(s.get_Pts(1).y, 1.0f);
        EXPECT_EQ(s.get_Pts(1).x, s.get_Pts(0).x);
    }
    ASSERT_GE(out.warnings.size(), 1u);
    EXPECT_EQ(out.warnings[0], "Odd number or zero intersections found in scan calculation");

    // An open profile crossed once by each plane.
    out.Clear();
    auto open = Make({{P(0, 0, 0), P(1, 1, 0)}});
    // Planes at 0, 0.25, 0.5 and 0.75 each find one crossing or none, hence four warnings. The
    // nine sections of the earlier call are gone, as the set is emptied even when nothing is
    // found.
    scan.Create.ProfileIntersections(*open, P(0, 0, 1), P(1, 0, 0), 0.25f);
    EXPECT_EQ(scan.GetNumSec(), 0);
    EXPECT_EQ(out.warnings.size(), 4u);
}

TEST(ProfileIntersections, StepsThatCannotAdvance)
{
    vuz_test::OutputCapture out;
    auto square = Make({{P(0, 0, 0), P(1, 0, 0), P(1, 1, 0), P(0, 1, 0), P(0, 0, 0)}});
    CPointSet scan(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    scan.Modify.AddPoint(P(5, 5, 5), true);
    // All three lie below the smallest step of 1e-6 and are refused before the set is emptied, so
    // the point added above survives.
    for (float step : {0.0f, 1e-7f, -1.0f}) {
        const auto t = vuz_test::Catch(
            [&] { scan.Create.ProfileIntersections(*square, P(0, 0, 1), P(1, 0, 0), step); });
        EXPECT_EQ(t.reason, ZPK_PARAMETER_OUT_OF_RANGE) << step;
        EXPECT_EQ(t.Param(), "step");
        ASSERT_EQ(scan.GetNumPts(), 1);
    }
    // At X = 100 a step of 1e-6 leaves the plane where it is: one plane, then the new warning.
    auto far = Make({{P(100, 0, 0), P(101, 0, 0), P(101, 1, 0), P(100, 1, 0), P(100, 0, 0)}});
    scan.Create.ProfileIntersections(*far, P(0, 0, 1), P(1, 0, 0), 1e-6f);
    // This step is accepted, so the old point has been cleared, and the single plane along the
    // edge at x = 100 adds nothing.
    EXPECT_EQ(scan.GetNumSec(), 0);
    // One warning for that plane's crossings, one for the step; the refused calls before gave
    // none.
    ASSERT_EQ(out.warnings.size(), 2u);
    EXPECT_EQ(out.warnings[1], "Scan step too small to advance the cutting plane");
}
