// The File, Edit, Draw, Tools and Help menus: command names, tool bar, and rows run from scripts.
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Commands/tests/menu_names.h"

#include "VUZ/Commands/Export/Export.h"
#include "VUZ/Commands/Import/Import.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace menu_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;
using command_test::ReadNames;

namespace {

// Compares the command table, the tool bar and the effects of scripted commands with fixed
// expectations. This helper reads the shared table in row order, so its result depends on the
// harness built before the call: a development harness has the Tools rows, a default one has none.
// The later tests run rows by name with their answers as arguments, then inspect entities,
// exported files, captured output or the main window.
Lines RowsStartingWith(const std::string& prefix)
{
    Lines names;
    CCommandTranslator& t = CommandHarness::Table();
    for (int i = 0; i < t.GetNumCommands(); ++i) {
        const std::string name = t.GetCommandStr(i);
        // With position 0, rfind can match only at the start: "File" accepts "FileExit" but not a
        // name holding "File" further on.
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

} // namespace

TEST(StandardMenus, CommandNamesMatchTheTables)
{
    // A development harness is needed here, as the Tools rows are part of the comparison.
    CommandHarness h(true);
    struct Menu {
        const char* prefix;
        const char* file;
    };
    for (const Menu& m : {Menu{"File", "menu_file.txt"}, Menu{"Edit", "menu_edit.txt"}, Menu{"Draw", "menu_draw.txt"},
                          Menu{"Tools", "menu_tools.txt"}, Menu{"Help", "menu_help.txt"}}) {
        SCOPED_TRACE(m.prefix);
        // Comparing whole lists checks spelling, count and order at once, so a row moved within
        // its menu fails as well.
        EXPECT_EQ(RowsStartingWith(m.prefix), ReadNames(m.file));
    }
    EXPECT_GE(h.Find("FileExit"), 0);
    // The shortcut after the tab is part of the command string, which is why ReadNames turns a
    // written "\t" into a real tab.
    EXPECT_GE(h.Find("EditCut\tCtrl+X"), 0);
    EXPECT_GE(h.Find("ToolsShowProfiling"), 0);
}

TEST(StandardMenus, ToolsOnlyOnADevelopmentMachine)
{
    CommandHarness h;
    EXPECT_EQ(h.Find("ToolsShowProfiling"), -1);
    EXPECT_TRUE(RowsStartingWith("Tools").empty());
    // Shows that the table was filled, so the missing Tools rows are not just the result of an
    // empty one.
    EXPECT_GE(h.Find("HelpAbout"), 0);
}

TEST(StandardMenus, FirstSevenToolBarButtons)
{
    CommandHarness h;
    const std::string bar = platform::test::ToolbarDump(VUZ::Window.GetToolBar().GetHwnd());
    Lines items;
    Lines tips;
    std::size_t start = 0;
    // Sorts the dump line by line. A "tool" line keeps its quoted tip, a separator becomes "|",
    // and a button line such as "button id=1012 image=66 state=..." is cut down to "image=66".
    for (std::size_t p; (p = bar.find('\n', start)) != std::string::npos; start = p + 1) {
        const std::string line = bar.substr(start, p - start);
        if (line.rfind("tool ", 0) == 0)
            tips.push_back(line.substr(5, line.find(" id=") - 5));
        else if (line == "separator")
            items.push_back("|");
        else
            items.push_back(line.substr(line.find("image="), line.find(" state") - line.find("image=")));
    }
    // The ranges below step eight and seven entries past begin(), so the sizes must be asserted
    // first. Eight entries are six buttons and two separators; the tips have no separators.
    ASSERT_GE(items.size(), 8u) << bar;
    EXPECT_EQ(Lines(items.begin(), items.begin() + 8),
              (Lines{"image=66", "image=0", "image=1", "|", "image=2", "|", "image=37", "image=38"}))
        << bar;
    ASSERT_GE(tips.size(), 7u);
    EXPECT_EQ(Lines(tips.begin(), tips.begin() + 7),
              (Lines{"\"New\"", "\"Import\"", "\"Export selected entities\"", "\"Delete selected entities\"",
                     "\"Increase render size\"", "\"Decrease render size\"", "\"Cycle render type\""}));
    EXPECT_NE(bar.find("image=75"), std::string::npos);
    // A button's command is its row.
    const int del = h.Find("EditDelete");
    EXPECT_NE(bar.find("button id=" + std::to_string(1000 + del) + " image=2"), std::string::npos);
}

TEST(StandardMenus, ExitFromAScriptPostsTheQuitRequest)
{
    CommandHarness h;
    // Running the row only posts the request, so the window can be checked only after the message
    // loop has handled it.
    ASSERT_TRUE(h.Run("FileExit"));
    h.Run(); // the loop ends on the posted request
    EXPECT_FALSE(platform::win::IsWindow(h.Main()));
}

TEST(StandardMenus, SelectByNameFromTheScript)
{
    CommandHarness h;
    CPointSet* named = h.Make<CPointSet>();
    named->SetName("Points-001");
    CPointSet* hidden = h.Make<CPointSet>();
    hidden->SetName("Points-001");
    h.Hide(hidden);
    // Made with plain new and left locked. The search ignores case, so "POINTS-001" would match
    // and only the lock keeps this set unselected.
    CPointSet* locked = new CPointSet();
    locked->SetName("POINTS-001");
    CPointSet* other = h.Make<CPointSet>();
    ASSERT_TRUE(h.Run("EditSelectSelectByName", {"points-001"}));
    EXPECT_TRUE(named->IsSelected());
    EXPECT_FALSE(hidden->IsSelected());
    EXPECT_FALSE(locked->IsSelected());
    EXPECT_FALSE(other->IsSelected());
    EXPECT_EQ(h.ArgumentsLeft(), 0);
    ASSERT_TRUE(h.Run("EditSelectDeselectByName", {"Points-001"}));
    EXPECT_FALSE(named->IsSelected());
    // A name that matches nothing is passed over silently. Output is not cleared in this test, so
    // the check below covers all three commands.
    ASSERT_TRUE(h.Run("EditSelectSelectByName", {"nobody"}));
    EXPECT_TRUE(h.Texts().empty());
    // Unlocked only after the last command, so the set stays locked for every search.
    locked->Unlock();
}

TEST(StandardMenus, FileAndDrawRowsReachTheirObjects)
{
    CommandHarness h;
    // Nothing selected: neither export writes anything.
    ASSERT_TRUE(h.Run("FileExportAll", {h.home.File("none.vuv")}));
    ASSERT_TRUE(h.Run("FileExportByType", {h.home.File("none.dat")}));
    EXPECT_FALSE(h.home.Exists("none.vuv"));
    EXPECT_FALSE(h.home.Exists("none.dat"));
    CPointSet* points = new CPointSet(1.0f, 2.0f, 3.0f);
    points->SetSelected(true);
    points->Unlock();
    ASSERT_TRUE(h.Run("FileExportByType", {h.home.File("one.dat")}));
    ASSERT_TRUE(h.Run("FileExportAll", {h.home.File("one.stl")}));
    EXPECT_NE(h.home.Read("one.dat").find("1"), std::string::npos);
    EXPECT_EQ(h.home.Read("one.stl").rfind("1 2 3", 0), std::string::npos); // a container, not points
    // Keeps the check above from passing merely because the file is empty.
    EXPECT_FALSE(h.home.Read("one.stl").empty());

    // Queued before the import runs, since the command asks for its files while running. One
    // answer carries two names, separated by a tab.
    platform::test::PushAnswer("a.stl\tb.vuv");
    CommandHarness::ClearOutput();
    ASSERT_TRUE(h.Run("FileImport"));
    const auto errors = CommandHarness::Errors();
    // The second error names b.vuv, so the import went on to the second file after the first
    // error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("Cannot read file"), std::string::npos);
    EXPECT_NE(errors[1].find("b.vuv"), std::string::npos);
    EXPECT_EQ(CImport::LiveCount(), 1); // one importer, kept
    // The importer stays in the global list after the command, so it is deleted here and does not
    // add to a later live count.
    delete CParallelLinkListElement<CImport>::m_GlobalListHeader.m_pFirst->GetPtr();

    ASSERT_TRUE(h.Run("DrawSetTitleText", {"Upper jaw"}));
    EXPECT_EQ(std::string(Viewport.GetAnnotationText().GetString()), "Upper jaw");
}

} // namespace menu_test
