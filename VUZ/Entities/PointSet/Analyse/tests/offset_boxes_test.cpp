/*
 * Checks how CSurface sorts a point set into a grid of CBoxes: the box counts, the box a point
 * lands in, neighbour lists, growth of a box's point array, removal of repeats and the errors
 * thrown. Most tests get a finished surface from Build, which keeps the points in the shared
 * g_points. The tests that refuse memory call MainSubDivide themselves, with the failure countdown
 * armed around that one call, so that only its allocations are counted.
 */
#include "VUZ/Containers/SubDivision.h"
#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_OffsetBoxes.h"
#include "VUZ/Misc/VUZ_Allocation.h"
#include "analyse_test_support.h"
#include "testing/expect_throw.h"
#include "testing/output_capture.h"

#include <gtest/gtest.h>

using namespace VUZ;
using P = CPoint3f;

namespace {

// A subdivision of the points without expansion.
std::unique_ptr<CPointSet> g_points;
// The surface is given the set by address, so g_points has to keep the set alive while the surface
// works on it. Each call replaces that set, so finish with one surface before building the next.
// The order matters: MainSubDivide works from the bounding box and resolution set before it, and
// the centres of mass and neighbour links need the boxes it makes.
std::unique_ptr<CSurface> Build(const analyse_test::Sections& s, float resolution, float expand = 0.0f)
{
    g_points = analyse_test::Make(s);
    auto surf = std::make_unique<CSurface>(g_points.get());
    surf->FindBoundingBox();
    surf->ExpandBoundingBox(expand);
    surf->SetRangeResolution(resolution);
    surf->MainSubDivide();
    surf->CalculateCentreOfMass();
    surf->ConnectMainSubDivision();
    return surf;
}

} // namespace

TEST(OffsetBoxes, SinglePointExpandedByTwo)
{
    vuz_test::OutputCapture out;
    // The expansion turns a box of no size into one from -2 to 2. The box side is three times the
    // resolution, 0.15, and 4 / 0.15 = 26.7 rounds up to 27 boxes, each shrunk to 4 / 27. The
    // padded count adds one layer at either end.
    auto s = Build({{P(0, 0, 0)}}, 0.05f, 2.0f);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(s->GetNumBoxes(a), 27);
        EXPECT_EQ(s->GetNumPadded(a), 29);
        EXPECT_FLOAT_EQ(s->GetInc(a), 4.0f / 27.0f);
    }
    // Box 13 is the middle one of 0 to 26, and its centre, -2 + 13.5 * 4 / 27, is 0, where the
    // point lies.
    const CBoxes* b = s->GetBox(13, 13, 13);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_iNumPts, 1);
    EXPECT_EQ(b->m_pOwner, s.get());
    EXPECT_EQ(b->m_iNumNeighbours, 0);
    EXPECT_EQ(b->m_pNeighbours, nullptr);
    EXPECT_FALSE(b->m_bVisited);
    EXPECT_NEAR(b->m_Centre.x, -2.0f + 13.5f * 4.0f / 27.0f, 1e-6);
    EXPECT_EQ(b->m_CentreOfMass, P(0, 0, 0));
    // Indices -1 and 27 fall in the padding layer, which is legal to ask for and holds no box.
    EXPECT_EQ(s->GetBox(-1, -1, -1), nullptr);
    EXPECT_EQ(s->GetBox(27, 27, 27), nullptr);
    bool boxes = false;
    for (const auto& d : out.debug)
        boxes |= d == "boxes x=27, y=27, z=27";
    EXPECT_TRUE(boxes);
}

TEST(OffsetBoxes, MaximumFaceLandsInLastBox)
{
    // Side 0.3 over an extent of 1: four boxes of exactly 0.25.
    auto s = Build({{P(0, 0, 0), P(1, 1, 1), P(0.5f, 0.25f, 0.75f)}}, 0.1f);
    ASSERT_EQ(s->GetNumBoxes(0), 4);
    EXPECT_EQ(s->GetInc(0), 0.25f);
    // 1 / 0.25 is 4, one past the last index, so a point on the maximum face has to be pulled back
    // into box 3. The third point lies on inner faces and goes to the upper box each time: 0.5,
    // 0.25 and 0.75 give 2, 1 and 3.
    ASSERT_NE(s->GetBox(3, 3, 3), nullptr);
    EXPECT_EQ(s->GetBox(3, 3, 3)->m_pPts[0], P(1, 1, 1));
    ASSERT_NE(s->GetBox(2, 1, 3), nullptr);
    ASSERT_NE(s->GetBox(0, 0, 0), nullptr);
}

TEST(OffsetBoxes, NeighboursInDkDjDiOrder)
{
    // One point in every cell of a 4 x 4 x 4 grid.
    std::vector<P> pts;
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i)
                pts.push_back(P(0.125f + 0.25f * i, 0.125f + 0.25f * j, 0.125f + 0.25f * k));
    // These two corners stretch the bounding box to exactly 0 to 1. Without them it would run from
    // 0.125 to 0.875 and the points would no longer sit at the centres of four boxes.
    pts.push_back(P(0, 0, 0));
    pts.push_back(P(1, 1, 1));
    auto s = Build({pts}, 0.1f);
    const CBoxes* corner = s->GetBox(0, 0, 0);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->m_iNumNeighbours, 7);
    EXPECT_EQ(s->GetBox(3, 3, 3)->m_iNumNeighbours, 7);
    const CBoxes* inner = s->GetBox(1, 1, 1);
    ASSERT_EQ(inner->m_iNumNeighbours, 26);
    // With di running fastest, a neighbour's place is (dk + 1) * 9 + (dj + 1) * 3 + (di + 1), less
    // one once past the box itself, which would be number 13. So entry 13 is already the next box
    // along x, and 25 is the last.
    EXPECT_EQ(inner->m_pNeighbours[0].box, s->GetBox(0, 0, 0));
    EXPECT_EQ(inner->m_pNeighbours[1].box, s->GetBox(1, 0, 0));
    EXPECT_EQ(inner->m_pNeighbours[3].box, s->GetBox(0, 1, 0));
    EXPECT_EQ(inner->m_pNeighbours[13].box, s->GetBox(2, 1, 1));
    EXPECT_EQ(inner->m_pNeighbours[25].box, s->GetBox(2, 2, 2));
    // Two points in the corner box: their mean.
    EXPECT_EQ(corner->m_iNumPts, 2);
    EXPECT_NEAR(corner->m_CentreOfMass.x, 0.0625f, 1e-7);

    // Only occupied boxes are linked: the two points lie in boxes 0 and 3 of each axis, with
    // nothing next to them.
    auto apart = Build({{P(0, 0, 0), P(1, 1, 1)}}, 0.1f);
    EXPECT_EQ(apart->GetBox(0, 0, 0)->m_iNumNeighbours, 0);
}

namespace {

// The positions, among the next 40 hooked allocations, whose refusal stops the subdivision.
std::vector<int> Refusals(const CPointSet& ps, float resolution)
{
    std::vector<int> at;
    for (int k = 0; k < 40; ++k) {
        // A fresh surface for each k keeps a subdivision that stopped halfway from affecting the
        // next count.
        CSurface s(&ps);
        s.FindBoundingBox();
        s.SetRangeResolution(resolution);
        SetAllocationFailureCountdown(k);
        const auto t = vuz_test::Catch([&] { s.MainSubDivide(); });
        // Disarm before anything else allocates, or the countdown could run out in the checks or
        // in the next surface.
        SetAllocationFailureCountdown(-1);
        if (t.thrown) {
            EXPECT_EQ(t.reason, ZPK_ALLOCATION_FAILURE);
            at.push_back(k);
        }
    }
    return at;
}

} // namespace

TEST(OffsetBoxes, TenthPointGrowsTheBox)
{
    vuz_test::OutputCapture out;
    // Every point in one box: the 10th and the 20th point each enlarge its array once more.
    auto count = [](int n) {
        auto ps = analyse_test::Make({std::vector<P>(static_cast<std::size_t>(n), P(0, 0, 0))});
        return Refusals(*ps, 0.05f).size();
    };
    // Nine points give the baseline, so the test doesn't depend on how many allocations the grid
    // itself needs. The differences hold only while all of them fit in the 40 positions tried.
    const std::size_t nine = count(9);
    EXPECT_GT(nine, 0u);
    EXPECT_EQ(count(10), nine + 1);
    EXPECT_EQ(count(19), nine + 1);
    EXPECT_EQ(count(20), nine + 2);
}

TEST(OffsetBoxes, RefusedGridIsReportedWithoutBoxes)
{
    vuz_test::OutputCapture out;
    auto ps = analyse_test::Make({{P(0, 0, 0), P(1, 1, 1)}});
    // One of the refusals that stop the subdivision is the grid's own.
    bool refused = false;
    for (int k = 0; k < 40 && !refused; ++k) {
        CSurface s(ps.get());
        s.FindBoundingBox();
        s.SetRangeResolution(0.1f);
        SetAllocationFailureCountdown(k);
        const auto t = vuz_test::Catch([&] { s.MainSubDivide(); });
        SetAllocationFailureCountdown(-1);
        // Other refusals, and runs that don't throw, are passed over; the loop ends at the first
        // one that carries this text.
        if (!t.Says("Unable to allocate enough memory"))
            continue;
        refused = true;
        EXPECT_EQ(t.reason, ZPK_ALLOCATION_FAILURE);
        EXPECT_EQ(s.GetGrid(), nullptr);
        EXPECT_EQ(s.GetBox(0, 0, 0), nullptr);
    }
    EXPECT_TRUE(refused);

    CSurface s(ps.get());
    s.FindBoundingBox();
    // A grid too large to count is refused the same way.
    s.SetRangeResolution(1e-9f);
    const auto big = vuz_test::Catch([&] { s.MainSubDivide(); });
    EXPECT_EQ(big.reason, ZPK_ALLOCATION_FAILURE);
    EXPECT_TRUE(big.Says("Unable to allocate enough memory")) << big.text;
    EXPECT_EQ(s.GetGrid(), nullptr);
}

TEST(OffsetBoxes, RepeatedPointsAreRemoved)
{
    vuz_test::OutputCapture out;
    // One box (the extent is below the box side) of four points, three of them the same.
    auto s = Build({{P(0, 0, 0), P(0.01f, 0.01f, 0.01f), P(0, 0, 0), P(0, 0, 0)}}, 0.05f);
    // Drop what Build reported, so that only messages from the removal are counted.
    out.Clear();
    s->RemoveIdenticalPoints();
    CBoxes* b = s->GetBox(0, 0, 0);
    ASSERT_NE(b, nullptr);
    // The first of the equal points stays and the order is kept. One message is expected for each
    // point taken out, hence two.
    ASSERT_EQ(b->m_iNumPts, 2);
    EXPECT_EQ(b->m_pPts[0], P(0, 0, 0));
    EXPECT_EQ(b->m_pPts[1], P(0.01f, 0.01f, 0.01f));
    int removed = 0;
    for (const auto& d : out.debug)
        removed += d == "Removing identical point x=0.000000, y=0.000000, z=0.000000";
    EXPECT_EQ(removed, 2);
}

TEST(OffsetBoxes, FlatAxisAndZeroResolutionGiveOneBox)
{
    // An axis without extent still gets one box, while x gets four and the point at x = 1 lands in
    // the last.
    auto flat = Build({{P(0, 0, 0), P(1, 0, 0)}}, 0.1f);
    EXPECT_EQ(flat->GetNumBoxes(1), 1);
    EXPECT_EQ(flat->GetNumBoxes(2), 1);
    EXPECT_NE(flat->GetBox(3, 0, 0), nullptr);
    // A zero resolution gives a zero box side, which can't divide the extent; every axis falls
    // back to one box holding all the points.
    auto zero = Build({{P(0, 0, 0), P(1, 2, 3)}}, 0.0f);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(zero->GetNumBoxes(a), 1);
    EXPECT_EQ(zero->GetBox(0, 0, 0)->m_iNumPts, 2);
}

TEST(OffsetBoxes, DefaultRecordAndRefusals)
{
    CBoxes b;
    EXPECT_EQ(b.m_Centre, P(0, 0, 0));
    EXPECT_EQ(b.m_CentreOfMass, P(0, 0, 0));
    b.m_iNumPts = 3;
    b.m_i = 7;
    b.m_CentreOfMass = P(1, 2, 3);
    CBoxes c;
    c = b;
    EXPECT_EQ(c.m_iNumPts, 3);
    EXPECT_EQ(c.m_i, 7);
    EXPECT_EQ(c.m_CentreOfMass, P(1, 2, 3));

    // The constructor itself refuses a null set, before any other call on the surface.
    const auto t = vuz_test::Catch([] { CSurface s(nullptr); });
    EXPECT_EQ(t.reason, ZPK_NULL_PARAMETER);
    EXPECT_EQ(t.Param(), "points");
}
