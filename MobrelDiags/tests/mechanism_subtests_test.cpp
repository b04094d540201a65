#include <gtest/gtest.h>

#include "MobrelDiags/StringTable.h"
#include "MobrelDiags/SubTests/MechanismSubTests.h"
#include "subtest_fixture.h"

namespace {

using diags_test::Entry;
using diags_test::SubTestBench;

// Feeds rows of three columns (P, Q, R) as one block.
void FeedRows(CSubTest& sub, std::vector<double> values, int columns)
{
    int rows = static_cast<int>(values.size()) / columns;
    sub.OnData(&rows, &columns, values.data());
}

class AxesEnableSubTest : public SubTestBench {
protected:
    void SetUp() override
    {
        SubTestBench::SetUp();
        WriteIni("[Enable SubTest]\nProgress Size=10\nSample Count=100\nSample Period=2\nSample Check Count=3\n"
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
    EXPECT_EQ(sub.GetProgressEnd(), 10);
    sub.Start();
    EXPECT_EQ(scanner.Commands(),
              (std::vector<std::string>{"11 " + TheApp().resultsFolder +
                                            "/Axes Enable.Log P.51:1 Q.51:1 R.51:1 P.135:1 Q.135:1 R.135:1 "
                                            "P.11:1 Q.11:1 R.11:1",
                                        "13 on 4"}));
}

TEST_F(AxesEnableSubTest, AnAxisMovesOnlyAfterEnoughSamplesInARow)
{
    // Period 0.02 s: a step of 0.3 is a speed of 15, above "Max Vel"; drift is against the first sample.
    const struct {
        const char* label;
        std::vector<double> rows; // P, Q, R per row
        const char* details;
    } cases[] = {
        {"still", {0, 0, 0, 0, 0, 0, 0.01, 0, 0, 0, 0, 0}, ""},
        // A spike counts twice (out and back); a still sample between spikes resets.
        {"spikes reset", {0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"P runs", {0, 0, 0, 0.3, 0, 0, 0.6, 0, 0, 0.9, 0, 0, 0.9, 0, 0}, "P axis moved on enable\n"},
        {"Q and R drift", {0, 0, 0, 0, 0.6, 0.6, 0, 0.6, 0.6, 0, 0.6, 0.6}, "Q axis moved on enable\nR axis moved on enable\n"},
    };
    for (const auto& c : cases) {
        diags_test::ScriptedScanner commands;
        diags_test::EntryTest test;
        CSubTestAxesEnable sub(&test, nullptr, nullptr, &commands);
        sub.ReadSettings(TheApp().IniPath(), nullptr);
        FeedRows(sub, c.rows, 3);
        const bool passed = std::string(c.details).empty();
        // A later block is ignored once the run is stopped.
        if (!passed)
            FeedRows(sub, {5, 5, 5, 9, 9, 9, 1, 1, 1, 7, 7, 7}, 3);
        EXPECT_EQ(sub.OnLoggingDone(), passed) << c.label;
        EXPECT_EQ(test.entries, (std::vector<Entry>{{"Axes Enable", passed, c.details, false}})) << c.label;
        commands.Drain();
        if (passed) {
            EXPECT_TRUE(test.ends.empty()) << c.label;
            continue;
        }
        EXPECT_EQ(commands.Commands(), (std::vector<std::string>{"13 off 4", "12"})) << c.label;
        ASSERT_EQ(test.ends.size(), 1u) << c.label;
        EXPECT_EQ(test.ends[0].title, LoadDiagString(1106));
        EXPECT_EQ(test.ends[0].text, LoadDiagString(1006));
    }
}

} // namespace
