/*
 * Drives the controller client on the simulated server and compares three things with exact lists:
 * the notices on the process thread, the calls the server recorded, and the message boxes, with
 * the log searched for its texts. Most tests start both threads with Begin, connect, post a
 * numbered command whose payload is the address of a request on the test's stack, and wait for a
 * notice or for the request's done flag before they read the result. Where each case needs its own
 * scenario, StopThreads ends one client before the next Begin. The last test works on the event
 * sinks alone, without threads.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "MobrelDiags/Controller/VXEventSinks.h"
#include "controller_fixture.h"

namespace controller_test {
namespace {

using diags_test::Notice;
using vx::Role;

class Controller : public diags_test::ControllerLink {};

// One scenario and the complete list of notices its connect must post; script edits the default
// scenario.
struct ConnectCase {
    const char* name;
    std::function<void(vx::SimScenario&)> script;
    std::vector<Notice> expected;
};

// The notices of a connect that succeeds. Code 1 is a status and ends at 7, code 2 carries the
// number of machines found, and code 3 is the identity, whose pointer the recorder stores as 0.
const std::vector<Notice> kConnected = {{1, 2}, {2, 1}, {1, 3}, {1, 4}, {1, 6}, {3, 0}, {1, 7}};

TEST_F(Controller, ConnectPostsItsStatusesInOrder)
{
    const ConnectCase cases[] = {
        {"no USB server", [](vx::SimScenario& s) { s.createFails = {Role::UsbServer}; }, {{1, 11}}},
        {"no machine", [](vx::SimScenario& s) { s.machineCounts = {0}; }, {{1, 2}, {2, 0}, {1, 12}}},
        {"no device information",
         [](vx::SimScenario& s) { s.createFails = {Role::DeviceInfo}; },
         {{1, 2}, {2, 1}, {1, 3}, {1, 13}}},
        {"boot error", [](vx::SimScenario& s) { s.bootStates = {2}; }, {{1, 2}, {2, 1}, {1, 3}, {1, 4}, {1, 14}}},
        {"never booted",
         [](vx::SimScenario& s) { s.bootStates = {0}; },
         {{1, 2}, {2, 1}, {1, 3}, {1, 4}, {1, 5}, {1, 5}, {1, 5}, {1, 15}}},
        {"machine found late, booted late",
         [](vx::SimScenario& s) {
             // The first look finds no machine and the second finds two. The list then has {2, 2}
             // and no {2, 0}, so an empty look is not reported while there is still time.
             s.machineCounts = {0, 2};
             // Read one after the other as well: state 0 gives {1, 5} and state 1 gives {1, 6}. A
             // list with just a 0 stays there, which is the never-booted case.
             s.bootStates = {0, 1};
             // A late identity leaves no trace in the notices: {3, 0} still follows {1, 6}
             // directly.
             s.identityPolls = 3;
         },
         {{1, 2}, {2, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {3, 0}, {1, 7}}},
        {"a server error",
         [](vx::SimScenario& s) { s.callFails = {"deviceinfo.7"}; },
         {{1, 2}, {2, 1}, {1, 3}, {1, 11}}},
        {"connected", [](vx::SimScenario&) {}, kConnected},
    };
    for (const ConnectCase& c : cases) {
        vx::SimScenario scenario = Scenario();
        c.script(scenario);
        Begin(scenario);
        // Command 0 with payload 0 runs the whole connect; the payloads 1 to 4 run one stage each.
        scanner->Post(0, 0);
        ASSERT_TRUE(WaitConnectEnd()) << c.name;
        EXPECT_EQ(process->Notices(), c.expected) << c.name;
        // Needed before the next Begin, which replaces the process thread while an old scanner
        // would still point to it. It also releases the client's server objects, which are counted
        // after the loop.
        StopThreads();
    }
    // The server error is logged, not shown: Connect has no box.
    EXPECT_NE(LogText().find("VX Error:-\r\nVX Exception \"Simulated failure of deviceinfo.7\"\r\n"),
              std::string::npos);
    // Holds for all the cases together, since the box log is cleared in SetUp and not between
    // them.
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(vx::VxServer::LiveObjects(), 0) << "every object released with its client";
}

TEST_F(Controller, TheProgramsOwnScenarioConnects)
{
    // The last argument leaves the server on its default scenario, so this covers a start without
    // any set-up by a test. The scenario passed here is ignored.
    Begin(vx::SimScenario(), diags_test::kControllerIni, false);
    scanner->Post(0, 0);
    ASSERT_TRUE(WaitConnectEnd());
    EXPECT_EQ(process->Notices(), kConnected);
}

TEST_F(Controller, SingleStagesRunAlone)
{
    Begin(Scenario());
    // The four stages are queued without waiting in between. Handled in the order posted, they
    // must add up to the same notices as one whole connect.
    for (int stage = 1; stage <= 4; ++stage)
        scanner->Post(0, stage);
    ASSERT_TRUE(WaitConnectEnd());
    EXPECT_EQ(process->Notices(), kConnected);
}

struct IdentityCase {
    const char* name;
    std::string configVersion;
};

TEST_F(Controller, ConnectReadsTheIdentityAndTheConfigurationVersion)
{
    // A configuration without a version must still connect and hand on an empty string, not a
    // leftover of the case before.
    const IdentityCase cases[] = {{"with a version", "2.5"}, {"without one", ""}};
    for (const IdentityCase& c : cases) {
        vx::SimScenario scenario = Scenario();
        scenario.serialNumber = "123456";
        scenario.controllerVersion = "7.1";
        scenario.configName = "Mobrel3";
        scenario.configVersion = c.configVersion;
        Begin(scenario);
        // Clears the notices but not the copied identity. The identity is complete by now, because
        // {3, 0} comes before the {1, 7} that ConnectAll waits for.
        ConnectAll();
        EXPECT_EQ(process->identity.serialNumber, "123456") << c.name;
        EXPECT_EQ(process->identity.controllerVersion, "7.1") << c.name;
        EXPECT_EQ(process->identity.configVersion, c.configVersion) << c.name;
        // The path is built from the controller folder and configName and is kept in the
        // application object.
        EXPECT_EQ(TheApp().controllerConfigFile, TheApp().controllerFolder + "/config/Mobrel3.ini");
        StopThreads();
    }
}

// The calls of a connect in the order the server must see them: the objects are created, then
// attached to controller C1, then four event sources are advised, and the scanner id object comes
// last. An entry is the object, with its name in brackets where it has one, the number of the
// call, and the arguments. Creating before attaching matters for failures: a failed create shows
// up at the attach of the same object.
const std::vector<std::string> kCreateAndAttach = {"create controller",
                                                   "create motion",
                                                   "create axisgroup",
                                                   "create axisgroup",
                                                   "create axis",
                                                   "create axis",
                                                   "create axis",
                                                   "create axis",
                                                   "create axis",
                                                   "create axis",
                                                   "create probe",
                                                   "create system",
                                                   "create datalogger",
                                                   "create channelset",
                                                   "create spheremeasure",
                                                   "create probecalibration",
                                                   "controller.7(C1)",
                                                   "motion.8(C1)",
                                                   "system.9(C1)",
                                                   "axisgroup[GroupPQR].9(GroupPQR,C1)",
                                                   "axisgroup[GroupXYZ].9(GroupXYZ,C1)",
                                                   "axis[P].9(P,C1)",
                                                   "axis[Q].9(Q,C1)",
                                                   "axis[R].9(R,C1)",
                                                   "axis[X].9(X,C1)",
                                                   "axis[Y].9(Y,C1)",
                                                   "axis[Z].9(Z,C1)",
                                                   "probe[Orvo5].7(Orvo5,C1)",
                                                   "datalogger.10(C1)",
                                                   "advise controller",
                                                   "advise probe",
                                                   "advise motion",
                                                   "advise datalogger",
                                                   "create scannerid",
                                                   "scannerid.8(C1)",
                                                   "scannerid.7(131240,6)"};

TEST_F(Controller, ConnectCreatesAttachesAndAdvisesInOrder)
{
    Begin(Scenario());
    scanner->Post(0, 0);
    ASSERT_TRUE(WaitConnectEnd());
    // Compares the stretch from the first create to the scanner id call. What the server recorded
    // before and after it is not part of this test.
    std::vector<std::string> record = vx::VxServer::Record();
    auto from = std::find(record.begin(), record.end(), "create controller");
    auto to = std::find(record.begin(), record.end(), "scannerid.7(131240,6)");
    // Checked before to + 1 is formed, which would be undefined at the end of the record.
    ASSERT_NE(to, record.end());
    EXPECT_EQ(std::vector<std::string>(from, to + 1), kCreateAndAttach);

    // The connect left notices of code 1 behind, and WaitNotice(1) would take one of them for the
    // answer to the command below.
    process->Clear();
    vx::VxServer::ClearRecord();
    // Command 1 disconnects. Its notice is status 12, the same value that a connect without a
    // machine ends with.
    scanner->Post(1, 0);
    ASSERT_TRUE(WaitNotice(1));
    EXPECT_EQ(process->Notices(), (std::vector<Notice>{{1, 12}}));
    record = vx::VxServer::Record();
    // The sinks are taken off before the objects they listen to are released. The order is not
    // that of advising: here the data logger comes before motion.
    EXPECT_EQ(RecordOf({"unadvise"}), (std::vector<std::string>{"unadvise controller", "unadvise probe",
                                                                "unadvise datalogger", "unadvise motion"}));
    auto released = std::find(record.begin(), record.end(), "unadvise motion");
    ASSERT_NE(released, record.end());
    // Motion is the last sink to go, so the releases start right behind it. The comparison runs to
    // the end of the record, so an additional call would fail it too.
    EXPECT_EQ(std::vector<std::string>(released + 1, record.end()),
              (std::vector<std::string>{"release usbserver", "release motion", "release system", "release axis[P]",
                                        "release axis[Q]", "release axis[R]", "release axis[X]", "release axis[Y]",
                                        "release axis[Z]", "release axisgroup[GroupXYZ]", "release axisgroup[GroupPQR]",
                                        "release controller", "release probe[Orvo5]", "release scannerid",
                                        "release channelset", "release datalogger", "release deviceinfo"}));
}

TEST_F(Controller, AnotherProbeConnectsWithoutOne)
{
    std::string ini = diags_test::kControllerIni;
    // Both names have five characters and the rest of the settings stays as it is, so the probe
    // name is the one difference from a normal connect.
    ini.replace(ini.find("Orvo5"), 5, "Orvo9");
    Begin(Scenario(), ini);
    ConnectAll();
    HomeRequest home;
    home.selector = 1;
    scanner->Post(2, reinterpret_cast<intptr_t>(&home));
    // The request lives on this stack and the scanner thread writes to it, so the test must not
    // move on before done is set.
    while (!home.done)
        platform::win::Sleep(10);
    EXPECT_TRUE(RecordOf({"probe["}).empty()) << "no probe call before homing";
    vx::VxServer::ClearRecord();
    // A second connect on the same client. ConnectAll has cleared the notices, so the wait below
    // cannot be met by the first connect.
    scanner->Post(0, 0);
    ASSERT_TRUE(WaitConnectEnd());
    const std::vector<std::string> record = vx::VxServer::Record();
    for (const char* line : {"create probe", "advise probe"})
        EXPECT_EQ(std::count(record.begin(), record.end(), line), 0) << line;
}

TEST_F(Controller, AFailedAdviseOrCreateWarnsAndTheCallsThroughItAreReported)
{
    vx::SimScenario scenario = Scenario();
    // Both failures are set, but just one box is expected: attaching comes before advising, so the
    // connect stops at the missing system object and does not get as far as the motion sink.
    scenario.adviseFails = {Role::Motion};
    scenario.createFails = {Role::System};
    Begin(scenario);
    scanner->Post(0, 0);
    ASSERT_TRUE(WaitConnectEnd());
    // The missing system object stops the attaching: its attach is a call through null.
    EXPECT_EQ(process->Notices().back(), (Notice{1, 11}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erro:- Unable to open a conection"}));
    EXPECT_NE(LogText().find("VX Exception \"Invalid pointer\""), std::string::npos);

    // Now the advise is the one failure left. It brings up a box with the same text, but the
    // connect goes on to status 7.
    scenario.createFails.clear();
    StopThreads();
    // Without this, the box of the first half would be counted again below.
    platform::test::ClearMessageBoxLog();
    Begin(scenario);
    scanner->Post(0, 0);
    ASSERT_TRUE(WaitConnectEnd());
    EXPECT_EQ(process->Notices().back(), (Notice{1, 7}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erro:- Unable to open a conection"}));
    EXPECT_EQ(RecordOf({"unadvise"}), std::vector<std::string>{});
    // On disconnecting, a sink that was not advised must not be unadvised. The wait for the notice
    // makes sure that the disconnect has been handled before the record is read.
    scanner->Post(1, 0);
    ASSERT_TRUE(WaitNotice(1));
    EXPECT_EQ(RecordOf({"unadvise motion"}), std::vector<std::string>{}) << "the failed sink is gone";
}

TEST_F(Controller, HomingAndEnablingCallEachAxis)
{
    Begin(Scenario());
    ConnectAll();
    // Selector 4 stands for P, Q and R, and 5 for X, Y and Z.
    OnScanner([](CVXController& c) { c.Home(4, true); });
    // The three axes are enabled first, then the probe is called once, and the homing calls follow
    // axis by axis. Call 10 switches an axis: -1, the COM value for true, is on and 0 is off.
    EXPECT_EQ(RecordOf({"axis", "probe"}),
              (std::vector<std::string>{"axis[P].14(99,3)", "axis[P].10(-1)", "axis[Q].14(99,3)", "axis[Q].10(-1)",
                                        "axis[R].14(99,3)", "axis[R].10(-1)", "probe[Orvo5].8()", "axis[P].7(403,0)",
                                        "axis[P].14(148,3)", "axis[P].8(403)", "axis[Q].7(403,0)", "axis[Q].14(148,3)",
                                        "axis[Q].8(403)", "axis[R].7(403,0)", "axis[R].14(148,3)", "axis[R].8(403)"}));
    vx::VxServer::ClearRecord();
    OnScanner([](CVXController& c) { c.Home(5, false); });
    // The prefixes for X and Y take whatever is called on them, so the list also shows that they
    // are enabled but not homed. For Z just the homing calls are picked out.
    EXPECT_EQ(RecordOf({"axis[X]", "axis[Y]", "axis[Z].7", "axis[Z].14(148"}),
              (std::vector<std::string>{"axis[X].14(99,3)", "axis[X].10(-1)", "axis[Y].14(99,3)", "axis[Y].10(-1)",
                                        "axis[Z].7(403,0)", "axis[Z].14(148,3)"}));
    vx::VxServer::ClearRecord();
    // The request is read on the scanner thread, so it is filled completely before it is posted.
    // Selector 2 is Q alone.
    AxisEnableRequest off;
    off.on = false;
    off.selector = 2;
    scanner->Post(13, reinterpret_cast<intptr_t>(&off));
    while (!off.done)
        platform::win::Sleep(10);
    EXPECT_EQ(RecordOf({"axis"}), (std::vector<std::string>{"axis[Q].10(0)"}));
    EXPECT_TRUE(Boxes().empty());
}

// A move type and the calls that set its targets, without the acceleration and speed calls that
// follow for every type.
struct MoveCase {
    int type;
    std::vector<std::string> targets;
};

TEST_F(Controller, MovesSetTheirTargetsByType)
{
    // X, Y, Z start at (10, 20, 30); each move ends where it went, so type 7 keeps the X and Y
    // that type 6 left.
    const MoveCase cases[] = {
        {6, {"axisgroup[GroupXYZ].13(3)", "move.7(X,1)", "move.7(Y,2)", "move.7(Z,30)"}},
        {7, {"axisgroup[GroupXYZ].13(3)", "move.7(X,1)", "move.7(Y,2)", "move.7(Z,3)"}},
        {1, {"move.7(P,1)"}},
        {2, {"move.7(Q,2)"}},
        {3, {"move.7(R,3)"}},
        {4, {"move.7(P,1)", "move.7(Q,2)", "move.7(R,3)"}},
        {5, {"move.7(X,1)", "move.7(Y,2)", "move.7(Z,3)"}},
    };
    Begin(Scenario());
    ConnectAll();
    for (const MoveCase& c : cases) {
        // Both are cleared for each pass; otherwise the {6, 1} of the move before would end the
        // wait below at once.
        vx::VxServer::ClearRecord();
        process->Clear();
        MoveRequest move;
        move.type = c.type;
        // Which of the three values are used depends on the type. Type 6 takes X = 1 and Y = 2 and
        // keeps Z at its 30; type 7 takes Z = 3 and keeps X and Y. A single axis takes the value
        // of its own place, so type 3 moves R to p3 = 3.
        move.p1 = 1, move.p2 = 2, move.p3 = 3;
        move.speed = 5, move.acceleration = 6;
        scanner->Post(6, reinterpret_cast<intptr_t>(&move));
        ASSERT_TRUE(WaitNotice(6)) << c.type;
        EXPECT_TRUE(move.accepted.load());
        std::vector<std::string> expected = c.targets;
        // Acceleration goes out before speed, whatever the type.
        expected.insert(expected.end(), {"move.11(6)", "move.9(5)"});
        EXPECT_EQ(RecordOf({"move.", "axisgroup[GroupXYZ].13"}), expected) << c.type;
        EXPECT_EQ(process->Notices(), (std::vector<Notice>{{6, 1}})) << c.type;
        // Queued behind the move on the same thread. Once this request is done, the scanner thread
        // has finished with the move request, which goes out of scope at the end of the pass.
        ScannerRequest query;
        scanner->Post(7, reinterpret_cast<intptr_t>(&query));
        while (!query.done)
            platform::win::Sleep(10);
    }
}

TEST_F(Controller, CircularMovesAndRejectedMoves)
{
    vx::SimScenario scenario = Scenario();
    Begin(scenario);
    ConnectAll();
    CircleMoveRequest circle;
    // The server gets the two points by axis, not by point: the X call carries 1 and 4, the Y call
    // 2 and 5, the Z call 3 and 6.
    circle.first = CMaPoint(1, 2, 3);
    circle.second = CMaPoint(4, 5, 6);
    circle.vector[0] = 0, circle.vector[1] = 0, circle.vector[2] = 1;
    circle.speed = 7, circle.acceleration = 8;
    scanner->Post(8, reinterpret_cast<intptr_t>(&circle));
    ASSERT_TRUE(WaitNotice(6));
    EXPECT_TRUE(circle.accepted.load());
    EXPECT_EQ(RecordOf({"circlemove.", "motion.13"}),
              (std::vector<std::string>{"circlemove.22(X,1,4)", "circlemove.23(Y,2,5)", "circlemove.24(Z,3,6)",
                                        "circlemove.21(0,0,1)", "circlemove.14(-1)", "circlemove.16(7)",
                                        "circlemove.18(8)", "motion.13(circle)"}));

    // A new client is started for the second half, since Begin is what installs the changed
    // scenario.
    StopThreads();
    scenario.callFails = {"motion.7"};
    Begin(scenario);
    ConnectAll();
    MoveRequest move;
    move.type = 1;
    scanner->Post(6, reinterpret_cast<intptr_t>(&move));
    // For a rejected move the done flag tells that the command is over, and accepted tells how it
    // went. Reading accepted before done is set would give its initial value.
    while (!move.done)
        platform::win::Sleep(10);
    EXPECT_FALSE(move.accepted.load());
    // In contrast to a failure while connecting, an error in a move is both shown in a box and
    // written to the log.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erro:- VX Exception \"Simulated failure of motion.7\""}));
    EXPECT_NE(LogText().find("VX Error:-\r\nVX Exception \"Simulated failure of motion.7\""), std::string::npos);
}

// A test that takes the logged blocks, on the thread they arrive on.
class LoggedData : public CDiagTest {
public:
    void Start(platform::win::HWND, platform::win::HWND) override {}
    void Begin() override {}
    void OnScannerStatus(int) override {}
    // Called on the scanner thread. The members are not locked, so the test reads them after the
    // notice that ends the run. Just the sizes are kept, not the block itself.
    void OnDataReady(vx::IVxDataBlock* block) override
    {
        int32_t rows = 0, columns = 0;
        block->Rows(&rows);
        block->Columns(&columns);
        blocks.push_back({rows, columns});
        thread = platform::win::GetCurrentThreadId();
    }
    std::vector<std::pair<int32_t, int32_t>> blocks;
    uint32_t thread = 0;
};

// Fills a request for two channels with 50 samples each. It returns its argument so that the
// address can be taken right in the call of Post; the caller owns the request and the receiver and
// has to keep both alive for the run.
DataLoggerRequest& TwoChannels(DataLoggerRequest& r, CDiagTest* receiver)
{
    // Comes first, so that nothing is left in the channel entries that are not set below.
    ClearDataLoggerRequest(r);
    r.name = "/tmp/run.Log";
    r.channelCount = 2;
    r.channelNames[0] = "P.51";
    // The kind decides which call adds the channel: kind 1 becomes channelset.13(P.51), kind 2
    // becomes channelset.19(Orvo5.0).
    r.channelKinds[0] = 1;
    r.channelNames[1] = "Orvo5.0";
    r.channelKinds[1] = 2;
    r.sampleCount = 50;
    r.samplePeriod = 4;
    r.receiver = receiver;
    return r;
}

TEST_F(Controller, LoggingRunsDeliverBlocksAndEnd)
{
    vx::SimScenario scenario = Scenario();
    scenario.loggerBlocks = 2;
    Begin(scenario);
    ConnectAll();
    LoggedData receiver;
    DataLoggerRequest first;
    scanner->Post(11, reinterpret_cast<intptr_t>(&TwoChannels(first, &receiver)));
    // Code 7 ends a logging run. Both blocks have been delivered by then, so the receiver can be
    // read without a lock.
    ASSERT_TRUE(WaitNotice(7));
    const std::vector<std::string> run = {
        "channelset.12(-1)",   "channelset.8(50)",       "channelset.29(100)",          "channelset.10(4)",
        "channelset.13(P.51)", "channelset.19(Orvo5.0)", "datalogger.12(/tmp/run.Log)", "datalogger.7(channelset)",
        "datalogger.8()",      "datalogger.13()"};
    // "create channelset" is among the prefixes but not in the expected list: the first run has to
    // use the set that the connect made.
    EXPECT_EQ(RecordOf({"channelset.", "datalogger.", "create channelset"}), run) << "the connection's set";
    // Two blocks because of loggerBlocks, each with 50 rows for the samples and 2 columns for the
    // channels.
    EXPECT_EQ(receiver.blocks, (std::vector<std::pair<int32_t, int32_t>>{{50, 2}, {50, 2}}));
    EXPECT_EQ(receiver.thread, scanner->ThreadId());
    EXPECT_EQ(process->Notices(), (std::vector<Notice>{{7, 0}}));

    vx::VxServer::ClearRecord();
    DataLoggerRequest second;
    scanner->Post(11, reinterpret_cast<intptr_t>(&TwoChannels(second, &receiver)));
    // Waits for done and not for a notice: the {7, 0} of the first run is still recorded and would
    // satisfy WaitNotice(7) at once.
    while (!second.done)
        platform::win::Sleep(10);
    std::vector<std::string> again = {"release channelset", "create channelset"};
    EXPECT_EQ(RecordOf({"create channelset", "release channelset"}), again) << "a later run makes a new set";
    // Command 12 has no request structure. Its payload is the address of a bare atomic flag, which
    // is set when the stop has been handled.
    std::atomic<bool> stopped{false};
    scanner->Post(12, reinterpret_cast<intptr_t>(&stopped));
    while (!stopped)
        platform::win::Sleep(10);
    EXPECT_EQ(RecordOf({"datalogger.9"}), std::vector<std::string>{"datalogger.9()"});
}

TEST_F(Controller, AFullBufferEndsTheRunWithItsOwnNotice)
{
    vx::SimScenario scenario = Scenario();
    scenario.loggerBufferFull = true;
    Begin(scenario);
    ConnectAll();
    LoggedData receiver;
    DataLoggerRequest request;
    scanner->Post(11, reinterpret_cast<intptr_t>(&TwoChannels(request, &receiver)));
    // A full buffer ends the run with code 8 in place of 7. The exact list of notices below also
    // rules out that both are posted.
    ASSERT_TRUE(WaitNotice(8));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error:- CVXDataEvents::OnBufferFull"}));
    // The same closing call as after a normal run, so a full buffer does not leave it out.
    EXPECT_EQ(RecordOf({"datalogger.13"}), std::vector<std::string>{"datalogger.13()"});
    EXPECT_EQ(process->Notices(), (std::vector<Notice>{{8, 0}}));
}

TEST_F(Controller, ControllerErrorsAreLoggedWithTheAxisFaults)
{
    vx::SimScenario scenario = Scenario();
    // The faults of an axis are read as its parameter 11. Q gets a value of its own, while P and R
    // are expected to read as 0x0.
    scenario.parameters["Q"][11] = "0x40";
    Begin(scenario);
    ConnectAll();
    // The arguments are severity, source and description. Source 1 makes the client read the
    // faults of P, Q and R as well; the error below has source 4 and is logged alone.
    vx::VxServer::RaiseError(3, 1, 77);
    vx::VxServer::RaiseError(2, 4, 5);
    OnScanner([](CVXController&) {}); // the events have been delivered
    const std::string log = LogText();
    EXPECT_NE(log.find("VX Error:-\r\nError:- VX Error severity=3, source=1, description=77\r\n"), std::string::npos);
    EXPECT_NE(log.find("P Axis Errors:-\r\n0x0\r\n"), std::string::npos);
    EXPECT_NE(log.find("Q Axis Errors:-\r\n0x40\r\n"), std::string::npos);
    EXPECT_NE(log.find("R Axis Errors:-\r\n0x0\r\n"), std::string::npos);
    EXPECT_NE(log.find("Error:- VX Error severity=2, source=4, description=5"), std::string::npos);
    // Two errors were raised, but the parameter was read once.
    EXPECT_EQ(RecordOf({"axis[P].8(11)"}).size(), 1u) << "the faults only for source 1";
}

// Gives the fields values that can be told apart in the server's record. The ball diameter goes
// out halved, 10 as 5. Of the two vectors one component each is set, and the others are expected
// to arrive as 0.
SphereRequest& SphereParameters(SphereRequest& r)
{
    r.rapidVel = 1, r.vel = 2, r.accel = 3, r.clearance = 4, r.ballDiameter = 10;
    r.aproxPos = CMaPoint(5, 6, 7);
    r.stemVector[2] = 1;
    r.stylusStem[0] = 1;
    r.clearanceAngle = 30, r.stemRadius = 2.5;
    return r;
}

TEST_F(Controller, SphereMeasurementPostsTheCentreAndRadius)
{
    Begin(Scenario());
    ConnectAll();
    SphereRequest request;
    scanner->Post(4, reinterpret_cast<intptr_t>(&SphereParameters(request)));
    ASSERT_TRUE(WaitNotice(6));
    // The sink is advised before anything is set or started, so no event of the measurement can be
    // missed. Group, probe and motion are handed over next, then the parameters, and call 29
    // starts the measurement.
    EXPECT_EQ(RecordOf({"spheremeasure", "advise spheremeasure"}),
              (std::vector<std::string>{"advise spheremeasure", "spheremeasure.8(group)", "spheremeasure.9(probe)",
                                        "spheremeasure.7(motion)", "spheremeasure.33(1)", "spheremeasure.11(2)",
                                        "spheremeasure.13(3)", "spheremeasure.22(4)", "spheremeasure.18(5)",
                                        "spheremeasure.15(5,6,7)", "spheremeasure.25(0,0,1)", "spheremeasure.27(1,0,0)",
                                        "spheremeasure.24(30)", "spheremeasure.20(2.5)", "spheremeasure.29()",
                                        "spheremeasure.34()", "spheremeasure.16()"}));
    // The result comes before the end notice, so waiting for code 6 is enough to have the sphere
    // filled.
    EXPECT_EQ(process->Notices(), (std::vector<Notice>{{4, 0}, {6, 7}}));
    // The centre in X, Y and Z, then the radius. These values have exact binary forms, so they can
    // be compared with EXPECT_EQ and without a tolerance.
    const double expected[4] = {1.5, -2.5, 3.25, 6.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(process->sphere[i], expected[i]) << i;
}

// The error bits the simulator reports and the value of the end notice they must lead to.
struct CalibrationCase {
    int32_t bits;
    intptr_t notice;
};

TEST_F(Controller, ProbeCalibrationCallsInOrderAndReportsItsCode)
{
    // No error bits give 7. Otherwise the bits are posted as a negative number: 0x21 is 33 and
    // becomes -33, so the sign alone tells success from failure.
    const CalibrationCase cases[] = {{0, 7}, {0x21, -33}};
    for (const CalibrationCase& c : cases) {
        vx::SimScenario scenario = Scenario();
        scenario.calibrationErrorBits = c.bits;
        Begin(scenario);
        ConnectAll();
        CalibrationRequest r;
        r.stylusBallDia = 3, r.settleTime = 20, r.accel = 1, r.vel = 2, r.rapidAccel = 3, r.rapidVel = 4;
        // The ball diameter of 25 goes out halved, as the 12.5 in the last call of the list.
        r.pitchLimit = 5, r.clearanceAngle = 6, r.ballDiameter = 25, r.order = 2, r.stemRadius = 1.5;
        r.deflectionA = 0.25, r.deflectionB = 0.5, r.fixedRadius = true, r.showProgress = true;
        r.aproxPos = CMaPoint(1, 2, 30);
        scanner->Post(3, reinterpret_cast<intptr_t>(&r));
        ASSERT_TRUE(WaitNotice(6)) << c.bits;
        const std::string results = TheApp().resultsFolder + "/results";
        // The probe is set up completely before the calibration sink is advised. The calibration
        // then gets its objects, its parameters and the path of the results file, and call 33
        // starts it, so a parameter set later would miss the run.
        EXPECT_EQ(
            RecordOf({"probe[Orvo5].", "probecalibration", "advise probecalibration"}),
            (std::vector<std::string>{"probe[Orvo5].39(1.5)",
                                      "probe[Orvo5].21()",
                                      "probe[Orvo5].37(0,0,0)",
                                      "probe[Orvo5].50(1)",
                                      "probe[Orvo5].10(20)",
                                      "probe[Orvo5].38()",
                                      "probe[Orvo5].9()",
                                      "advise probecalibration",
                                      "probecalibration.37(group)",
                                      "probecalibration.35(probe)",
                                      "probecalibration.36(motion)",
                                      "probecalibration.29(C1)",
                                      "probecalibration.27(1)",
                                      "probecalibration.25(2)",
                                      "probecalibration.47(3)",
                                      "probecalibration.45(4)",
                                      "probecalibration.49(5)",
                                      "probecalibration.58(6)",
                                      "probecalibration.52(0,0,0)",
                                      "probecalibration.54(0,0,0)",
                                      "probecalibration.56(1,2,30)",
                                      "probecalibration.39(20)",
                                      "probecalibration.51(14)",
                                      "probecalibration.41(-1)",
                                      "probecalibration.43(" + results + ")",
                                      "probecalibration.33(" + TheApp().resultsFolder + "/calib,2,12.5,1.5,0.25,0.5)"}))
            << c.bits;
        EXPECT_EQ(process->Notices(), (std::vector<Notice>{{6, c.notice}})) << c.bits;
        // rfind with position 0 tests the start of the file: the heading line has to come first,
        // whatever rows follow it.
        EXPECT_EQ(diags_test::ReadWhole(results).rfind("\"X\",\"Y\",\"Z\",\"R\"\r\n", 0), 0u);
        StopThreads();
    }
}

TEST_F(Controller, AFailedStartEndsTheProbeOperationAsFailed)
{
    vx::SimScenario scenario = Scenario();
    // Calls 33 and 29 are the ones that start the calibration and the measurement, so each
    // operation is set up fully and then fails at its last step.
    scenario.callFails = {"probecalibration.33", "spheremeasure.29"};
    Begin(scenario);
    ConnectAll();
    CalibrationRequest calibration;
    scanner->Post(3, reinterpret_cast<intptr_t>(&calibration));
    SphereRequest sphere;
    scanner->Post(4, reinterpret_cast<intptr_t>(&sphere));
    // Both operations end with code 6, so the wait counts the notices; WaitNotice(6) would return
    // after the first one.
    ASSERT_TRUE(WaitNotices([](const std::vector<Notice>& all) { return all.size() >= 2; }));
    // A start that fails posts -128. That ends the operation for whoever waits for code 6,
    // although no event will come from the server.
    EXPECT_EQ(process->Notices(), (std::vector<Notice>{{6, -0x80}, {6, -0x80}}));
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Erro:- VX Exception \"Simulated failure of probecalibration.33\"",
                                                 "Erro:- VX Exception \"Simulated failure of spheremeasure.29\""}));
}

TEST_F(Controller, WaitsForTheMachineEndOnTheTickCount)
{
    vx::SimScenario scenario = Scenario();
    // With -1 neither the identity nor the homing is ever finished in the simulator, so the client
    // has to give up by itself.
    scenario.identityPolls = -1;
    scenario.homePolls = -1;
    // Set up before Begin, so that the threads see the test's clock from their start.
    platform::test::Clock clock(1000);
    Begin(scenario);
    scanner->Post(0, 0);
    // The condition also drives the time: each poll moves the clock on by 500 ticks, so the
    // timeouts run out without being waited for in real time.
    ASSERT_TRUE(WaitNotices([&clock](const std::vector<Notice>& all) {
        clock.Advance(500);
        return !all.empty() && all.back().code == 1 && all.back().value >= 11;
    }));
    EXPECT_EQ(process->Notices().back(), (Notice{1, 13})) << "the identity never came";
    EXPECT_EQ(RecordOf({"scannerid.17"}), std::vector<std::string>{"scannerid.17()"});

    // Tried on the same client after its connect ended with status 13; the axes are already
    // attached at that stage.
    HomeRequest home;
    home.selector = 3;
    scanner->Post(2, reinterpret_cast<intptr_t>(&home));
    // The limit of 2000 rounds lets the test fail at the assertion below, where an open loop would
    // hang if done were not set.
    for (int i = 0; i < 2000 && !home.done; ++i) {
        clock.Advance(500);
        platform::win::Sleep(10);
    }
    ASSERT_TRUE(home.done.load());
    // A homing that times out still sets done; the log is where the failure is checked.
    EXPECT_NE(LogText().find("VX Error:-\r\nHoming Timed Out\r\n"), std::string::npos);
}

// Builds each sink of the program with a null owner.
std::vector<std::unique_ptr<CVXEventSink>> AllSinks()
{
    // The order is that of the tables "own" and "sources" in the test below, which are read with
    // the same index. A sink added here needs its place in both, and the counts of 6 there change
    // with it.
    std::vector<std::unique_ptr<CVXEventSink>> sinks;
    sinks.push_back(std::make_unique<CVXCalibrationEvents>(nullptr));
    sinks.push_back(std::make_unique<CVXDataEvents>(nullptr));
    sinks.push_back(std::make_unique<CVXErrorEvents>(nullptr));
    sinks.push_back(std::make_unique<CVXSphereEvents>());
    sinks.push_back(std::make_unique<CVXMotionEvents>(nullptr));
    sinks.push_back(std::make_unique<CVXProbeEvents>(nullptr));
    return sinks;
}

TEST_F(Controller, SinksAnswerOnlyTheirInterfacesAndGiveTheirCookieBack)
{
    namespace ids = vx::ids;
    const char* const own[6] = {ids::kCalibrationEvents[0], ids::kDataEvents[0],   ids::kErrorEvents[0],
                                ids::kSphereEvents[0],      ids::kMotionEvents[0], ids::kProbeEvents[0]};
    const Role sources[6] = {Role::ProbeCalibration, Role::DataLogger, Role::Controller,
                             Role::SphereMeasure,    Role::Motion,     Role::Probe};
    std::vector<std::unique_ptr<CVXEventSink>> sinks = AllSinks();
    for (int i = 0; i < 6; ++i) {
        CVXEventSink& sink = *sinks[i];
        void* out = nullptr;
        // A sink answers to its own event interface and to the two general ones, and each time
        // returns the same pointer.
        for (const char* iid : {own[i], ids::kUnknown, ids::kDispatch}) {
            EXPECT_EQ(sink.QueryInterface(iid, &out), 0) << i;
            EXPECT_EQ(out, static_cast<vx::IVxEventSink*>(&sink));
        }
        // Asks for the interface of the next sink in the table; the last one wraps around to the
        // first. "out" still holds the pointer from the loop above, so the null check shows that a
        // refusal clears it.
        EXPECT_LT(sink.QueryInterface(own[(i + 1) % 6], &out), 0) << i;
        EXPECT_EQ(out, nullptr);
        // Both calls return 1, because the count does not control the lifetime: the sinks belong
        // to their unique_ptr, and Release does not delete them.
        EXPECT_EQ(sink.AddRef(), 1u);
        EXPECT_EQ(sink.Release(), 1u);
        // Ignored identifiers touch no owner.
        EXPECT_EQ(sink.Invoke(99, {}), 0);

        // The reference that Create returns belongs to the test and is given back at the end of
        // the pass, after the sink has been taken off.
        vx::IVxObject* source = vx::VxServer::Create(sources[i]);
        ASSERT_NE(source, nullptr);
        // The next sink listens to a different interface, so this source has to turn it down
        // before the right sink is tried.
        EXPECT_FALSE(sinks[(i + 1) % 6]->Advise(source)) << "another event interface";
        ASSERT_TRUE(sink.Advise(source)) << i;
        EXPECT_NE(sink.Cookie(), CVXEventSink::kNotAdvised);
        sink.Unadvise();
        // The cookie returns to its empty value, which marks the sink as free to be advised again.
        EXPECT_EQ(sink.Cookie(), CVXEventSink::kNotAdvised);
        source->Release();
    }
}

} // namespace
} // namespace controller_test
