// The add-in's entry points, its menu, the launcher of its rows, the tool-class frame and the
// exception.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DUD_UravadADA/AddinMenu.h"
#include "DUD_UravadADA/CurvatureAnalyser.h"
#include "DUD_UravadADA/DezidaException.h"
#include "DUD_UravadADA/RidgeLap.h"
#include "DUD_UravadADA/ToolLauncher.h"
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Commands/tests/menu_names.h"
#include "platform/win/win_test.h"
#include "testing/beside_test.h"

// Checks the add-in from the outside in: what its entry points return, the host program loading it
// as a library, the rows it adds to the command table and menu, and the launcher that runs a tool.
// The entry tests call the exported functions in-process and also start the host as a child
// process, judging it by exit code and error text. The launcher and tool tests share one measure,
// the number of listed abstract entities, taken before and after a tool lives. Command rows exist
// only once a harness is up and the handlers have been installed, in that order.
extern "C" int GetAddinType();
extern "C" int InstallHandlers();

namespace {

using command_test::CommandHarness;
using command_test::Lines;
using RuraraZuvoda::CDezidaException;
using RuraraZuvoda::EDezidaException;

// Tests compare this count with an earlier reading, so entities that already exist do not matter.
int AbstractEntities() { return VUZ::CParallelLinkListElement<VUZ::CAbstractEntity>::m_GlobalListHeader.m_count; }

// A tool whose command fails, and one that records that it ran.
struct CFailingTool : VUZ::CAbstractEntity {
    void Fail() { throw CDezidaException(RuraraZuvoda::eDezidaRidgeNotFound); }
};
int g_ranOnAListedObject = 0;
struct CCountingTool : VUZ::CAbstractEntity {
    // Counts while the tool itself is alive, so the stored number includes the tool.
    void Run() { g_ranOnAListedObject = AbstractEntities(); }
};

// The first row of the menu's commands.
int FirstAddinRow(const std::string& firstName)
{
    VUZ::CCommandTranslator& t = CommandHarness::Table();
    for (int i = 0; i < t.GetNumCommands(); ++i)
        if (firstName == t.GetCommandStr(i))
            return i;
    // Callers must check for -1 before using the result as a row index.
    return -1;
}

// The host's exit code and what it wrote to standard error.
int RunHost(const std::string& arguments, std::string* errors)
{
    // The order of the redirections matters: standard error is pointed at the pipe first, then
    // standard output is dropped. The other way round both would go to /dev/null and the errors
    // would be lost.
    const std::string command = suite_testing::BesideTest(DUD_TEST_HOST) + " --headless --batch " + arguments +
                                " 2>&1 >/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[512];
    // Reads to the end of the output before closing the pipe. A line longer than 511 characters
    // arrives in pieces and is joined again. The text is appended, so a caller that reuses its
    // string must clear it between runs.
    while (std::fgets(buffer, sizeof buffer, pipe))
        *errors += buffer;
    const int status = ::pclose(pipe);
    // The exit code can be read only after a normal exit; any other ending gives -1, which matches
    // no code expected here.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(AddinEntry, AnswersTheSameOnEveryCall)
{
    // Before the application has started there is no translator: nothing is registered.
    EXPECT_EQ(InstallHandlers(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetAddinType(), 1);
    CommandHarness h;
    // Taken after the harness is up and before installing, so the difference is what this one call
    // adds.
    const int rows = CommandHarness::Table().GetNumCommands();
    EXPECT_EQ(InstallHandlers(), 0);
    EXPECT_EQ(CommandHarness::Table().GetNumCommands(), rows + 31);
    EXPECT_EQ(GetAddinType(), 1);
}

TEST(AddinEntry, HostLoadsTheLibraryOrEndsWithThree)
{
    std::string errors;
    EXPECT_EQ(RunHost(std::string("--addin ") + suite_testing::BesideTest(DUD_TEST_ADDIN), &errors), 0) << errors;
    errors.clear();
    EXPECT_EQ(RunHost("--addin /nonexistent/libno_such_addin.so", &errors), 3);
    EXPECT_NE(errors.find("libno_such_addin.so"), std::string::npos) << errors;
    EXPECT_NE(errors.find("No such file"), std::string::npos) << errors;
    // A library without the entry points.
    errors.clear();
    // This one is found and loaded but lacks the entry point. The exit code is 3 as for a missing
    // file, so only the error text tells the two apart.
    EXPECT_EQ(RunHost("--addin libz.so.1", &errors), 3);
    EXPECT_NE(errors.find("GetAddinType"), std::string::npos) << errors;
}

TEST(AddinMenu, RowsNamesAndSubPopups)
{
    CommandHarness h;
    ASSERT_EQ(InstallHandlers(), 0);
    const Lines names = command_test::ReadNames("menu_names_rodererad.txt",
                                                command_test::detail::SourceFolder(__FILE__));
    ASSERT_EQ(names.size(), 31u);
    const int first = FirstAddinRow(names.front());
    ASSERT_GE(first, 0);
    VUZ::CCommandTranslator& t = CommandHarness::Table();
    // The first match must lie exactly 31 rows from the end: the add-in's rows come last and are
    // there once. Registered twice, the first match would lie 62 from the end.
    ASSERT_EQ(t.GetNumCommands(), first + 31);
    for (int i = 0; i < 31; ++i)
        EXPECT_EQ(std::string(t.GetCommandStr(first + i)), names[static_cast<std::size_t>(i)]) << i;

    const std::string dump = platform::test::MenuDump(h.Main());
    const Lines items = command_test::MenuItemLines(dump, "RodereRAD");
    ASSERT_EQ(items.size(), 31u) << dump;
    for (const std::string& item : items)
        EXPECT_NE(item.find(" state=0x0 "), std::string::npos) << item; // enabled at the default level
    // The searches below start here, so a popup of the same name in an earlier menu cannot satisfy
    // them.
    const std::size_t top = dump.find("popup \"RodereRAD\"\n");
    ASSERT_NE(top, std::string::npos);
    // "Hole Filling" is empty: the next line is the next popup.
    EXPECT_NE(dump.find("  popup \"Hole Filling\"\n  popup \"Healing\"\n", top), std::string::npos) << dump;
    for (const char* sub : {"RidgeLap", "Utility Methods", "Custom Wax Abutment APIs"})
        EXPECT_NE(dump.find(std::string("  popup \"") + sub + "\"\n", top), std::string::npos) << sub;
}

TEST(AddinMenu, OffsetRidgeAndModifyPonticShareATipNotAHandler)
{
    std::size_t count = 0;
    const VUZ::sMenuRow* rows = RuraraZuvoda::RodereRADRows(&count);
    const VUZ::sMenuRow* offset = nullptr;
    const VUZ::sMenuRow* modify = nullptr;
    int items = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Rows of other kinds are not commands and do not count towards the 31.
        if (rows[i].kind != VUZ::EMenuRow::Item)
            continue;
        ++items;
        EXPECT_EQ(rows[i].level, 1);
        EXPECT_TRUE(rows[i].enabled);
        EXPECT_EQ(rows[i].bitmap, 0);
        EXPECT_TRUE(rows[i].help == nullptr);
        const std::string caption = rows[i].caption;
        if (caption == "Offset Ridge")
            offset = &rows[i];
        if (caption == "Modify Pontic")
            modify = &rows[i];
    }
    EXPECT_EQ(items, 31);
    // Both pointers stay null if a caption is missing, so this must stop the test before they are
    // dereferenced.
    ASSERT_TRUE(offset && modify);
    EXPECT_STREQ(offset->toolTip, "OffsetRidge");
    EXPECT_STREQ(modify->toolTip, "OffsetRidge");
    // The shared tip is expected; comparing each handler with its own member function shows that
    // the rows still run different code.
    EXPECT_TRUE(offset->handler ==
                VUZ::MakeHandler<RuraraZuvoda::CRidgeLap>(&RuraraZuvoda::CRidgeLap::SmoothAndOffSetRidge));
    EXPECT_TRUE(modify->handler == VUZ::MakeHandler<RuraraZuvoda::CRidgeLap>(&RuraraZuvoda::CRidgeLap::ModifyPontic));
}

TEST(AddinLauncher, ToolLeavesTheEntityListsAlsoWhenItThrows)
{
    CommandHarness h;
    const int before = AbstractEntities();
    h.Launch<CCountingTool>(&CCountingTool::Run, {}, RuraraZuvoda::LaunchTool<CCountingTool>);
    // One more than before: the tool is listed while its command runs and gone once the launcher
    // returns.
    EXPECT_EQ(g_ranOnAListedObject, before + 1);
    EXPECT_EQ(AbstractEntities(), before);
    EXPECT_EQ(h.Pane1(), "Ready");

    // Replaces the "Ready" left by the first launch, so the one checked below must come from the
    // failing launch.
    h.SetPane1("Idle");
    const int redraws = h.Redraws();
    h.Launch<CFailingTool>(&CFailingTool::Fail, {}, RuraraZuvoda::LaunchTool<CFailingTool>);
    EXPECT_EQ(AbstractEntities(), before);
    ASSERT_EQ(h.Errors().size(), 1u);
    EXPECT_NE(h.Errors()[0].find("ridge's open edge has no run of points"), std::string::npos) << h.Errors()[0];
    EXPECT_EQ(h.Pane1(), "Ready");   // the status bar does not go on saying "Working..."
    EXPECT_EQ(h.Redraws(), redraws); // no redraw after a failed tool

    // A real row of the menu, run by its name.
    ASSERT_EQ(InstallHandlers(), 0);
    ASSERT_TRUE(h.Run("RodereRADRidgeLapModifyPontic"));
    EXPECT_EQ(AbstractEntities(), before);
}

TEST(AddinTools, FrameCopiesAndAssigns)
{
    const int before = AbstractEntities();
    {
        RuraraZuvoda::CCurvatureAnalyser a;
        a.Unlock();
        // A copy must enter the list itself, not merely take over the links of its source.
        RuraraZuvoda::CCurvatureAnalyser b(a);
        b.Unlock();
        EXPECT_EQ(AbstractEntities(), before + 2);
        // Assignment between two listed tools must neither add nor remove an entry, so the count
        // stays at two.
        b = a;
        EXPECT_EQ(AbstractEntities(), before + 2);
        RuraraZuvoda::CRidgeLap r;
        r.Unlock();
        RuraraZuvoda::CRidgeLap s(r);
        s.Unlock();
        s = r;
        EXPECT_EQ(AbstractEntities(), before + 4);
    }
    // All four tools were destroyed at the end of the block, and each must have taken out its own
    // entry.
    EXPECT_EQ(AbstractEntities(), before);
}

TEST(AddinException, CarriesItsReasonThroughCopies)
{
    const CDezidaException four(RuraraZuvoda::eDezidaCollarOutOfRange);
    EXPECT_EQ(four.GetReason(), 4);
    const CDezidaException copy(four);
    EXPECT_EQ(copy.GetReason(), 4);
    // Starts with another reason, so the 4 read below can only come from the assignment.
    CDezidaException assigned(RuraraZuvoda::eDezidaSegmentNotSound);
    assigned = four;
    EXPECT_EQ(assigned.GetReason(), 4);
    // The text is the standard base class's own; the reason is told by GetReason alone.
    EXPECT_STREQ(four.what(), std::exception().what());
    static_assert(sizeof(EDezidaException) == 4);
    try {
        throw CDezidaException(static_cast<EDezidaException>(8));
    } catch (const CDezidaException& e) {
        EXPECT_EQ(e.GetReason(), 8);
    }
}
