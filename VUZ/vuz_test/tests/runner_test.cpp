// The runner of test rows: muted channels and restored switches, the clearing of what rows made
// (and only that), the whole-suite reports and the group rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_OutputHandlers.h"
#include "VUZ/vuz_test/TestRunner.h"
#include "VUZ/vuz_test/VUZ_TestLaunch.inl"
#include "VUZ/vuz_test/tests/dump_root.h"

namespace {

using command_test::CommandHarness;
using command_test::Lines;

// Carries facts from the rows to the tests and back, since a row runs on an object the test never
// sees. Entities are remembered by serial number, because one may be destroyed and its address
// given to another.
struct RunnerEntities {
    uint64_t visible = 0, hidden = 0, locked = 0, reused = 0;
    std::vector<uint64_t> seenBySecondRow;
    VUZ::CPointSet* destroyMe = nullptr; // made before the run, destroyed by the row itself
    CommandHarness* harness = nullptr;
};
// Reset by each RunnerHarness. The harness pointer in it is good only while that harness lives, so
// the rows that use it must not run without one.
RunnerEntities g_runnerEntities;

// Lists what is in the model at this moment. A destroyed entity is missing, while one merely moved
// or hidden would still appear.
std::vector<uint64_t> RunnerSerials()
{
    VUZ::CEntityListAll<VUZ::CRealEntity> all;
    std::vector<uint64_t> serials;
    for (int i = 0; i < all.Size(); ++i)
        serials.push_back(all[i]->GetSerialNumber());
    return serials;
}

bool RunnerHas(const std::vector<uint64_t>& serials, uint64_t s)
{
    return std::find(serials.begin(), serials.end(), s) != serials.end();
}

struct RunnerProbe : VUZ::CAbstractEntity {
    // One text on each of four channels, so that a test can tell which are muted. The text on the
    // test channel is what makes this row count as failed.
    void Speaks()
    {
        VUZ::Output.ShowText("probe text");
        VUZ::Output.Warning("probe warning");
        VUZ::Output.TestOut("probe failure");
        VUZ::Output.Error("probe error");
    }
    // Makes one entity for each case the runner must tell apart: visible, hidden, still locked,
    // and one that may sit at the address of an entity from before the run. Only the visible and
    // the last one should be cleared.
    void Makes()
    {
        RunnerEntities& r = g_runnerEntities;
        r.visible = r.harness->Make<VUZ::CPointSet>()->GetSerialNumber();
        VUZ::CPointSet* hidden = r.harness->Make<VUZ::CPointSet>();
        r.harness->Hide(hidden);
        r.hidden = hidden->GetSerialNumber();
        // No holder takes this one over, so it keeps its creator's lock and the runner has to
        // leave it alone.
        r.locked = (new VUZ::CPointSet())->GetSerialNumber(); // still held by its creator
        // The allocator may hand the next entity the freed address of one the user had.
        delete r.destroyMe;
        // Cleared so that the dangling pointer cannot be deleted a second time if the row runs
        // again.
        r.destroyMe = nullptr;
        // A runner that knew the older entities by address alone could take this one for the
        // user's and keep it.
        r.reused = r.harness->Make<VUZ::CPointSet>()->GetSerialNumber();
    }
    // Must be the row directly after Makes: it shows whether the clearing is done between rows or
    // only at the end of the range.
    void Observes() { g_runnerEntities.seenBySecondRow = RunnerSerials(); }
    void Passes() {}
};

// The order of the rows matters, as the tests build ranges by adding to the index of the first
// one.
void RunnerRows(VUZ::CCommandTranslator& t)
{
    static const VUZ::sMenuRow kRows[] = {
        VUZ::TestMemberRow<RunnerProbe, &RunnerProbe::Speaks>("Speaks", nullptr),
        VUZ::TestMemberRow<RunnerProbe, &RunnerProbe::Makes>("Makes", nullptr),
        VUZ::TestMemberRow<RunnerProbe, &RunnerProbe::Observes>("Observes", nullptr),
        VUZ::TestMemberRow<RunnerProbe, &RunnerProbe::Passes>("Passes", nullptr),
    };
    t.StartPopup("RunnerRows");
    VUZ::BuildMenu(t, kRows);
    t.EndPopup();
}

// A harness whose table holds the test menu and, after it, the rows above; the console handlers are
// the application's own, so that the show switches act.
struct RunnerHarness : CommandHarness {
    RunnerHarness() : CommandHarness(true)
    {
        // Added after the standard menus, so these rows get indices past the real tests and do not
        // shift them.
        RunnerRows(Table());
        // Replaces the capturing handlers of the base. A test that wants captured texts must
        // install its own callback after making this harness.
        VUZ::InstallOutputHandlers();
        // The histories belong to the global window and still hold the lines of earlier tests, so
        // both are emptied.
        VUZ::Window.GetCommandWindow().ClearHistory_Command();
        VUZ::Window.GetCommandWindow().ClearHistory_Debug();
        VUZ::ResetTestRunFailures();
        g_runnerEntities = RunnerEntities{};
        // Has to follow the reset above, which sets the pointer to null.
        g_runnerEntities.harness = this;
    }
    // The list of failures is global; emptying it here keeps a planted failure from showing up in
    // a later test.
    ~RunnerHarness() { VUZ::ResetTestRunFailures(); }
    static int Row(const char* name) { return Find((std::string("RunnerRows") + name).c_str()); }
    // Copies the lines out, so that a result stays valid after the window's history is cleared.
    static command_test::Lines History(bool debug)
    {
        command_test::Lines lines;
        VUZ::CZPK_CommandWindow& cw = VUZ::Window.GetCommandWindow();
        const int n = debug ? cw.GetHistoryCount_Debug() : cw.GetHistoryCount_Command();
        for (int i = 0; i < n; ++i)
            lines.push_back((debug ? cw.GetHistory_Debug(i) : cw.GetHistory_Command(i)).GetString());
        return lines;
    }
    static command_test::Lines Printed() { return History(false); }
    static command_test::Lines DebugPrinted() { return History(true); }
};

bool RunnerContains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// For lines that end in a measured time or a count, where only the beginning is known. A prefix
// found at position 0 is a match.
bool RunnerStartsWith(const Lines& lines, const std::string& prefix)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

std::string RunnerRead(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(TestRunner, MutesTextsDuringARangeAndRestoresEverySwitch)
{
    struct Case {
        const char* name;
        int rows; // 0: first == end, -1: first > end
        bool switchesBefore;
    };
    const Case cases[] = {{"empty", 0, false}, {"reversed", -1, true}, {"one row", 1, false}, {"one row", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunnerHarness h;
        // The state before the run differs between cases, so the result cannot depend on what the
        // user had switched on.
        VUZ::SetShowTextOutput(c.switchesBefore);
        VUZ::SetShowWarningOutput(c.switchesBefore);
        VUZ::SetShowErrorOutput(c.switchesBefore);
        VUZ::SetShowTestOutput(c.switchesBefore);
        VUZ::Output.SetAnnotationText("before");
        const int first = RunnerHarness::Row("Speaks");
        // The three kinds of range come from one sum: with first = 500, rows of 0, -1 and 1 give
        // ends of 500, 499 and 501. The first two hold no row.
        VUZ::RunTestRange(first, first + c.rows);
        const Lines during = RunnerHarness::Printed();
        if (c.rows > 0) {
            EXPECT_FALSE(RunnerContains(during, "probe text"));
            EXPECT_FALSE(RunnerContains(during, "Warning - probe warning"));
            // Failures and errors are printed even where the case had switched them off, while
            // plain texts and warnings are muted even where they were on.
            EXPECT_TRUE(RunnerContains(during, "probe failure"));
            EXPECT_TRUE(RunnerContains(during, "Error - probe error"));
            EXPECT_TRUE(RunnerContains(RunnerHarness::DebugPrinted(), "Running test: RunnerRowsSpeaks"));
            EXPECT_EQ(VUZ::TestRunFailures(), std::vector<std::string>{"RunnerRowsSpeaks"});
        } else {
            EXPECT_TRUE(during.empty());
            EXPECT_TRUE(RunnerHarness::DebugPrinted().empty());
        }
        // The annotation ends up empty and does not go back to "before", also when the range held
        // no row.
        EXPECT_STREQ(VUZ::Viewport.GetAnnotationText().GetString(), "");
        VUZ::Window.GetCommandWindow().ClearHistory_Command();
        // One text for each channel shows the state of its switch. All four must print even where
        // the case had switched them off: after a run the channels are on, whatever they were
        // before.
        VUZ::Output.ShowText("t");
        VUZ::Output.Warning("w");
        VUZ::Output.TestOut("x");
        VUZ::Output.Error("e");
        EXPECT_EQ(RunnerHarness::Printed(), (Lines{"t", "Warning - w", "x", "Error - e"}));
    }
}

TEST(TestRunner, DestroysOnlyWhatTheRowsMade)
{
    RunnerHarness h;
    // Stands for an entity the user already had; it must survive the run.
    const uint64_t before = h.Make<VUZ::CPointSet>()->GetSerialNumber();
    g_runnerEntities.destroyMe = h.Make<VUZ::CPointSet>();
    // The end is one past Observes, so exactly two rows run, Makes and then Observes.
    VUZ::RunTestRange(RunnerHarness::Row("Makes"), RunnerHarness::Row("Observes") + 1);
    const RunnerEntities& r = g_runnerEntities;
    // Gone before the next row ran, not moved aside.
    EXPECT_FALSE(RunnerHas(r.seenBySecondRow, r.visible));
    EXPECT_FALSE(RunnerHas(r.seenBySecondRow, r.reused));
    EXPECT_TRUE(RunnerHas(r.seenBySecondRow, before));
    const std::vector<uint64_t> after = RunnerSerials();
    EXPECT_TRUE(RunnerHas(after, before));
    EXPECT_TRUE(RunnerHas(after, r.hidden));
    EXPECT_TRUE(RunnerHas(after, r.locked));
    // The three left are the user's entity, the hidden one and the locked one. Of the other three,
    // the runner cleared two and the row destroyed one itself.
    EXPECT_EQ(after.size(), 3u);
}

TEST(TestRunner, WithoutATranslatorSkipsEveryRow)
{
    // No harness is made in this test, so there is no command translator. The callback is
    // installed by hand to catch the error.
    VUZ::Output.InstallCallback_Error(&command_test::Captured::Error);
    CommandHarness::ClearOutput();
    VUZ::RunTestRange(0, 3);
    // One error for the whole range of three, not one for each row.
    EXPECT_EQ(CommandHarness::Errors(), Lines{"Unable to obtain the command translator object"});
    // The callback is global, so the application's handlers are put back for the tests that
    // follow.
    VUZ::InstallOutputHandlers();
}

TEST(TestRunner, RunAllWritesTheReportsEachIteration)
{
    struct Case {
        bool ctrl;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {true,
         {"Running all tests (iteration 1): ", "Running all tests (iteration 2): ",
          "Running all tests (iteration 3): "}},
        {false, {"Running all tests: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctrl);
        // Dumps are switched off here and the reports are still expected, so writing them does not
        // depend on that switch.
        vuz_test::TestDumpRoot root(false, true, "vuz_runner_");
        RunnerHarness h;
        // Must follow the harness, whose constructor installs the application's handlers over any
        // callback set before.
        VUZ::Output.InstallCallback_ShowText(&command_test::Captured::Text);
        // Narrows "run all" to the one empty row. Without this the command would run the whole
        // suite.
        VUZ::TestRanges.all = {RunnerHarness::Row("Passes"), RunnerHarness::Row("Passes") + 1};
        h.SetCtrl(c.ctrl);
        // With Ctrl the command takes answers, and the 3 is the number of iterations. Without it
        // there is one run, and its text carries no iteration number.
        if (c.ctrl)
            ASSERT_TRUE(h.Run("TestsRUNALLTESTS", {"3", "Y"}));
        else
            ASSERT_TRUE(h.Run("TestsRUNALLTESTS"));
        const Lines texts = CommandHarness::Texts();
        Lines iterations;
        for (const std::string& t : texts)
            if (t.rfind("Running all tests", 0) == 0)
                iterations.push_back(t);
        EXPECT_EQ(iterations, c.lines);
        // Matched by its beginning, as the line ends in a measured time. Each iteration must write
        // it once, so the count equals the number of iteration lines.
        const auto done = std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.rfind("All 1 tests completed in ", 0) == 0;
        });
        EXPECT_EQ(done, static_cast<long>(c.lines.size()));
        EXPECT_TRUE(RunnerStartsWith(texts, "Number of untested functions: "));
        const std::string times = RunnerRead(root.root / "execTimes.txt");
        // Position 0 means that the file starts with this text; the sections after it are only
        // searched for.
        EXPECT_EQ(times.rfind("Number of debug objects = ", 0), 0u);
        EXPECT_NE(times.find("\n  Times - over 0 ms:\n"), std::string::npos);
        EXPECT_NE(times.find("\n  Total profiling time = "), std::string::npos);
        const std::string calls = RunnerRead(root.root / "funcCalls.txt");
        EXPECT_NE(calls.find("\n  Calls - over 0 calls:\n"), std::string::npos);
        // The list of calls has no closing total, unlike the list of times.
        EXPECT_EQ(calls.find("Total"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(root.root / "untestedFunctions.txt"));
    }
}

TEST(TestRunner, RefusedDumpRootReportsEachMissingReport)
{
    namespace fs = std::filesystem;
    vuz_test::TestDumpRoot target(false, true, "vuz_runner_target_");
    const fs::path link = fs::temp_directory_path() / ("vuz_runner_link_" + std::to_string(getpid()));
    // A link left by an earlier process with the same id would make the creation below fail.
    fs::remove(link);
    fs::create_directory_symlink(target.root, link);
    // The root is now a symbolic link, although to a real folder. The last argument lets the new
    // value replace one that is already set.
    setenv("VUZ_DUMP_ROOT", link.c_str(), 1);
    {
        RunnerHarness h;
        VUZ::Output.InstallCallback_Error(&command_test::Captured::Error);
        VUZ::TestRanges.all = {RunnerHarness::Row("Passes"), RunnerHarness::Row("Passes") + 1};
        ASSERT_TRUE(h.Run("TestsRUNALLTESTS"));
        // Each report is tried on its own: a refused first one does not stop the other two, and
        // each has its own error.
        EXPECT_EQ(CommandHarness::Errors(),
                  (Lines{"Unable to write test report execTimes.txt", "Unable to write test report funcCalls.txt",
                         "Unable to write test report untestedFunctions.txt"}));
        // Reports that could not be written do not make a test row fail.
        EXPECT_TRUE(VUZ::TestRunFailures().empty());
    }
    // Removes the link only, not the folder it points to. The harness is gone by then, as its
    // scope has closed.
    fs::remove(link);
}

TEST(TestRunner, GroupRowReportsTheSizeOfItsRange)
{
    RunnerHarness h;
    VUZ::Output.InstallCallback_ShowText(&command_test::Captured::Text);
    VUZ::Output.InstallCallback_DebugOut(&command_test::Captured::Debug);
    // Speaks, Makes and Observes stand in for the curve tests. The group command takes its rows
    // from this range, so it must be set after the harness has built the menu.
    VUZ::TestRanges.curves = {RunnerHarness::Row("Speaks"), RunnerHarness::Row("Speaks") + 3};
    ASSERT_TRUE(h.Run("TestsRunGroupCNURBS_Curve"));
    EXPECT_TRUE(RunnerContains(CommandHarness::Debugs(), "Running CNURBS_Curve tests:"));
    // The 3 is the number of rows in the range, end minus first, and counts Speaks although that
    // row fails.
    EXPECT_TRUE(RunnerStartsWith(CommandHarness::Texts(), "All 3 CNURBS_Curve tests completed in "));
}
