// The Triangles, Curves and Surfaces menus: transcribed names in row order, menu items, the greyed
// "Debug" rows, tool-bar buttons, the level-0 separators, and the rows whose objects are not the
// menu's own command object (interactive operations, point-set commands, the surface's own members).
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Commands/tests/menu_names.h"

#include <algorithm>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "platform/win/win_test.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace menu_triangles_curves_surfaces_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;
using command_test::ReadNames;

namespace {

// One menu and a sample of its usable rows. The tests loop over kMenus, read the menu's name file,
// turn a name's position into a command row, and look that row up in the menu dump by id. A menu
// added here needs exactly one null_command entry in its name file, because DebugRow takes the
// first one it meets.
struct sMenu {
    // The file member gives the names in row order; popup selects the matching section of the menu
    // dump and labels failures.
    command_test::MenuNames menu;
    // Rows bound to a handler now: their items are enabled.
    std::vector<const char*> enabled;
};
// The names are table command names, not menu captions, and are looked up with
// CommandHarness::Find. They are samples: the greyed-item count in the first test covers the
// remaining items.
const sMenu kMenus[] = {
    {command_test::kTrianglesMenu,
     {"TrianglesCreateFromOffsetPointsLevelSetTriangulate", "TrianglesModifyDeletebySketching",
      "TrianglesExtractCentreofMass", "TrianglesMergeStitchUnion", "TrianglesViewCrossSection"}},
    {command_test::kCurvesMenu,
     {"CurvesCreateSketchinPlane", "CurvesCreateFromApproximateScans", "CurvesExtractCurvesFrenetFrame",
      "CurvesViewPointOnCurve"}},
    {command_test::kSurfacesMenu,
     {"SurfacesModifyByControlMesh", "SurfacesModifyEdgeFittingFixed", "SurfacesExtractTriangulation",
      "SurfacesViewPointOnSurface"}},
};

// The row of the menu's one "Debug" placeholder.
int DebugRow(const Lines& names)
{
    // Without a placeholder, find gives end() and the result would be the row just past the menu.
    // The first test therefore also checks that the count is one.
    const auto placeholder = std::find(names.begin(), names.end(), "null_command");
    // With a first row of 200 and null_command at index 2, the result is row 202.
    return command_test::FirstRow(names) + static_cast<int>(placeholder - names.begin());
}

// Command ids are the table row plus 1000, so row 25 gives " id=1025 ". The closing space keeps
// that from also matching id=10250.
std::string ItemId(int row) { return " id=" + std::to_string(1000 + row) + " "; }

// The tool-bar buttons whose commands are rows first .. first + count - 1, as "image tip" in bar order.
Lines ButtonsOfRows(const std::string& bar, int first, int count)
{
    Lines buttons;
    std::size_t start = 0;
    // Takes one newline-terminated line at a time and continues just behind it. Text after the
    // last newline is not looked at.
    for (std::size_t p; (p = bar.find('\n', start)) != std::string::npos; start = p + 1) {
        const std::string line = bar.substr(start, p - start);
        // The dump also holds separators and tool tips; rfind with position 0 is a starts-with
        // test that lets the button lines through.
        if (line.rfind("button id=", 0) != 0)
            continue;
        // The prefix "button id=" is 10 characters long, and stoi stops at the space after the
        // digits.
        const int id = std::stoi(line.substr(10));
        // The range is half open: first 300 and count 2 keep the ids 1300 and 1301.
        if (id < 1000 + first || id >= 1000 + first + count)
            continue;
        const std::size_t image = line.find("image=") + 6;
        // The tip stands on a different dump line from the button. The " rect=" after the id tells
        // the two apart, since on a button line the id is followed by " image=".
        const std::string tipKey = " id=" + std::to_string(id) + " rect=";
        const std::size_t tipEnd = bar.find(tipKey);
        // Searches backwards from the id, so it finds the opening of the tip that belongs to this
        // id and not that of an earlier tool.
        const std::size_t tipStart = bar.rfind("tool \"", tipEnd);
        // The opening `tool "` takes 6 characters and the closing quote one more, hence the 7. For
        // `tool "Sketch curve" id=` at position 0, tipEnd is 19 and the length is 12. A button
        // without a tip gives "?", so it shows up as a mismatch instead of vanishing from the
        // list.
        const std::string tip = tipEnd == std::string::npos ? "?" : bar.substr(tipStart + 6, tipEnd - tipStart - 7);
        buttons.push_back(line.substr(image, line.find(' ', image) - image) + " " + tip);
    }
    return buttons;
}

// The command finds the surface through its selected state, not through this pointer. The caller
// keeps the pointer to inspect the result and does not delete it.
CNURBS_Surface* SelectedSurface()
{
    auto* s = new CNURBS_Surface;
    s->SetSelected(true);
    s->Unlock();
    return s;
}

} // namespace

// Names, row and item counts are checked with the other menus' (menu_vectors_transform_view_test.cpp).
TEST(TrianglesCurvesSurfacesMenus, OneGreyedDebugRowAndBoundRowsEnabled)
{
    // The harness has to exist before the dump, which reads its main window.
    CommandHarness h;
    CCommandTranslator& t = CommandHarness::Table();
    const std::string dump = platform::test::MenuDump(h.Main());
    for (const sMenu& m : kMenus) {
        SCOPED_TRACE(m.menu.popup);
        const Lines names = ReadNames(m.menu.file);
        const int first = command_test::FirstRow(names);
        // Stops here on a missing menu, because all the row arithmetic below starts from this
        // value.
        ASSERT_GE(first, 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "null_command"), 1);
        const int debugRow = DebugRow(names);
        // The row has two strings: the transcribed name is null_command, while the caption that
        // the menu shows is "Debug".
        EXPECT_EQ(std::string(t.GetCommandName(debugRow)), "Debug");
        // State 0x3 is the Windows pair MF_GRAYED (1) and MF_DISABLED (2). The id is part of the
        // search text because "Debug" items occur in several menus.
        EXPECT_NE(dump.find("item \"Debug\"" + ItemId(debugRow) + "state=0x3"), std::string::npos) << dump;
        // Restricted to this popup, so that the greyed items of other menus do not enter the count
        // at the end.
        const Lines items = command_test::MenuItemLines(dump, m.menu.popup);
        for (const char* name : m.enabled) {
            const int row = CommandHarness::Find(name);
            ASSERT_GE(row, first) << name;
            // Matches by id and not by caption, which ties the item to the command row that
            // selecting it would run.
            const auto item = std::find_if(items.begin(), items.end(), [&](const std::string& line) {
                return line.find(ItemId(row)) != std::string::npos;
            });
            // Must be an ASSERT: the next line dereferences the iterator, which end() does not
            // allow.
            ASSERT_NE(item, items.end()) << name;
            EXPECT_EQ(item->find("state=0x3"), std::string::npos) << *item;
        }
        // Every other row has its handler: the placeholder is the only greyed item.
        EXPECT_EQ(std::count_if(items.begin(), items.end(),
                                [](const std::string& line) { return line.find("state=0x3") != std::string::npos; }),
                  1);
    }
}

// Run by name with nothing selected, a row's handler asks for its entities with its own description.
TEST(TrianglesCurvesSurfacesMenus, RowsRunTheirOwnHandlers)
{
    CommandHarness h;
    // Each description differs from the others, so finding it shows that the row reached the
    // handler meant for it and not a neighbour's.
    struct Case {
        const char* name;
        const char* description;
    } const cases[] = {
        {"SurfacesModifyOpen/CloseCloseV", "This command will close the selected closed surface(s) in V direction."},
        {"SurfacesCreateFrom4Points(Bilinear)", "This command will create a surface from point set."},
        {"CurvesModifyRebuild", "This command will rebuilds the curve(s) with new number of knot spans"},
        {"TrianglesAnalyseComputeVolume", "This command will compute the volume of the triangulation."},
        {"TrianglesMergeMerge", "This command will merge the selected triangulations."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = CommandHarness::Find(c.name);
        // A failed lookup must not be passed on to Execute as a row.
        ASSERT_GE(row, 0);
        // Cleared for each case, so that text from the previous handler cannot satisfy the search.
        h.ClearOutput();
        CommandHarness::Table().Execute(row);
        const Lines texts = h.Texts();
        // Searches the list instead of comparing all of it, because the handler may show its
        // entity requirements as well.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.description), texts.end());
    }
}

TEST(TrianglesCurvesSurfacesMenus, DebugRowsRunNothing)
{
    CommandHarness h;
    for (const sMenu& m : kMenus) {
        SCOPED_TRACE(m.menu.popup);
        const Lines names = ReadNames(m.menu.file);
        const int row = DebugRow(names);
        h.ClearOutput();
        // The redraw counter is compared with its value just before the call, so redraws from
        // setting up the harness do not matter.
        const int before = h.Redraws();
        // Executing the placeholder has to be harmless even though its item is greyed: it is still
        // a row of the table and can be reached without the menu.
        CommandHarness::Table().Execute(row);
        EXPECT_EQ(h.Redraws(), before);
        EXPECT_TRUE(h.Texts().empty());
        EXPECT_TRUE(h.Warnings().empty());
        EXPECT_TRUE(h.Errors().empty());
    }
}

TEST(TrianglesCurvesSurfacesMenus, ToolBarButtons)
{
    CommandHarness h;
    const std::string bar = platform::test::ToolbarDump(VUZ::Window.GetToolBar().GetHwnd());
    // Expected entries have the form that ButtonsOfRows builds: image number, space, tip. The
    // empty Surfaces list is a check too, as it fails once a button falls in that menu's id range.
    const struct {
        const char* file;
        Lines buttons;
    } cases[] = {
        {command_test::kTrianglesMenu.file,
         {"25 Segment triangles by horizontal plane", "26 Segment triangles by vertical plane",
          "27 Segment triangles by cylinder", "28 Segment triangles by profile"}},
        {command_test::kCurvesMenu.file, {"67 Sketch curve"}},
        {command_test::kSurfacesMenu.file, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Lines names = ReadNames(c.file);
        // The count is the whole length of the name file, so the range covers the menu's rows from
        // first to last, placeholder included.
        EXPECT_EQ(ButtonsOfRows(bar, command_test::FirstRow(names), static_cast<int>(names.size())), c.buttons) << bar;
    }
    // Each button is its row.
    EXPECT_NE(bar.find("button id=" + std::to_string(1000 + h.Find("TrianglesSegmentByClippingCutter")) + " image=28"),
              std::string::npos);
    // ButtonsOfRows shows only that a button lies somewhere in the menu's range; this ties the
    // image to one named command.
    EXPECT_NE(bar.find("button id=" + std::to_string(1000 + h.Find("CurvesCreateSketchinPlane")) + " image=67"),
              std::string::npos);
}

// The separators after "Move Inner Vertices", "Remove Reentrancy" and "Remove Triangles Opposite
// Vector" are of level 0; both they and those of level 1 show.
TEST(TrianglesCurvesSurfacesMenus, TrianglesModifySeparatorsShow)
{
    CommandHarness h;
    const std::string dump = platform::test::MenuDump(h.Main());
    // The first three captions stand before level-0 separators, the last two before level-1 ones.
    // Both kinds must look the same in the dump.
    for (const char* caption :
         {"Move Inner Vertices", "Remove Reentrancy", "Remove Triangles Opposite Vector", "Make Basic", "Heal"}) {
        SCOPED_TRACE(caption);
        // The search begins at the Triangles popup, so an equal caption in a menu before it is not
        // picked up.
        const std::size_t at = dump.find("item \"" + std::string(caption) + "\"", dump.find("popup \"&Triangles\""));
        ASSERT_NE(at, std::string::npos) << dump;
        const std::size_t next = dump.find('\n', at) + 1;
        const std::string line = dump.substr(next, dump.find('\n', next) - next);
        // The comparison includes the four leading spaces, which also fixes the nesting depth at
        // which the separator appears.
        EXPECT_EQ(line, "    separator") << dump;
    }
}

TEST(TrianglesCurvesSurfacesMenus, OperationRowsRefuseAnUnfitSelection)
{
    CommandHarness h;
    // Two selected triangulations are one too many for the first two commands, while the curve and
    // surface commands find nothing of their kind. One setup thus covers both ways of not having
    // exactly one entity.
    h.Make<CTriangulation>(true);
    h.Make<CTriangulation>(true);
    const struct {
        const char* command;
        const char* text;
    } cases[] = {
        {"TrianglesModifyDeletebySketching", "This routine requires one selected triangulation - routine exiting"},
        {"TrianglesExtractEdgePointsBySelection", "This routine requires one selected triangulation - routine exiting"},
        {"CurvesViewPointOnCurve", "This routine requires one selected curve - routine exiting"},
        {"SurfacesViewPointOnSurface", "This routine requires one selected surface - routine exiting"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        h.ClearOutput();
        // Run returns true although the command refuses, so the refusal has to be read from the
        // texts.
        ASSERT_TRUE(h.Run(c.command));
        const Lines texts = h.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end());
        // A refused operation must not stay behind as the current one, where it would be waiting
        // for user input.
        EXPECT_EQ(COperation::GetCurrent(), nullptr);
    }
}

// The Curves menu runs these two on a point-set command object: with no point set, its request.
TEST(TrianglesCurvesSurfacesMenus, CurvesFromScansArePointSetCommands)
{
    CommandHarness h;
    for (const char* name : {"CurvesCreateFromApproximateScans", "CurvesCreateFromInterpolatedScans"}) {
        SCOPED_TRACE(name);
        h.ClearOutput();
        ASSERT_TRUE(h.Run(name));
        const Lines texts = h.Texts();
        // Has to stop the test on an empty list, because front() is called on it next.
        ASSERT_FALSE(texts.empty());
        // Tests the start of the line, so the wording after the opening bracket is left open here.
        EXPECT_EQ(texts.front().rfind("This command will create NURBS-curve(s)(", 0), 0u) << texts.front();
        EXPECT_NE(std::find(texts.begin(), texts.end(), " Min 1 Pointset => From which NURBS-curve is created."),
                  texts.end());
    }
}

TEST(TrianglesCurvesSurfacesMenus, EdgeFittingRunsOnEverySelectedSurface)
{
    CommandHarness h;
    // Runs before any surface is made, so the first pass sees an empty selection and has to warn.
    ASSERT_TRUE(h.Run("SurfacesModifyEdgeFittingFixed"));
    EXPECT_EQ(h.Warnings(), Lines{"No entities selected"});

    CNURBS_Surface* a = SelectedSurface();
    CNURBS_Surface* b = SelectedSurface();
    // The unselected control: it must keep its state while the two selected surfaces change.
    CNURBS_Surface* other = h.Make<CNURBS_Surface>(false);
    // Removes the warning of the first run, which would otherwise fail the check for no warnings
    // below.
    h.ClearOutput();
    ASSERT_TRUE(h.Run("SurfacesModifyEdgeFittingFixed"));
    EXPECT_TRUE(h.Warnings().empty());
    EXPECT_TRUE(a->IsFitEdgeClamp());
    EXPECT_TRUE(b->IsFitEdgeClamp());
    EXPECT_FALSE(other->IsFitEdgeClamp());
    EXPECT_EQ(h.Pane1(), "Ready");

    // With b deselected, the second command may change a alone. The clamp that b got from the
    // first run must survive it.
    b->SetSelected(false);
    ASSERT_TRUE(h.Run("SurfacesModifyEdgeFittingNotFixed"));
    EXPECT_FALSE(a->IsFitEdgeClamp());
    EXPECT_TRUE(b->IsFitEdgeClamp());
}

} // namespace menu_triangles_curves_surfaces_test
