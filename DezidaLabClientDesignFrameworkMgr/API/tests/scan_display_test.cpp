// The scan display: the pick-point boxes by unit type and how the first points object fits the view.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkUnitData.h"
#include "scan_fixtures.h"

#include <gtest/gtest.h>

namespace scan_display_test {
namespace {

using namespace dezida_scan_fixtures;
using Sim = CTravexSimulator;

// Keeps the points in the order given, which matters for boxes laid along or across the first
// picks.
API::ScanFrameworkMgr::PickPoints Points(std::initializer_list<CPoint3<float>> points)
{
    API::ScanFrameworkMgr::PickPoints out(0, 4);
    for (const auto& p : points)
        out.AddElement(p);
    return out;
}

TEST(ScanDisplay, ThePickPointBoxFollowsTheUnitType)
{
    struct Case {
        const char* name;
        int type;
        API::ScanFrameworkMgr::PickPoints points;
        SBox box;
    };
    // In the first case the picks are (3, 4) apart, so the radius is 5 and the square runs from -5
    // to 5, with the height taken from the points. The implant bridge puts half sizes 25, 50 and
    // 15 around its pick: 1 - 25 = -24 and 1 + 25 = 26. Across three points, the pick at y = 1 is
    // mirrored to -1. Too few points, or a type without a rule, give the default box.
    const Case cases[] = {
        {"full wax bridge: a square of the picked radius", 10, Points({{0, 0, 0}, {3, 4, 2}}),
         SBox(-5, -5, 0, 5, 5, 2)},
        {"implant bridge: fixed half sizes", 11, Points({{1, 2, 3}}), SBox(-24, -48, -12, 26, 52, 18)},
        {"one picked point", 3, Points({{1, 2, 3}}), SBox(1, 2, 3, 1, 2, 3)},
        {"all picked points", 3, Points({{1, 2, 3}, {-1, 5, 0}}), SBox(-1, 2, 0, 1, 5, 3)},
        {"along two points", 2, Points({{2, 0, 1}, {0, 0, 3}}), SBox(-0, -2, 1, 2, 2, 3)},
        {"across three points", 1, Points({{0, 0, 5}, {1, 1, 0}, {2, 0, 4}}), SBox(0, -1, 0, 2, 1, 5)},
        {"too few points", 0, Points({{1, 1, 1}}), SBox()},
        {"no rule", 99, Points({{1, 1, 1}, {2, 2, 2}}), SBox()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SBox b = API::PickPointBoxOf(c.type, c.points);
        EXPECT_FLOAT_EQ(b.minX, c.box.minX);
        EXPECT_FLOAT_EQ(b.minY, c.box.minY);
        EXPECT_FLOAT_EQ(b.minZ, c.box.minZ);
        EXPECT_FLOAT_EQ(b.maxX, c.box.maxX);
        EXPECT_FLOAT_EQ(b.maxY, c.box.maxY);
        EXPECT_FLOAT_EQ(b.maxZ, c.box.maxZ);
    }
}

using Display = StageTest;

TEST_F(Display, TheFirstPointsObjectFitsTheViewAndLaterOnesRedraw)
{
    Make({{4, 3}, {4, 4}});
    // Both picks belong to object 0 and are numbered 0 and 1. They are the same points as in the
    // first box case, so the displayed object must get the same box of radius 5.
    world.sim.SetScanScript({Sim::NotifyPickPoint(4, 0, 0, 0, 0, 0), Sim::NotifyPickPoint(4, 3, 4, 2, 0, 1),
                             Sim::Notify(12), Sim::NotifyScanStarted(0), Sim::Notify(6), Sim::Succeed()});
    mgr->ScanUnits(Ids({0}));
    ASSERT_TRUE(world.sim.WaitIdle());
    // Fitting the view replaces the redraw for the first object, so the redraw count stays at 0.
    EXPECT_EQ(TheRenderer().ViewAllCount(), 1);
    EXPECT_EQ(TheRenderer().RedrawCount(), 0);
    const auto model = TheRenderer().Models().at(mgr->ModelID());
    EXPECT_EQ(model.objects.at(mgr->UnitObjectID(0)).box, SBox(-5, -5, 0, 5, 5, 2));

    mgr->ScanUnits(Ids({1}));
    ASSERT_TRUE(world.sim.WaitIdle());
    // The second request leaves the count at 1, so a view that the user has turned or zoomed is
    // not thrown back by a later scan.
    EXPECT_EQ(TheRenderer().ViewAllCount(), 1);
    EXPECT_EQ(TheRenderer().RedrawCount(), 1);
}

TEST_F(Display, VisibilityStartsShownAndHidesEveryGroupThatIsAskedTo)
{
    Make({{4, 3}});
    EXPECT_TRUE(mgr->GetBasisVisibility());
    EXPECT_TRUE(mgr->GetNeighbourVisibility());
    EXPECT_TRUE(mgr->GetFrameworkVisibility());
    // The groups are switched off one after the other while the framework is left alone, which
    // shows that each flag is kept by itself.
    mgr->SetNeighbourVisibility(false);
    mgr->SetBasisVisibility(false);
    EXPECT_FALSE(mgr->GetNeighbourVisibility());
    EXPECT_FALSE(mgr->GetBasisVisibility());
    EXPECT_TRUE(mgr->GetFrameworkVisibility());
}

} // namespace
} // namespace scan_display_test
