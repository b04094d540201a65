/*
 * Runs the mechanism sub tests one by one without a machine. A scripted scanner records their
 * commands and supplies parameters, positions and the answer to moves; a small owner test gathers
 * the log entries and ends. A body reads the settings, usually calls Start, feeds sample blocks
 * through OnData and then calls OnLoggingDone. True from that call means the run may go on, while
 * false means either that another step has begun or that the whole test has ended, which the list
 * of ends tells apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "subtest_fixture.h"

namespace {

using diags_test::Entry;
using diags_test::SubTestBench;

// Feeds rows of three columns (P, Q, R) as one block.
void FeedRows(CSubTest& sub, std::vector<double> values, int columns)
{
    // The column count is free: the axis move test passes one row of 12. The division drops an
    // incomplete last row.
    int rows = static_cast<int>(values.size()) / columns;
    sub.OnData(&rows, &columns, values.data());
}

class AxesEnableSubTest : public SubTestBench {
protected:
    void SetUp() override
    {
        SubTestBench::SetUp();
        // A sample period of 2 clock periods of 0.01 s gives 0.02 s between rows, the base of
        // every speed worked out below.
        WriteIni("[Enable SubTest]\nProgress Size=10\nSample Count=100\nSample "
                 "Period=2\nSample Check Count=3\n"
                 "Max Pos Drift=0.5\nMax Vel=10\n[Mechanism Test]\nClock Period=0.01\n");
    }
};

TEST_F(AxesEnableSubTest, LogsItsChannelsAndSwitchesTheServosOn)
{
    CSubTestAxesEnable sub(&owner, nullptr, nullptr, &scanner);
    int start = 4;
    sub.ReadSettings(TheApp().IniPath(), &start);
    EXPECT_EQ(sub.name, "Axes Enable");
    EXPECT_EQ(sub.progressStart, 4);
    // "Progress Size" is the end point itself and is not added to the start: from 4 it ends at 10,
    // not at 14.
    EXPECT_EQ(sub.GetProgressEnd(), 10);
    sub.Start();
    // Logging starts before the servos are switched on, so the samples cover the moment of
    // switching.
    EXPECT_EQ(scanner.Commands(),
              (std::vector<std::string>{"11 " + TheApp().resultsFolder +
                                            "/Axes Enable.Log P.51:1 Q.51:1 R.51:1 P.135:1 Q.135:1 R.135:1 "
                                            "P.11:1 Q.11:1 R.11:1",
                                        "13 on 4"}));
}

TEST_F(AxesEnableSubTest, AnAxisMovesOnlyAfterEnoughSamplesInARow)
{
    // Period 0.02 s: a step of 0.3 is a speed of 15, above "Max Vel"; drift is
    // against the first sample.
    const struct {
        const char* label;
        // Three bad samples in a row are needed. P runs with steps of 0.3, so three speeds of 15
        // make it fail. Q and R jump by 0.6 and stay there, over the drift limit of 0.5 for three
        // rows. In the spike row two bad samples are followed by a still one, twice, so the count
        // never reaches 3.
        std::vector<double> rows; // P, Q, R per row
        const char* details;
    } cases[] = {
        {"still", {0, 0, 0, 0, 0, 0, 0.01, 0, 0, 0, 0, 0}, ""},
        // A spike counts twice (out and back); a still sample between spikes
        // resets.
        {"spikes reset", {0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"P runs", {0, 0, 0, 0.3, 0, 0, 0.6, 0, 0, 0.9, 0, 0, 0.9, 0, 0}, "P axis moved on enable\n"},
        {"Q and R drift",
         {0, 0, 0, 0, 0.6, 0.6, 0, 0.6, 0.6, 0, 0.6, 0.6},
         "Q axis moved on enable\nR axis moved on enable\n"},
    };
    for (const auto& c : cases) {
        diags_test::ScriptedScanner commands;
        diags_test::EntryTest test;
        CSubTestAxesEnable sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        FeedRows(sub, c.rows, 3);
        // An empty details text marks a row that is expected to pass.
        const bool passed = std::string(c.details).empty();
        // A later block is ignored once the run is stopped.
        if (!passed)
            FeedRows(sub, {5, 5, 5, 9, 9, 9, 1, 1, 1, 7, 7, 7}, 3);
        EXPECT_EQ(sub.OnLoggingDone(), passed) << c.label;
        // One entry, with just the axes of the first block. The wild values of the second block
        // move all three axes and must add nothing.
        EXPECT_EQ(test.entries, (std::vector<Entry>{{"Axes Enable", passed, c.details, false}})) << c.label;
        commands.Drain();
        if (passed) {
            EXPECT_TRUE(test.ends.empty()) << c.label;
            continue;
        }
        // The servos go off first and code 12 follows. The scanner is new for each row, so the
        // list holds this row's commands alone.
        EXPECT_EQ(commands.Commands(), (std::vector<std::string>{"13 off 4", "12"})) << c.label;
        ASSERT_EQ(test.ends.size(), 1u) << c.label;
        EXPECT_EQ(test.ends[0].title, LoadDiagString(1106));
        EXPECT_EQ(test.ends[0].text, LoadDiagString(1006));
    }
}

} // namespace

namespace {

class HomeSubTests : public SubTestBench {
protected:
    void SetUp() override
    {
        SubTestBench::SetUp();
        // The keys are parameter number and axis, with 1 to 3 for P, Q and R. The order matters,
        // because a test below reaches the 11.2 entry as parameters[1].
        scanner.parameters = {{"11.1", "0x0"},   {"11.2", "0x0"},    {"11.3", "0x0"},
                              {"150.1", "10.5"}, {"150.2", "20.25"}, {"150.3", "-3"}};
    }
};

TEST_F(HomeSubTests, PQRHomeNeedsAllThreeHomedFlagsWithinOneBlock)
{
    WriteIni("[Mechanism Test]\nHome 1 Per=20\nHome 2 Per=30\nAxis Home Sample "
             "Count=50\nAxis Home Sample Period=1\n");
    CSubTestPQRHome sub(&owner, nullptr, nullptr, &scanner);
    int start = 12;
    sub.ReadSettings(TheApp().IniPath(), &start);
    // The end of the whole sub test comes from "Home 2 Per"; the 20 of "Home 1 Per" is not the
    // end.
    EXPECT_EQ(sub.GetProgressEnd(), 30);
    sub.Start();
    // P and R are homed in the second row and Q in the third. No row has all three, but each flag
    // is seen within the block, and that is enough for step A.
    FeedRows(sub, {0, 0, 0, 1, 0, 1, 0, 1, 0}, 3);
    EXPECT_FALSE(sub.OnLoggingDone()); // step B starts
    // Here P is homed in one block and Q and R in the next. Flags are not carried over between
    // blocks, so step B times out.
    FeedRows(sub, {1, 0, 0}, 3);
    FeedRows(sub, {0, 1, 1}, 3);
    EXPECT_FALSE(sub.OnLoggingDone());
    EXPECT_EQ(owner.entries,
              (std::vector<Entry>{{"PQR Home", true, "", false}, {"PQR Home", false, "Timed Out", false}}));
    ASSERT_EQ(owner.ends.size(), 1u);
    EXPECT_EQ(owner.ends[0].title, LoadDiagString(1109));
    scanner.Drain();
    const std::vector<std::string> commands = scanner.Commands();
    const std::string results = TheApp().resultsFolder;
    // Picked out by count because other commands lie between the two logging starts. Step B logs
    // six more channels than step A.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "11 " + results + "/PQR Home A.Log P.403:1 Q.403:1 R.403:1"),
              1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(),
                         "11 " + results +
                             "/PQR Home B.Log P.403:1 Q.403:1 R.403:1 ZovAna1.6:4 ZovAna1.7:4 "
                             "ZovAna2.6:4 ZovAna2.7:4 ZovAna3.6:4 ZovAna3.7:4"),
              1);
    EXPECT_EQ(commands.back(), "13 off 4");
}

TEST_F(HomeSubTests, PQRHomeKeepsTheHomePositionAfterStepB)
{
    CSubTestPQRHome sub(&owner, nullptr, nullptr, &scanner);
    sub.ReadSettings(TheApp().IniPath(), nullptr);
    // The fault is there for step A only and is cleared before step B. It leaves a remark in the
    // first entry but does not make it fail.
    scanner.parameters[1].second = "0x4"; // Q faulted
    sub.Start();
    scanner.parameters[1].second = "0x0";
    FeedRows(sub, {1, 1, 1}, 3);
    EXPECT_FALSE(sub.OnLoggingDone());
    FeedRows(sub, {1, 1, 1}, 3);
    EXPECT_TRUE(sub.OnLoggingDone());
    EXPECT_EQ(owner.entries,
              (std::vector<Entry>{{"PQR Home", true, "Axis Fault Detected", false}, {"PQR Home", true, "", false}}));
    // These are the 150.1 to 150.3 values set up by the fixture, turned from text into numbers.
    EXPECT_EQ(std::vector<double>(sub.GetHomeValues(), sub.GetHomeValues() + 3),
              (std::vector<double>{10.5, 20.25, -3}));
    // The servos are switched on exactly once over both steps.
    EXPECT_EQ(scanner.Count("13 on 4"), 1);
    EXPECT_TRUE(owner.ends.empty());
}

TEST_F(HomeSubTests, XYZHomeJudgesRepeatabilityAndEndsOnlyWhenItMust)
{
    const struct {
        const char* label;
        // Written to the ini as it stands. The empty value also marks the one row whose entry is
        // expected to pass.
        const char* failThenStop;
        bool homed;
        double tolerance;
        bool goesOn;
        const char* details;
    } cases[] = {
        {"within", "", true, 0.5, true,
         "P Homing Repeatability: 0.250\nQ Homing Repeatability: 0.000\nR Homing "
         "Repeatability: 0.125\n"},
        {"outside, stop", "true", true, 0.2, false,
         "P Homing Repeatability: 0.250\nQ Homing Repeatability: 0.000\nR Homing "
         "Repeatability: 0.125\n"},
        {"outside, go on", "false", true, 0.2, true,
         "P Homing Repeatability: 0.250\nQ Homing Repeatability: 0.000\nR Homing "
         "Repeatability: 0.125\n"},
        {"time out", "false", false, 0.5, false, "Time Out\n"},
    };
    for (const auto& c : cases) {
        WriteIni(std::string("[Home XYZ SubTest]\nHome Pod Tol=") + std::to_string(c.tolerance) +
                 "\n[Mechanism Test]\nFail Then Stop Test=" + c.failThenStop + "\n");
        diags_test::ScriptedScanner commands;
        commands.parameters = scanner.parameters;
        diags_test::EntryTest test;
        CSubTestXYZHome sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        const double window = 1.5;
        // The home positions read back are 10.5, 20.25 and -3, so the differences are 0.25, 0 and
        // 0.125. A tolerance of 0.5 accepts them; 0.2 fails on P alone.
        const CMaPoint home(10.25, 20.25, -2.875);
        sub.SetReference(&window, &home);
        sub.Start();
        // Without a block no axis is ever seen homed, and the end of logging then counts as a time
        // out.
        if (c.homed)
            FeedRows(sub, {0, 1, 0, 1, 0, 1}, 3);
        EXPECT_EQ(sub.OnLoggingDone(), c.goesOn) << c.label;
        // Going on is not the same as passing: the "outside, go on" row lets the run continue
        // although its entry is a failure. A time out ends the run even with "false".
        const bool passed = c.goesOn && std::string(c.failThenStop).empty();
        EXPECT_EQ(test.entries, (std::vector<Entry>{{"XYZ Home", passed, c.details, false}})) << c.label;
        commands.Drain();
        // The window value 1.5 from SetReference is written back just when the run ends here; a
        // run that goes on still needs the current one.
        EXPECT_EQ(commands.Count("15 write 159.3=1.500"), c.goesOn ? 0 : 1) << c.label;
        ASSERT_EQ(test.ends.size(), c.goesOn ? 0u : 1u) << c.label;
        if (!c.goesOn) {
            EXPECT_EQ(test.ends[0].title, LoadDiagString(1109)) << c.label;
        }
    }
}

} // namespace

namespace {

class AxisMoveSubTest : public SubTestBench {};

TEST_F(AxisMoveSubTest, StepsRetryOnceAndFailOnWrongDistanceOrDrift)
{
    const struct {
        const char* label;
        double position[3];
        // Compared with the number of entries logged so far, so 2 means the third step, the one
        // for R.
        int invalidInStep; // -1: none
        bool accept;
        int passes;
        const char* failure; // the details of the failed entry, or null
        // Counted by the servo commands. Wrong distances get one retry; drift and a rejected move
        // fail at once.
        int retries;
    } cases[] = {
        {"all in tolerance", {2, 2, 2}, -1, true, 3, nullptr, 0},
        {"P retried negative", {-2, 2, 2}, -1, true, 3, nullptr, 1},
        {"R retried, then fails", {2, 2, 5}, -1, true, 2, "P=2.000 Q=2.000 R=5.000", 1},
        {"drift in the R step", {2, 2, 2}, 2, true, 2, "Invalid move on P axisP=2.000 Q=2.000 R=2.000", 0},
        {"rejected", {2, 2, 2}, -1, false, 0, "MoveRejected", 0},
    };
    // With a distance of 2 and a tolerance of 0.1, a position of 5 is wrong on both tries. The -2
    // is accepted on the retry, which goes the other way.
    WriteIni("[Mechanism Test]\nMove R Per=30\nAxis Move Distance=2\nAxis Move "
             "Tolerance=0.1\n"
             "Axis Move Invalid Move Dist=0.5\n");
    for (const auto& c : cases) {
        diags_test::ScriptedScanner commands;
        std::copy(c.position, c.position + 3, commands.position);
        commands.acceptMoves = c.accept;
        diags_test::EntryTest test;
        CSubTestAxisMove sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        EXPECT_EQ(sub.GetProgressEnd(), 30);
        sub.Start();
        bool done = false;
        // Three axes with one retry each make at most six rounds, so a sub test that never
        // finishes cannot hang the loop.
        for (int step = 0; step < 6 && !done && test.ends.empty(); ++step) {
            // The moving axis settles; in the step asked, P's following error exceeds
            // the limit.
            std::vector<double> row(12, 1.0);
            if (c.invalidInStep >= 0 && test.entries.size() == static_cast<std::size_t>(c.invalidInStep))
                row[6] = 2.0;
            FeedRows(sub, row, 12);
            // The end of the move alone does not finish a step. It is reported before the end of
            // logging, and the result comes from OnLoggingDone.
            EXPECT_FALSE(sub.OnMoveDone(1)) << c.label;
            done = sub.OnLoggingDone();
        }
        char where[96];
        std::snprintf(where, sizeof where, "P=%.3f Q=%.3f R=%.3f", c.position[0], c.position[1], c.position[2]);
        // The scripted position stays the same, so each passed step logs the same text. The
        // rejected row has 0 passes and gives an empty list.
        const std::vector<Entry> passes(c.passes, Entry{"Axis Move", true, where, false});
        std::vector<Entry> expected = passes;
        if (c.failure != nullptr)
            expected.push_back({"Axis Move", false, c.failure, false});
        EXPECT_EQ(test.entries, expected) << c.label;
        EXPECT_EQ(done, c.failure == nullptr) << c.label;
        ASSERT_EQ(test.ends.size(), c.failure == nullptr ? 0u : 1u) << c.label;
        if (c.failure != nullptr) {
            EXPECT_EQ(test.ends[0].title, LoadDiagString(1107)) << c.label;
        }
        commands.Drain();
        // A retry switches the servos on again, so this count equals the number of retries and is
        // 0 for the drift and rejected rows.
        EXPECT_EQ(commands.Count("13 on 4"), c.retries) << c.label;
    }
}

} // namespace
