// The scanning stage driven by the seeded controller simulator: whole scans, their failures, the
// requests it refuses, double-stylus requests, the controller's state changes, the position timer
// and what the stage holds and stores.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"

#include "scan_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scan_mgr_test {
namespace {

using namespace dezida_scan_fixtures;
using Sim = CTravexSimulator;

bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

struct Scanning : StageTest {
    // Scans the units with the script and waits for its end.
    void Scan(std::vector<int> indices, std::vector<Sim::Step> script)
    {
        // The script has to be in place first, as ScanUnits sets the simulator playing on its own
        // thread. The ASSERT below leaves only this helper, so the calling test goes on after a
        // failure.
        world.sim.SetScanScript(std::move(script));
        mgr->ScanUnits(Ids(indices));
        ASSERT_TRUE(world.sim.WaitIdle());
    }
};

TEST_F(Scanning, AWholeScanWalksTheStagesOnTheControllersThreadAndHandsTheScanToItsSaveJob)
{
    Make({{0, 4}});
    // The script stops twice for the operator: WaitContinue holds it until PickpointTaken and
    // WaitPickPoints until PickPointsComplete, so the test and the controller's thread take turns.
    world.sim.SetScanScript({Sim::PickPointRequired(0, 0), Sim::WaitContinue(), Sim::NotifyPickPoint(4, 1, 2, 3, 0, 0),
                             Sim::PickPointRequired(0, 1), Sim::WaitPickPoints(), Sim::Notify(12),
                             Sim::NotifyScanStarted(0), Sim::Points(Sim::Pattern::Spiral, 50, 10, 4), Sim::Notify(6),
                             Sim::Succeed()});
    mgr->ScanUnits(Ids({0}));
    // Two stages mean that the request (33) and the first pick point (2) are both in. The
    // condition runs with the recorder's mutex held, so it reads the field directly; rec.Copy here
    // would lock that mutex a second time.
    ASSERT_TRUE(rec.WaitUntil([&] { return rec.stages.size() >= 2; }));
    mgr->PickpointTaken();
    ASSERT_TRUE(rec.WaitUntil([&] { return rec.stages.size() >= 3; }));
    mgr->PickPointsComplete();
    ASSERT_TRUE(world.sim.WaitIdle());

    // 33 comes from the request, 2 and 3 from pick points 0 and 1, 32 from the scan that follows,
    // and 0 from its end. The option at index 1 belongs to stage 2 and is the unit's tooth.
    EXPECT_EQ(rec.Copy(rec.stages), (std::vector<int>{33, 2, 3, 32, 0}));
    const auto options = rec.Copy(rec.options);
    EXPECT_EQ(options[1], (std::vector<std::string>{"4"}));
    EXPECT_TRUE(options[4].empty());
    const auto threads = rec.Copy(rec.threads);
    EXPECT_EQ(threads[0], std::this_thread::get_id()) << "the request fires its own stage";
    for (std::size_t i = 1; i < threads.size(); ++i)
        EXPECT_EQ(threads[i], world.sim.PlayThread());
    EXPECT_NE(world.sim.PlayThread(), std::this_thread::get_id());
    EXPECT_TRUE(rec.Copy(rec.errors).empty());

    const auto picked = mgr->GetPickedPoints(0);
    ASSERT_EQ(picked.GetElementCount(), 1u);
    EXPECT_EQ(picked[0].z, 3.0f);
    mgr->InspectScanSet(0, [](const G::CScanSet* set) {
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetScanSetType(), G::eScanSetSpiral);
        EXPECT_EQ(set->GetPoints().GetElementCount(), 50u);
        EXPECT_EQ(set->GetOffsetDistance(), 0.5f);
    });
    const auto objects = TheRenderer().Models().at(mgr->ModelID()).objects;
    ASSERT_EQ(objects.count(mgr->UnitObjectID(0)), 1u);
    EXPECT_EQ(objects.at(mgr->UnitObjectID(0)).points.size(), 150u);
    EXPECT_EQ(objects.at(mgr->UnitObjectID(0)).box, SBox());

    // Stage 1 is the unit under scan and 3 its completed scan. The fixture's jobs only record, so
    // the unit stays at 3 and the log ends with the save that was asked for.
    EXPECT_EQ(rec.Copy(rec.unitStages), (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}}));
    EXPECT_EQ(mgr->Jobs().Log().back(),
              (API::ScanJobs::Entry{"StartSave", 0, mgr->GetScanFileName(mgr->GetScanUnits()[0])}));
    EXPECT_EQ(framework->ScannerSerial, "Simulated scanner");
    EXPECT_TRUE(Contains(LC::Data::FrameworkDALC::Instance().Calls(), "UpdateScannerInfo Simulated scanner "));
}

TEST_F(Scanning, AFailedScanResetsOnlyAUnitStillScanningAndReportsTheControllersError)
{
    struct Case {
        bool completed;
        int unitStageAfter;
    };
    // Without notification 6 the unit is still scanning at error 42 and returns to 0. With it the
    // unit has already reached 3, and the same failure leaves its stage and points alone.
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.completed ? "scan complete before the failure" : "failure while scanning");
        Make({{1, 2}});
        std::vector<Sim::Step> script = {Sim::NotifyScanStarted(0), Sim::Points(Sim::Pattern::Grid, 9, 9)};
        if (c.completed)
            script.push_back(Sim::Notify(6));
        script.push_back(Sim::Fail(42));
        Scan({0}, script);
        EXPECT_EQ(mgr->GetScanUnits()[0].Stage, c.unitStageAfter);
        EXPECT_EQ(mgr->UnitObjectID(0) >= 0, c.completed) << "a reset unit loses its points object";
        EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{"42"}));
        EXPECT_EQ(rec.Copy(rec.stages).back(), 0);
        rec.Clear();
    }
}

TEST_F(Scanning, RefusedRequestsReportThroughErrorOccuredAndKeepTheUnitsOfTheLastRequest)
{
    Make({{0, 1}, {1, 2}});
    // This accepted scan leaves unit 0 in UnitsToScan, which gives the refused requests something
    // to overwrite. The first of them names unit 1, so a list stored too early would show.
    Scan({0}, {});
    const auto before = mgr->UnitsToScan();
    const std::vector<std::function<void()>> refused = {
        [&] {
            world.sim.SetState(2);
            mgr->ScanUnits(Ids({1}));
            world.sim.SetState(kTravexStateReady);
        },
        [&] { mgr->ScanUnits({LC::Common::Guid::NewGuid()}); },
        [&] { mgr->ScanUnits({}); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        rec.Clear();
        LC::Data::ErrorsDALC::Clear();
        refused[i]();
        // A refusal by the stage itself carries an empty text, leaves one record in the error log
        // and raises no stage, not even the 33 of a request.
        EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{""}));
        EXPECT_EQ(LC::Data::ErrorsDALC::Records().size(), 1u);
        EXPECT_TRUE(rec.Copy(rec.stages).empty());
        EXPECT_EQ(mgr->UnitsToScan(), before);
    }
}

TEST_F(Scanning, TheControllersRefusalOfTheScanIsItsErrorNumber)
{
    Make({{0, 1}});
    world.sim.InjectError(Sim::Op::Scan, 9);
    mgr->ScanUnits(Ids({0}));
    EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{"9"}));
    EXPECT_TRUE(rec.Copy(rec.stages).empty());
}

TEST_F(Scanning, UnitsToRescanAreScannedWithScanType4)
{
    // The third number is the stage: unit 0 at stage 2 is waiting for a rescan and gets type 4,
    // while unit 1 at stage 0 gets type 1.
    Make({{1, 3, 2}, {1, 4, 0}});
    Scan({0, 1}, {});
    const auto definitions = world.sim.LastDefinitions();
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(definitions[0].GetType(), 4);
    EXPECT_EQ(definitions[1].GetType(), 1);
    EXPECT_EQ(definitions[1].GetObjectIndex(), 1);
}

TEST_F(Scanning, DoubleStylusScanningQueuesTheInitialUnitBeforeTheFullWaxBridge)
{
    for (const bool answer : {true, false}) {
        SCOPED_TRACE(answer ? "double stylus" : "single stylus");
        // Two units go in and three come out: a type-24 unit is put before the type-10 one, which
        // moves the bridge to index 2.
        Make({{3}, {10}});
        const auto units = mgr->GetScanUnits();
        ASSERT_EQ(units.size(), 3u);
        ASSERT_EQ(units[1].UnitType, 24);
        int asked = 0;
        // The event takes its arguments by non-const reference, because the handler's answer
        // travels back in them and decides whether unit 1 is queued ahead of the requested unit 2.
        mgr->UseDoubleStylusScan.Add([&](API::FrameworkMgr*, API::UseDoubleStylusScanEventArgs& e) {
            ++asked;
            EXPECT_EQ(e.ScanUnitInvolved().UnitType, 10);
            e.SetUseDoubleStylusScan(answer);
        });
        Scan({2}, {});
        EXPECT_EQ(asked, 1);
        const auto definitions = world.sim.LastDefinitions();
        if (answer) {
            EXPECT_EQ(mgr->UnitsToScan(), IdsOf(units, {1, 2}));
            ASSERT_EQ(definitions.size(), 2u);
            EXPECT_EQ(definitions[0].GetStylusIndex(), 0) << "the type-24 scan";
            EXPECT_EQ(definitions[1].GetStylusIndex(), 1);
        } else {
            EXPECT_EQ(mgr->UnitsToScan(), IdsOf(units, {2}));
            EXPECT_EQ(definitions.size(), 1u);
        }
    }
}

TEST_F(Scanning, TheControllersStateChangesSetIdleOrTellWhetherTheScannerIsAvailable)
{
    Make({{0, 1}});
    // Nothing in this script succeeds or fails; the change to state 0 alone resets the unit, drops
    // its points and raises stage 0.
    Scan({0}, {Sim::NotifyScanStarted(0), Sim::State(0)});
    EXPECT_EQ(mgr->GetScanUnits()[0].Stage, 0) << "state 0 ends the scan under way";
    EXPECT_EQ(mgr->UnitObjectID(0), -1);
    EXPECT_EQ(rec.Copy(rec.stages), (std::vector<int>{33, 0}));
    rec.Clear();
    // Play sends a state change with no scan under way. State 4 sets idle and announces the
    // scanner; state 7 only announces that it is gone, with no stage.
    ASSERT_TRUE(world.sim.Play({Sim::State(4)}));
    ASSERT_TRUE(world.sim.WaitIdle());
    EXPECT_EQ(rec.Copy(rec.stages), (std::vector<int>{0}));
    EXPECT_TRUE(Contains(rec.Copy(rec.events), "ScannerIsAvailable"));
    rec.Clear();
    ASSERT_TRUE(world.sim.Play({Sim::State(7)}));
    ASSERT_TRUE(world.sim.WaitIdle());
    EXPECT_TRUE(rec.Copy(rec.stages).empty());
    EXPECT_EQ(rec.Copy(rec.events), (std::vector<std::string>{"ScannerIsUnavilable"}));
}

TEST_F(Scanning, ThePositionTimerReportsThePositionScaledToTheMachinesLimits)
{
    Make({{2, 6}});
    world.sim.SetPosition(50, 25, 30);
    world.sim.SetScanScript({Sim::PickPointRequired(0, 0), Sim::WaitContinue()});
    mgr->ScanUnits(Ids({0}));
    ASSERT_TRUE(rec.WaitUntil([&] { return rec.stages.size() >= 2; }));
    EXPECT_EQ(rec.Copy(rec.stages)[1], 33) << "a reference unit has no stage for pick point 0";
    EXPECT_EQ(rec.Copy(rec.options)[1], (std::vector<std::string>{"6"}));
    EXPECT_TRUE(mgr->PositionTimer().Enabled());
    // The timer is due at 100 on the test clock, so 99 gives nothing and one more gives a
    // position. RunFor(0) then lets the manager handle a tick that is due.
    clock.Advance(99);
    mgr->Control().RunFor(0);
    EXPECT_TRUE(rec.Copy(rec.positions).empty());
    clock.Advance(1);
    mgr->Control().RunFor(0);
    auto positions = rec.Copy(rec.positions);
    ASSERT_EQ(positions.size(), 1u);
    // Each coordinate maps its range onto -1 to 1. With 0 to 100 for x and y, 50 gives 0 and 25
    // gives 2 * 25 / 100 - 1 = -0.5; z has 0 to 60, so 30 gives 0.
    EXPECT_DOUBLE_EQ(positions[0].X(), 0.0) << "x is scaled with the front-to-back range";
    EXPECT_DOUBLE_EQ(positions[0].Y(), -0.5);
    EXPECT_DOUBLE_EQ(positions[0].Z(), 0.0);

    // Limits without extent give no position rather than a division by zero.
    for (const auto& limits : {std::array<double, 4>{10, 10, 0, 100}, std::array<double, 4>{60, 0, 40, 40}}) {
        CTravexConfiguration::Set(L"Simulated scanner", limits[0], limits[1], limits[2], limits[3]);
        clock.Advance(100);
        mgr->Control().RunFor(0);
    }
    EXPECT_EQ(rec.Copy(rec.positions).size(), 1u);

    mgr->PickpointTaken();
    EXPECT_FALSE(mgr->PositionTimer().Enabled());
    ASSERT_TRUE(world.sim.WaitIdle());
}

TEST_F(Scanning, LoadCreatesTheModelOnceAndSaveReleasesItWhenNothingIsPending)
{
    Make({{0, 1}});
    const int32_t model = mgr->ModelID();
    ASSERT_GE(model, 0);
    // Make has already loaded once, hence both calls. A further Load finds the model and only
    // makes it active again. Load's false means there was nothing stored to read, not a failure.
    EXPECT_EQ(TheRenderer().Calls(), (std::vector<std::string>{"CreateModel", "SetActiveModel"}));
    EXPECT_FALSE(mgr->Load());
    EXPECT_EQ(TheRenderer().Calls().back(), "SetActiveModel");
    EXPECT_EQ(TheRenderer().ActiveModel(), model);
    // With recording jobs, StartSave keeps unit 0 busy until Finish. Save returns false both
    // times, so whether the model was released shows in ModelID and not in the result.
    mgr->Jobs().StartSave(0, "pending");
    EXPECT_FALSE(mgr->Save(false));
    EXPECT_EQ(mgr->ModelID(), model) << "a unit job is pending";
    mgr->Jobs().Finish(0);
    EXPECT_FALSE(mgr->Save(false));
    EXPECT_EQ(mgr->ModelID(), -1);
    EXPECT_EQ(TheRenderer().Calls().back(), "DeleteModel");
    EXPECT_FALSE(mgr->Load());
    EXPECT_GE(mgr->ModelID(), 0) << "released, the next load starts afresh";
}

TEST_F(Scanning, LoadWithStoredSurfacesStartsTheLoadJob)
{
    Make({{0, 1, 5}});
    EXPECT_TRUE(mgr->Jobs().HasLoadJob());
    EXPECT_EQ(mgr->Jobs().Log(), (std::vector<API::ScanJobs::Entry>{{"StartLoad", -1, ""}}));
}

TEST_F(Scanning, DestroyStageDataDetachesAbortsAndWindsBackUnfinishedUnits)
{
    // One unit for each stage from 0 to 7. Stages 1 to 4 go back to 0 because their work is
    // unfinished, 5 and 6 stay, and 7 goes back to 6.
    Make({{0, 1, 0}, {0, 2, 1}, {0, 3, 2}, {0, 4, 3}, {0, 5, 4}, {0, 6, 5}, {0, 7, 6}, {0, 8, 7}});
    world.sim.SetScanScript({Sim::PickPointRequired(0, 0), Sim::WaitContinue()});
    mgr->ScanUnits(Ids({0}));
    ASSERT_TRUE(rec.WaitUntil([&] { return rec.stages.size() >= 2; }));
    EXPECT_FALSE(mgr->DestroyStageData());
    // The script was held at WaitContinue and no pick point was taken, so the simulator becomes
    // idle only through the abort.
    ASSERT_TRUE(world.sim.WaitIdle());
    std::vector<int> stages;
    for (const auto& u : mgr->GetScanUnits())
        stages.push_back(u.Stage);
    EXPECT_EQ(stages, (std::vector<int>{0, 0, 0, 0, 0, 5, 6, 6}));
    const auto calls = world.sim.Calls();
    EXPECT_TRUE(Contains(calls, "RemoveStateObserver"));
    EXPECT_TRUE(Contains(calls, "Abort"));
    EXPECT_EQ(world.sim.GetOpObserver(), nullptr);
    EXPECT_FALSE(mgr->PositionTimer().Enabled());
    EXPECT_EQ(mgr->Jobs().Log().back().what, "StopAll");

    Make({{0, 1, 9}});
    EXPECT_THROW(mgr->DestroyStageData(), std::runtime_error) << "an unknown unit stage";
}

TEST_F(Scanning, TheControllerVersionIsTheProductVersionOfItsProgram)
{
    Make({{0, 1}});
    // The version is looked up through the registry's HomeDir, then bin/VXUSB.exe under it, then
    // that program's version information, kept here in a .version file beside it. With no registry
    // value or no version information the result is empty; the file's line end is dropped.
    EXPECT_EQ(API::ScanFrameworkMgr::GetControllerVersion(), "");
    const auto home = world.scratch.root / "controller";
    Touch(home / "bin" / "VXUSB.exe");
    ScanWorld::SetMachineText("SOFTWARE\\Tavimore\\VEXMAR_CONTROLLER\\VxUsb", "HomeDir", home.string());
    EXPECT_EQ(API::ScanFrameworkMgr::GetControllerVersion(), "") << "a program without version information";
    Touch(home / "bin" / "VXUSB.exe.version", "3.1.4\n");
    EXPECT_EQ(API::ScanFrameworkMgr::GetControllerVersion(), "3.1.4");
    Scan({0}, {Sim::Succeed()});
    EXPECT_EQ(framework->ControllerSoftwareVersion, "3.1.4");
}

} // namespace
} // namespace scan_mgr_test
