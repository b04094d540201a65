// The test frame inside the application: the launcher of test rows, the test menu and the
// verdicts of a "runtime_tests" run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Misc/VUZ_MD5CheckSum.h"
#include "VUZ/vuz_test/VUZ_TestFrame.h"
#include "VUZ/vuz_test/VUZ_TestLaunch.inl"

namespace {

using command_test::CommandHarness;

// Reads the count from the global list header, so a launched object that was not destroyed shows
// up as one more entity.
int AbstractEntities() { return VUZ::CParallelLinkListElement<VUZ::CAbstractEntity>::m_GlobalListHeader.m_count; }

// Rows of the tests' own: each does what a test body may do wrong, or right.
struct FrameRunProbe : VUZ::CAbstractEntity {
    // The text is kept in a function-local static because the probe object is gone by the time the
    // test reads it.
    static std::string& PaneSeen()
    {
        static std::string pane;
        return pane;
    }
    void SeePane() { PaneSeen() = CommandHarness::Pane1(); }
    void FalseAssertion() { VUZ::TestAssert(false, "a == b", "FrameRunProbe::FalseAssertion"); }
    void Throws() { throw std::runtime_error("planted throw"); }
    // The expected text "0x1" is far shorter than a full digest and so cannot equal one. This is
    // the one row here that raises TestFailureCount.
    void Mismatch() { VUZ::CheckMD5CRC("0x1", VUZ::sMD5CheckSumValue{}, "f", 1, "FrameRunProbe::Mismatch"); }
    // Error output alone does not make a row fail, so this row is absent from the list of
    // failures.
    void PassesWithErrorText() { VUZ::Output.Error("an operation's error text"); }
};

void FrameRunRows(VUZ::CCommandTranslator& t)
{
    static const VUZ::sMenuRow kRows[] = {
        VUZ::TestMemberRow<FrameRunProbe, &FrameRunProbe::FalseAssertion>("FalseAssertion", nullptr),
        VUZ::TestMemberRow<FrameRunProbe, &FrameRunProbe::Throws>("Throws", nullptr),
        VUZ::TestMemberRow<FrameRunProbe, &FrameRunProbe::Mismatch>("Mismatch", nullptr),
        VUZ::TestMemberRow<FrameRunProbe, &FrameRunProbe::PassesWithErrorText>("PassesWithErrorText", nullptr),
    };
    t.StartPopup("FrameRows");
    // The range is half open: first is the index the next row will get, end the index after the
    // last row. With 10 commands before and four rows it is 10 to 14. Both reads must enclose
    // BuildMenu directly.
    VUZ::TestRanges.all.first = t.GetNumCommands();
    VUZ::BuildMenu(t, kRows);
    VUZ::TestRanges.all.end = t.GetNumCommands();
    t.EndPopup();
}

} // namespace

TEST(TestLaunch, ShowsWorkingThenReadyAndLeavesNoObject)
{
    CommandHarness h;
    const int entities = AbstractEntities();
    const int frames = CommandHarness::Redraws();
    // The pane is read from inside the running row, as "Working..." is there only while the launch
    // lasts.
    h.Launch<FrameRunProbe>(&FrameRunProbe::SeePane, {}, &VUZ::LaunchTestMember<FrameRunProbe>);
    EXPECT_EQ(FrameRunProbe::PaneSeen(), "Working...");
    EXPECT_EQ(CommandHarness::Pane1(), "Ready");
    EXPECT_EQ(CommandHarness::Redraws(), frames + 1);
    EXPECT_EQ(AbstractEntities(), entities);

    // A throw reaches the translator; the object is left as it was.
    const int caught = VUZ::CommandExceptionCount();
    h.Launch<FrameRunProbe>(&FrameRunProbe::Throws, {}, &VUZ::LaunchTestMember<FrameRunProbe>);
    EXPECT_EQ(VUZ::CommandExceptionCount(), caught + 1);
    EXPECT_EQ(CommandHarness::Errors(), command_test::Lines{"planted throw"});
    EXPECT_EQ(AbstractEntities(), entities + 1);
}

TEST(TestMenu, RowsAndRanges)
{
    CommandHarness h(true);
    const int all = CommandHarness::Find("TestsRUNALLTESTS");
    ASSERT_GE(all, 0);
    // A copy, not a reference: the second menu build further down writes TestRanges anew, and the
    // old values are needed for comparison.
    const VUZ::sTestRanges r = VUZ::TestRanges;
    EXPECT_GT(r.all.first, all);
    EXPECT_EQ(r.pointSets.first, r.all.first);
    EXPECT_LE(r.surfaces.end, r.all.end);
    const int memTest = CommandHarness::Find("TestsMiscTestsVUZ_MemTest_000");
    EXPECT_GE(memTest, r.surfaces.end);
    EXPECT_LT(memTest, r.all.end);
    // The four groups add up to 395 rows, so at least 51 of the 446 belong to no group. Adding or
    // removing a test row means changing the number of its group and the total.
    EXPECT_EQ(r.all.Size(), 446);
    EXPECT_EQ(r.pointSets.Size(), 118);
    EXPECT_EQ(r.curves.Size(), 71);
    EXPECT_EQ(r.surfaces.Size(), 116);
    EXPECT_EQ(r.triangulations.Size(), 90);
    const int copy = CommandHarness::Find("TestsCNURBS_CurveCopy_000");
    EXPECT_GE(copy, r.curves.first);
    EXPECT_LT(copy, r.curves.end);
    EXPECT_GE(CommandHarness::Find("TestsRunGroupCNURBS_Curve"), 0);
    // A second build moves no range relative to its popups.
    CommandHarness::Table().CreateStandardMenus();
    // Absolute indices may shift when the menus are built once more into the same table, so only
    // the distance from the "run all" row is compared.
    EXPECT_EQ(VUZ::TestRanges.all.first - CommandHarness::Find("TestsRUNALLTESTS"), r.all.first - all);
    EXPECT_EQ(VUZ::TestRanges.all.Size(), 446);
}

TEST(TestVerdicts, RuntimeRunNamesTheFailedRows)
{
    // Must come before Start, so that the application builds its menu from the four probe rows.
    VUZ::CCommandTranslator::SetStandardMenuBuilder(&FrameRunRows);
    shell_test::App app;
    ASSERT_EQ(app.Start("runtime_tests"), 0);
    EXPECT_EQ(VUZ::TestRunFailures(),
              (std::vector<std::string>{"FrameRowsFalseAssertion", "FrameRowsThrows", "FrameRowsMismatch"}));
    // Three rows failed but the count is 1: a false assertion and a throw put their row on the
    // list, while only the digest mismatch is counted.
    EXPECT_EQ(VUZ::TestFailureCount.load(), 1);
    const auto boxes = platform::test::MessageBoxLog();
    // One box for the whole run, not one for each failed row.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Test failures encountered");
}
