// The scanning stage's answers to single controller callbacks and lab-client commands, called
// directly after a request: the pick-point table, the scan-set kinds, scan points and the points
// a scan set refuses, the commands' errors, the unit order, stored stages, a moved gimbal, the
// scan options and the readiness for the CAD program.
#include "DezidaLabClientDesignFrameworkMgr/API/ScanFrameworkMgr.h"
#include "DezidaLabClientDesignFrameworkMgr/Graphics/ScanSet.h"

#include "scan_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scan_callbacks_test {
namespace {

using namespace dezida_scan_fixtures;

// Compares whole lines, so a longer line that merely contains the text does not count. The gimbal
// test uses it to prove that a stage was stored exactly once, whatever the order of the calls
// around it.
int Count(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

// Each test first makes a real request through the simulated controller and then calls the
// callbacks by hand, so that what the recorder holds can be traced to one call. Make has to run
// before the helpers, as they read the stage's unit list.
struct Callbacks : StageTest {
    // The index in the stage's list of the first unit of that type.
    int IndexOfType(int type)
    {
        const auto units = mgr->GetScanUnits();
        for (std::size_t i = 0; i < units.size(); ++i)
            if (units[i].UnitType == type)
                return int(i);
        // The failure is not fatal and index 0 is returned, so the test goes on with the first
        // unit; the later mismatches it causes then follow from this one.
        ADD_FAILURE() << "no unit of type " << type;
        return 0;
    }
    // A request of that one unit (object 0), with nothing played; the record starts empty.
    void Request(int unit)
    {
        // The callbacks only make sense while a request is known to the stage, so a real one is
        // run to its end first. Stopping the timer and clearing the record afterwards gives each
        // caller a clean start: a timer found running or a stage found recorded then comes from
        // the callback under test. A failed ASSERT leaves only this helper, not the calling test.
        mgr->ScanUnits(IdsOf(mgr->GetScanUnits(), {unit}));
        ASSERT_TRUE(world.sim.WaitIdle());
        ASSERT_EQ(mgr->UnitsToScan().size(), 1u);
        mgr->PositionTimer().Stop();
        rec.Clear();
    }
};

TEST_F(Callbacks, PickPointsSetTheStageTheTableGivesForTheUnitType)
{
    // Every unit on a tooth of its own: the option is that tooth.
    std::vector<UnitSpec> units;
    // The tooth is the type plus one, so type 5 stands on tooth 6 and the expected option can be
    // worked out from the type alone. Type 24 is not made here, though some rows use it: the stage
    // itself puts that unit before the one of type 10.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 18})
        units.push_back({type, type + 1});
    Make(units);
    // kUnchanged marks a pick point that exists but has no stage for the unit type, which leaves
    // the stage at ScannerMoving. kFails marks a number that is refused with an error and sets no
    // stage at all. Both are negative so that they cannot clash with a real stage.
    constexpr int kUnchanged = -1, kFails = -2;
    struct Row {
        int pick, unitType, stage;
    };
    // The same pick point can lead to different stages by type: pick point 0 gives stage 2 for
    // type 0 but 6 for type 5. Pick point 18 gives 31 for type 12 and 30 for types 18 and 0.
    // Numbers 14 to 17 fail although 13 and 18 on either side of them work, and so do -1 and 26 at
    // the two ends.
    const Row rows[] = {
        {0, 0, 2},       {0, 5, 6},           {0, 6, 4},       {0, 4, 11},         {0, 7, 20},         {0, 8, 23},
        {0, 9, 25},      {0, 2, kUnchanged},  {1, 0, 3},       {1, 5, 7},          {1, 6, 5},          {1, 4, 12},
        {1, 7, 21},      {1, 8, 22},          {1, 9, 24},      {1, 1, kUnchanged}, {2, 1, 8},          {3, 1, 9},
        {4, 1, 10},      {2, 0, kUnchanged},  {5, 2, 13},      {6, 2, 14},         {5, 3, kUnchanged}, {7, 3, 15},
        {8, 3, 16},      {9, 3, 17},          {10, 3, 18},     {11, 3, 19},        {7, 1, kUnchanged}, {12, 0, 2},
        {13, 0, 3},      {12, 1, kUnchanged}, {18, 12, 31},    {18, 18, 30},       {18, 0, 30},        {19, 5, 26},
        {20, 6, 27},     {21, 0, 28},         {22, 12, 29},    {23, 10, 36},       {24, 10, 37},       {23, 24, 36},
        {24, 24, 37},    {23, 0, kUnchanged}, {25, 3, 38},     {14, 0, kFails},    {15, 0, kFails},    {16, 0, kFails},
        {17, 0, kFails}, {-1, 0, kFails},     {26, 0, kFails},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("pick point " + std::to_string(row.pick) + ", unit type " + std::to_string(row.unitType));
        const int unit = IndexOfType(row.unitType);
        Request(unit);
        // The first argument counts within the request, where the single unit is object 0, while
        // CurrentObjectBeingScanned answers with the index in the whole unit list. Comparing with
        // unit proves the translation between the two.
        mgr->PickPointRequired(0, row.pick);
        EXPECT_EQ(mgr->CurrentObjectBeingScanned(), unit);
        if (row.stage == kFails) {
            EXPECT_TRUE(rec.Copy(rec.stages).empty());
            // The error carries an empty text, so the vector holds one empty string; an empty
            // vector would mean that no error was raised.
            EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{""}));
            EXPECT_FALSE(mgr->PositionTimer().Enabled());
            continue;
        }
        const int expected = row.stage == kUnchanged ? int(API::ScanStage::ScannerMoving) : row.stage;
        EXPECT_EQ(rec.Copy(rec.stages), (std::vector<int>{expected}));
        // The unit of type 24 has no tooth and is announced as "0". Any other unit here gives its
        // own tooth, so type 12 is expected to give "13".
        const int tooth = row.unitType == 24 ? 0 : row.unitType + 1;
        EXPECT_EQ(rec.Copy(rec.options), (std::vector<std::vector<std::string>>{{std::to_string(tooth)}}));
        EXPECT_TRUE(mgr->PositionTimer().Enabled());
        EXPECT_TRUE(rec.Copy(rec.errors).empty());
    }
}

TEST_F(Callbacks, ScanStartedMakesTheScanSetOfTheScanTypeWithTheStylusOffset)
{
    // The two types differ in their stylus, which is what makes the expected offset differ: unit 0
    // gets 0.5 and unit 1 gets 1.5.
    Make({{0, 1}, {1, 2}});
    struct Row {
        int scanType;
        int kind; // 0: none
    };
    // Kind 0 stands for no scan set. Scan types 6 and 9 both make none, but only type 6 also
    // leaves the displayed object as it was; type 9 still gets a new one, as the check below on
    // the object ID shows.
    const Row rows[] = {{0, G::eScanSetSpiral},
                        {1, G::eScanSetRaster},
                        {2, G::eScanSetOrthoRaster},
                        {3, G::eScanSetFreeBound},
                        {4, G::eScanSetGrid},
                        {5, G::eScanSetQuad},
                        {6, 0},
                        {7, G::eScanSetTurnover},
                        {8, G::eScanSetCurve},
                        {9, 0}};
    for (const auto& [unit, offset] : {std::pair{0, 0.5f}, std::pair{1, 1.5f}}) // stylus 0, stylus 1
        for (const Row& row : rows) {
            SCOPED_TRACE("unit " + std::to_string(unit) + ", scan type " + std::to_string(row.scanType));
            Request(unit);
            // Taken after the request and before the scan starts, so that a changed ID can only
            // come from ScanStarted.
            const int32_t before = mgr->UnitObjectID(unit);
            mgr->ScanStarted(0, row.scanType, 0.4f);
            mgr->InspectScanSet(unit, [&](const G::CScanSet* set) {
                if (!row.kind) {
                    // The return leaves only the lambda; the checks after InspectScanSet still run
                    // for a scan type without a set.
                    EXPECT_EQ(set, nullptr);
                    return;
                }
                ASSERT_NE(set, nullptr);
                EXPECT_EQ(set->GetScanSetType(), uint32_t(row.kind));
                EXPECT_EQ(set->GetOffsetDistance(), offset);
            });
            if (row.scanType == 6) {
                EXPECT_EQ(mgr->UnitObjectID(unit), before) << "touch measurements show no points";
            } else {
                EXPECT_GE(mgr->UnitObjectID(unit), 0);
                EXPECT_NE(mgr->UnitObjectID(unit), before);
            }
            // The first number of the pair is the unit's type rather than its index. In this test
            // the two happen to agree, as type 0 is at index 0 and type 1 at index 1.
            EXPECT_EQ(rec.Copy(rec.unitStages), (std::vector<std::pair<int, int>>{{unit, 1}}));
            EXPECT_EQ(rec.Copy(rec.events), (std::vector<std::string>{"NotReadyForCAD"}));
            // Starting a scan stops the jobs of that unit, and this has to be the last entry: a
            // save still running for the unit would otherwise work on a scan that is being
            // replaced.
            EXPECT_EQ(mgr->Jobs().Log().back(), (API::ScanJobs::Entry{"StopUnit", unit, ""}));
        }
}

TEST_F(Callbacks, PointsTheScanSetRefusesAreCountedOnceTheScanCompletes)
{
    Make({{1, 3}});
    for (const bool sectionFirst : {false, true}) {
        SCOPED_TRACE(sectionFirst ? "a section opened first" : "points before any section");
        Request(0);
        // The error records are shared by the whole process, so those of the first run must go
        // before the second run is judged.
        LC::Data::ErrorsDALC::Clear();
        mgr->ScanStarted(0, 1, 0.5f); // raster: points belong to sections
        if (sectionFirst)
            mgr->SectionStarted();
        // Four points of three coordinates each. The first call hands over all four and the second
        // only the first two of them, which makes 4 + 2 = 6 points.
        double xyz[] = {0, 0, 1, 1, 0, 1, 2, 0, 1, 3, 0, 1};
        mgr->ScanDataReceived(xyz, 4);
        mgr->SectionStarted();
        mgr->ScanDataReceived(xyz, 2);
        EXPECT_TRUE(LC::Data::ErrorsDALC::Records().empty()) << "nothing is said during the scan";
        mgr->ScanComplete();
        // Read only after ScanComplete, as the refusals are gathered during the scan and written
        // as one record with their number. Without an opening section, the four points of the
        // first call are refused; the two that follow SectionStarted are not.
        const auto records = LC::Data::ErrorsDALC::Records();
        if (sectionFirst) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].description, "4 scan points could not be added to the scan set.");
        }
        // Both runs end with 6 points, so the four refused ones still stand in the set's point
        // list. The displayed object holds 18 numbers, three coordinates for each of the 6.
        mgr->InspectScanSet(0, [](const G::CScanSet* set) { EXPECT_EQ(set->GetPoints().GetElementCount(), 6u); });
        const auto object = TheRenderer().Models().at(mgr->ModelID()).objects.at(mgr->UnitObjectID(0));
        EXPECT_EQ(object.points.size(), 18u);
        EXPECT_TRUE(rec.Copy(rec.errors).empty()) << "point failures are swallowed";
        // The unit sits at index 0 but is of type 1, and the pair begins with the type. Its second
        // number has gone from 1 at the start of the scan to 3 at its end.
        EXPECT_EQ(rec.Copy(rec.unitStages).back(), (std::pair<int, int>{1, 3}));
        EXPECT_EQ(mgr->Jobs().Log().back(),
                  (API::ScanJobs::Entry{"StartSave", 0, mgr->GetScanFileName(mgr->GetScanUnits()[0])}));
    }
}

TEST_F(Callbacks, LocatorsNeitherSaveAScanNorKeepTheirPickedPointsAcrossRequests)
{
    // Units are listed by tooth, so the locator of type 12 on tooth 3 is index 0 and the unit on
    // tooth 4 is index 1.
    Make({{12, 3}, {0, 4}});
    Request(1);
    double x = 1, y = 2, z = 3;
    // The last two arguments are the object within the request and the number of the pick point.
    // Two points are taken and number 1 is deleted, which leaves one.
    mgr->PickPointTaken(&x, &y, &z, 0, 0);
    mgr->PickPointTaken(&x, &y, &z, 0, 1);
    mgr->PickPointDeleted(0, 1);
    EXPECT_EQ(mgr->GetPickedPoints(1).GetElementCount(), 1u);
    Request(1);
    EXPECT_EQ(mgr->GetPickedPoints(1).GetElementCount(), 0u) << "a new request starts without picked points";
    Request(0);
    mgr->ScanStarted(0, 6, 0);
    mgr->ScanComplete();
    // ScanStarted logs StopUnit as its last job. If ScanComplete had queued a save, StartSave
    // would stand at the end instead.
    EXPECT_EQ(mgr->Jobs().Log().back().what, "StopUnit") << "no save job for a locator";
}

TEST_F(Callbacks, CommandsPassOrReportTheControllersErrorsAndChangeNoStageOnFailure)
{
    Make({{0, 1}});
    Request(0);
    using Op = CTravexSimulator::Op;
    // Some commands throw the controller's error and others report it through the error event.
    // This turns a throw into its Instructions text, so that both ways can be compared with the
    // injected number.
    const auto instructions = [](const std::function<void()>& command) {
        try {
            command();
        } catch (const LC::Common::DezidaException& e) {
            return e.Instructions;
        }
        return std::string("no exception");
    };
    // An injected error stays in force until it is set back to 0, so the next three commands all
    // meet error 5. StylusChanged throws it; PickpointTaken and TurnoverFlipped report it, which
    // gives the two entries checked below.
    world.sim.InjectError(Op::Continue, 5);
    EXPECT_EQ(instructions([&] { mgr->StylusChanged(); }), "5");
    mgr->PositionTimer().Start();
    mgr->PickpointTaken();
    // The timer stops even though the command failed.
    EXPECT_FALSE(mgr->PositionTimer().Enabled());
    mgr->TurnoverFlipped();
    EXPECT_EQ(rec.Copy(rec.errors), (std::vector<std::string>{"5", "5"}));
    EXPECT_TRUE(rec.Copy(rec.stages).empty());
    world.sim.InjectError(Op::Continue, 0);
    // The same call that set no stage while the error stood now sets stage 32, which shows that
    // the stage follows the controller's answer.
    mgr->TurnoverFlipped();
    EXPECT_EQ(rec.Copy(rec.stages), (std::vector<int>{32}));

    world.sim.InjectError(Op::DeleteLastPickPoint, 6);
    EXPECT_EQ(instructions([&] { mgr->CancelLastPickPoint(); }), "6");
    world.sim.InjectError(Op::CompletePickPoints, 8);
    mgr->PickPointsComplete();
    EXPECT_EQ(rec.Copy(rec.errors).back(), "8");
    world.sim.InjectError(Op::Abort, 7);
    // Started again on purpose: CancelScan must stop the timer although the abort itself fails and
    // the error is thrown.
    mgr->PositionTimer().Start();
    EXPECT_EQ(instructions([&] { mgr->CancelScan(); }), "7");
    EXPECT_FALSE(mgr->PositionTimer().Enabled());
    world.sim.InjectError(Op::Abort, 0);
    EXPECT_EQ(instructions([&] { mgr->CancelScan(); }), "no exception");
}

TEST_F(Callbacks, TheStagesLesserEventsFollowTheController)
{
    Make({{4, 2}});
    Request(0);
    mgr->StylusChangeRequired("Stylus 1");
    mgr->TurnoverFlipRequired();
    mgr->AllPickPointsTaken();
    mgr->NextAllowed();
    mgr->BackDisallowed();
    // The first three calls each set one stage, in the order of the calls. NextAllowed and
    // BackDisallowed set none and appear only as events.
    EXPECT_EQ(rec.Copy(rec.stages), (std::vector<int>{1, 35, 32}));
    EXPECT_EQ(rec.Copy(rec.options)[0], (std::vector<std::string>{"Stylus 1"}));
    EXPECT_EQ(rec.Copy(rec.events), (std::vector<std::string>{"PickPointNextAllowed", "PickPointBackDisallowed"}));
}

TEST_F(Callbacks, UnitsAreListedFrameworkLevelFirstThenByToothWithAnInitialUnitBeforeEachFullWaxBridge)
{
    framework = FrameworkWith({{3}, {10, 0, 5}});
    // Two units share tooth 5. The scan unit of the second one, which gets type 2 below, is
    // missing from the expected list.
    LC::Common::FrameworkUnit five(framework->ID, 5, 2), three(framework->ID, 3, 1), again(framework->ID, 5, 5);
    for (auto* u : {&five, &three, &again}) {
        LC::Common::ScanUnit s;
        s.UnitType = u->UnitType == 2 ? 0 : u->UnitType == 1 ? 7 : 2;
        s.UnitID = u->ID;
        u->ScanUnits = {s};
        framework->Units.push_back(*u);
    }
    // The first unit on tooth 5 gets a second scan unit of type 5 with the same owner. Both are
    // listed, in the order in which the unit holds them.
    framework->Units[0].ScanUnits.push_back(framework->Units[0].ScanUnits[0]);
    framework->Units[0].ScanUnits[1].UnitType = 5;
    mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
    const auto units = mgr->GetScanUnits();
    std::vector<int> types;
    for (const auto& u : units)
        types.push_back(u.UnitType);
    // The framework's own types 3 and 10 come first, with 24 put in directly before 10. Then
    // follow type 7 on tooth 3 and types 0 and 5 on tooth 5, although tooth 5 was added to the
    // framework before tooth 3.
    EXPECT_EQ(types, (std::vector<int>{3, 24, 10, 7, 0, 5}));
    EXPECT_EQ(units[1].UnitID, framework->ID);
    EXPECT_FALSE(units[1].Tooth.has_value());
    EXPECT_EQ(units[1].Stage, 5) << "the initial unit takes the full wax bridge's stage";
    EXPECT_EQ(framework->ScanUnits.size(), 2u) << "it is not stored with the framework";
}

TEST_F(Callbacks, AMovedGimbalVoidsEveryScanStoringEachStageWhereItsTypeBelongs)
{
    for (const bool moved : {true, false}) {
        SCOPED_TRACE(moved ? "moved" : "not moved");
        Make({{3, 0, 5}, {10, 0, 5}, {0, 2, 5}, {12, 3, 5}, {1, 4, 5}});
        // Forgets the calls recorded so far, so that the list compared below holds only what this
        // round's request stores.
        LC::Data::FrameworkDALC::Instance().Reset();
        const auto folder = std::filesystem::path(mgr->GetFrameworkDataPath());
        // A file in the data folder shows whether the request removes the scans on disk or leaves
        // them.
        Touch(folder / "prep_2_scan.vuv");
        int asked = 0;
        mgr->HasGimbalMoved.Add([&](API::FrameworkMgr*, API::GimbalMovedEventArgs& e) {
            ++asked;
            e.SetMoved(moved);
        });
        // The listed order is 3, 24, 10, 0, 12, 1, so indices 3 and 4 are the unit of type 0 and
        // the locator. Two units are requested, yet the question about the gimbal is asked once.
        mgr->ScanUnits(IdsOf(mgr->GetScanUnits(), {3, 4}));
        ASSERT_TRUE(world.sim.WaitIdle());
        EXPECT_EQ(asked, 1);
        const auto calls = LC::Data::FrameworkDALC::Instance().Calls();
        std::vector<int> stages;
        for (const auto& u : mgr->GetScanUnits())
            stages.push_back(u.Stage);
        if (moved) {
            EXPECT_EQ(stages, (std::vector<int>{0, 0, 0, 0, 0, 0}));
            // Framework-level units are stored through one call and units on a tooth through
            // another. Mixing them up would write the stage to the wrong kind of record.
            EXPECT_EQ(Count(calls, "UpdateFrameworkScanUnitStage 3 0"), 1);
            EXPECT_EQ(Count(calls, "UpdateFrameworkScanUnitStage 10 0"), 1);
            EXPECT_EQ(Count(calls, "UpdateScanUnitStage 0 0"), 1);
            EXPECT_EQ(Count(calls, "UpdateScanUnitStage 1 0"), 1);
            // The unit of type 24 exists only in the stage's list, so its stage is reset there but
            // must not be stored by either call.
            EXPECT_EQ(Count(calls, "UpdateFrameworkScanUnitStage 24 0") + Count(calls, "UpdateScanUnitStage 24 0"), 0);
            EXPECT_FALSE(std::filesystem::exists(folder));
            const auto jobs = mgr->Jobs().Log();
            EXPECT_TRUE(std::any_of(jobs.begin(), jobs.end(), [](const auto& e) { return e.what == "StopAll"; }));
            EXPECT_EQ(framework->ScanUnits[0].Stage, 0) << "the framework's own record follows";
        } else {
            EXPECT_EQ(stages, (std::vector<int>{5, 5, 5, 5, 0, 5})) << "only the locator is reset";
            // The unit of type 0 was requested as well but keeps stage 5; a request without a
            // moved gimbal resets and stores only the locator.
            EXPECT_EQ(calls, (std::vector<std::string>{"UpdateScanUnitStage 12 0"}));
            EXPECT_TRUE(std::filesystem::exists(folder));
        }
    }
}

TEST_F(Callbacks, UnitsCanBeScannedOnlyWithCalibratedStyliAndAReadyController)
{
    Make({{0, 1}, {1, 2}});
    const auto ids = IdsOf(mgr->GetScanUnits(), {0, 1});
    EXPECT_EQ(mgr->GetScanUnitOptions(ids), (std::vector<API::ScanUnitOptions>{API::ScanUnitOptions::Scan}));
    EXPECT_TRUE(mgr->GetScanUnitOptions({}).empty());
    // A controller in another state than ready takes away every option, even with both styli
    // calibrated.
    world.sim.SetState(3);
    EXPECT_TRUE(mgr->GetScanUnitOptions(ids).empty());
    world.sim.SetState(kTravexStateReady);
    // Only stylus 0 is calibrated from here on. Type 0 alone can still be scanned, but adding type
    // 1 empties the options of the whole selection: one missing stylus is enough.
    LC::Data::CalibrationDALC::Clear();
    LC::Data::CalibrationDALC::Store("Stylus 0", "Simulated scanner", std::chrono::system_clock::now());
    EXPECT_EQ(mgr->GetScanUnitOptions(IdsOf(mgr->GetScanUnits(), {0})).size(), 1u) << "type 0 scans with stylus 0";
    EXPECT_TRUE(mgr->GetScanUnitOptions(ids).empty()) << "type 1 needs stylus 1";
}

TEST_F(Callbacks, TheFrameworkIsReadyForTheCADProgramOnceEveryUnitIsCompleteAndTheProgramExists)
{
    // The bite index of type 3 is left at stage 0 while the two units on teeth are at 5, so the
    // check passes only if that type is skipped.
    Make({{3, 0, 0}, {0, 1, 5}, {1, 2, 5}});
    const auto program = world.scratch.root / "cad" / "designer";
    ScanWorld::SetMachineText("Software\\Tavimore\\Dezida", "CADPath", program.string());
    EXPECT_TRUE(mgr->GetAreAllScanUnitsComplete()) << "bite indices need not be complete";
    EXPECT_FALSE(mgr->GetIsReadyForCAD()) << "the program is missing";
    // An empty file is enough, since the test only depends on the path being there.
    Touch(program);
    EXPECT_TRUE(mgr->GetIsReadyForCAD());
    // Index 1 is the complete unit of type 0. Starting its scan makes it incomplete again, which
    // takes back the readiness gained above.
    Request(1);
    mgr->ScanStarted(0, 0, 0);
    EXPECT_FALSE(mgr->GetAreAllScanUnitsComplete());
    EXPECT_EQ(rec.Copy(rec.events), (std::vector<std::string>{"NotReadyForCAD"})) << "the scanner is busy";
    EXPECT_FALSE(mgr->GetIsReadyForExport());
}

TEST_F(Callbacks, RescanningAManufacturableUnitNeedsARedesignOnlyWithACADReturnFile)
{
    framework = FrameworkWith({});
    LC::Common::FrameworkUnit made(framework->ID, 3, 1), plain(framework->ID, 4, 1);
    made.IsManufacturable = true;
    for (auto* u : {&made, &plain}) {
        LC::Common::ScanUnit s;
        s.UnitID = u->ID;
        u->ScanUnits = {s};
        framework->Units.push_back(*u);
    }
    mgr = std::make_unique<API::ScanFrameworkMgr>(framework);
    const auto units = mgr->GetScanUnits();
    // One of the two units is manufacturable, but without the return file there is no design that
    // a new scan could spoil. Once the file exists, the answer depends on the requested unit
    // alone.
    EXPECT_FALSE(mgr->ScanRequiresFrameworkRedesign(IdsOf(units, {0, 1})));
    Touch(std::filesystem::path(mgr->GetFrameworkDataPath()) / "DezidaFrameworkInput.xml");
    EXPECT_TRUE(mgr->ScanRequiresFrameworkRedesign(IdsOf(units, {0})));
    EXPECT_FALSE(mgr->ScanRequiresFrameworkRedesign(IdsOf(units, {1})));
}

} // namespace
} // namespace scan_callbacks_test
