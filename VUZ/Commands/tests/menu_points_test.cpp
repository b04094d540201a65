// The Points menu: its tool-bar buttons, the rows below the user's menu level, rows run by name
// reaching their handlers, and a recorded row with its answer.
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Commands/tests/menu_names.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "VUZ/Entities/NURBS_Surface/NURBS_Surface.h"
#include "VUZ/Entities/NURBS_Surface/tests/surface_test_support.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "platform/win/win_test.h"
#include "testing/new_entities.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace menu_points_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;

namespace {

// Drives the Points menu through command names, with each test building its own CommandHarness.
// The row index that Find returns ties the parts together: a tool-bar button or menu item carries
// the id 1000 plus its row, so the text dumps of bar and menu can be searched for it. Tests that
// run a command with input first put selected, unlocked entities in place. They then judge the
// outcome by coordinates, captured messages, new entities or the recorded script file.
CParallelLinkListHeader<CPointSet>* const kNoList = nullptr;

// Every point, section by section, as text: exact equality of coordinates.
std::vector<std::string> PointsOf(const CPointSet& ps)
{
    std::vector<std::string> out;
    for (int s = 0; s < ps.GetNumSec(); ++s)
        for (int i = 0; i < ps.GetSection(s).GetNumPts(); ++i) {
            const CPoint3f& p = ps.GetSection(s).get_Pts(i);
            char line[96];
            // %a prints the exact binary value, so two coordinates that differ only in the last
            // bit give different text. The leading section index makes the same points split
            // differently compare unequal too.
            std::snprintf(line, sizeof line, "%d %a %a %a", s, p.x, p.y, p.z);
            out.push_back(line);
        }
    return out;
}

// Builds the input a command picks up as the current selection. The set is filled and selected
// before Unlock, and the caller keeps the pointer only to read the points afterwards.
CPointSet* SelectedPoints(std::initializer_list<CPoint3f> points)
{
    auto* ps = new CPointSet;
    bool first = true;
    for (const CPoint3f& p : points) {
        // Only the first point passes true. The later ones join the same section, which the
        // registration test relies on when it reads every point from section 0.
        ps->Modify.AddPoint(p, first);
        first = false;
    }
    ps->SetSelected(true);
    ps->Unlock();
    return ps;
}

} // namespace

TEST(PointsMenu, FiveToolBarButtonsInRowOrder)
{
    CommandHarness h;
    const std::string bar = platform::test::ToolbarDump(VUZ::Window.GetToolBar().GetHwnd());
    struct Button {
        const char* command;
        int image;
        const char* tip;
    };
    const Button buttons[] = {
        {"PointsCreateSketchinPlane", 65, "Sketch points"},
        {"PointsSegmentByClippingHorizontal", 21, "Segment points by horizontal plane"},
        {"PointsSegmentByClippingVertical", 22, "Segment points by vertical plane"},
        {"PointsSegmentByClippingCylindrical", 23, "Segment points by cylinder"},
        {"PointsSegmentByClippingCutter", 24, "Segment points by profile"},
    };
    // Offsets into the dump must grow strictly, which proves the order of the buttons. The first
    // one must lie beyond offset 0 as well, since the bar starts with buttons of other menus.
    std::size_t last = 0;
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.command);
        const int row = h.Find(b.command);
        ASSERT_GE(row, 0);
        // With row 40 and image 21 this is "button id=1040 image=21 ". The closing space matters:
        // without it, image=2 would also match image=21. Find gives -1 for an unknown name, hence
        // the assertion before the id is formed.
        const std::string button =
            "button id=" + std::to_string(1000 + row) + " image=" + std::to_string(b.image) + " ";
        const std::size_t at = bar.find(button);
        ASSERT_NE(at, std::string::npos) << bar;
        EXPECT_GT(at, last);
        last = at;
        EXPECT_NE(bar.find("tool \"" + std::string(b.tip) + "\""), std::string::npos) << bar;
    }
    // No other row of the menu has a button.
    for (const char* name : {"PointsCreateFromUserInput", "PointsModifyExplode", "PointsPropertiesSize"})
        EXPECT_EQ(bar.find("button id=" + std::to_string(1000 + h.Find(name)) + " "), std::string::npos) << name;
}

// Every row binds a handler and a launcher, so none is greyed.
TEST(PointsMenu, LevelTwoRowsShowOnEveryMachineAndNoRowIsGreyed)
{
    const char* const levelTwo[] = {"PointsCreateFindScans",     "PointsAnalyseFindClosestPointsSections",
                                    "PointsModifyAddNoiseXYZ",   "PointsModifyAddNoiseNormal",
                                    "PointsDebugClosestPoints",  "PointsDebugNormals"};
    // The machine kind is fixed when the harness is constructed, so each pass builds a new one.
    // Rows are looked up again in each pass because the two tables differ in content and an index
    // may shift.
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development machine" : "user machine");
        CommandHarness h(development);
        const std::string dump = platform::test::MenuDump(h.Main());
        for (const char* name : levelTwo) {
            const int row = h.Find(name);
            ASSERT_GE(row, 0) << name;
            EXPECT_NE(dump.find(" id=" + std::to_string(1000 + row) + " "), std::string::npos) << name << dump;
        }
        // Counts command items at any depth below the popup, without separators and nested popups.
        // Adding or removing a row of this menu means changing the number. It also catches a
        // missing popup, for which the list is empty and the loop below would check nothing.
        const Lines items = command_test::MenuItemLines(dump, "&Points");
        EXPECT_EQ(items.size(), 147u) << dump;
        for (const std::string& line : items)
            EXPECT_EQ(line.find("state=0x3"), std::string::npos) << line;
    }
}

TEST(PointsMenu, SketchOnPointsWithoutAPointSetLeavesNoOperation)
{
    CommandHarness h;
    for (const char* name : {"PointsCreateSketchonPointsMedianonVector", "PointsCreateSketchonPointsCentreofMass"}) {
        SCOPED_TRACE(name);
        // Both commands give the same message, so the first one's text must be gone before the
        // second is judged.
        h.ClearOutput();
        ASSERT_TRUE(h.Run(name));
        // The message may arrive as plain text or as a warning; the two lists are joined so that
        // either counts. The search compares whole entries, not parts of them.
        Lines all = h.Texts();
        for (const std::string& w : h.Warnings())
            all.push_back(w);
        EXPECT_NE(std::find(all.begin(), all.end(), "This routine requires one selected point set - routine exiting"),
                  all.end());
        // A routine that exits early must not stay behind as the current operation.
        EXPECT_EQ(COperation::GetCurrent(), nullptr);
    }
}

// The negative and positive grids of this input differ, so the result names the handler that ran.
TEST(PointsMenu, ZovNegativeXRunsByName)
{
    CommandHarness h;
    CPointSet* source = SelectedPoints({{0, 0, 0}, {1, 0, 0.2f}, {2, 0.5f, 0.1f}, {3, 0, 0.4f}});
    CPointSet negative(kNoList);
    // The numbers must match the script arguments "1.0" and "0.2" below, because the results are
    // compared bit for bit.
    negative.Create.GridOffsetNegX(*source, 1.0f, 0.2f);
    CPointSet positive(kNoList);
    positive.Create.GridOffsetPosX(*source, 1.0f, 0.2f);
    ASSERT_GT(negative.GetNumPts(), 0);
    ASSERT_NE(PointsOf(negative), PointsOf(positive));

    // Constructed after the source and both reference grids, so that the single set expected from
    // it is the one the command makes.
    vuz_test::NewEntities made;
    ASSERT_TRUE(h.Run("PointsModifyOffsetZovTypeNegativeX", {"1.0", "0.2"}));
    EXPECT_TRUE(h.Errors().empty());
    const std::vector<CPointSet*> r = made.Of<CPointSet>();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(PointsOf(*r[0]), PointsOf(negative));
}

TEST(PointsMenu, RegisterToSurfaceRunsByNameAndIsRecordedWithItsAnswer)
{
    CommandHarness h;
    auto* surface = new CNURBS_Surface;
    surface_test::FlatPatch(*surface, 3, 0.0, 10.0, 0.0, 10.0, 0.0);
    surface->SetSelected(true);
    surface->Unlock();
    // All four points lie 0.5 above the flat patch and inside its 0 to 10 extent, so a successful
    // registration has to bring each z from 0.5 to about 0.
    CPointSet* moved = SelectedPoints({{1, 1, 0.5f}, {4, 2, 0.5f}, {7, 6, 0.5f}, {2, 8, 0.5f}});

    // From a script: the queued 5 answers the rounds.
    ASSERT_TRUE(h.Run("PointsModifyRegistrationRegisterToSurface", {"5"}));
    // Nothing left over means the command really took the queued 5.
    EXPECT_EQ(h.ArgumentsLeft(), 0);
    EXPECT_TRUE(h.Errors().empty());
    for (int i = 0; i < moved->GetSection(0).GetNumPts(); ++i)
        EXPECT_NEAR(moved->GetSection(0).get_Pts(i).z, 0.0f, 1e-3); // onto the plane z = 0

    // Any file from an earlier run is removed first, so the line read at the end can only come
    // from this recording.
    const std::string script = ::testing::TempDir() + "points_menu_record.txt";
    std::remove(script.c_str());
    // Info is global, so the script name is kept here and put back once recording has stopped.
    const CZPK_String oldScript = Info.GetScriptFilename();
    Info.SetScriptFilename(CZPK_String(script.c_str()));
    // Answered at the console, as a user records a script.
    for (char c : std::string("5\r"))
        platform::test::Char(static_cast<unsigned char>(c), h.Console());
    // Recording covers just the one Execute call, so nothing else reaches the script. The keys
    // were sent beforehand because the command asks for its answer while Execute is running.
    Viewport.SetRecording(true);
    const int row = h.Find("PointsModifyRegistrationRegisterToSurface");
    ASSERT_GE(row, 0);
    // Executed by row with no script arguments, which leaves the console as the source of the
    // answer.
    CommandHarness::Table().Execute(row);
    Viewport.SetRecording(false);
    Info.SetScriptFilename(oldScript);
    EXPECT_EQ(h.ArgumentsLeft(), 0);
    EXPECT_TRUE(h.Errors().empty());

    // The file must hold exactly one line: the command name and the typed answer in quotes, the
    // same name and argument the first half ran. The second getline has to fail.
    std::ifstream in(script);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << script;
    EXPECT_EQ(line, "PointsModifyRegistrationRegisterToSurface \"5\"");
    EXPECT_FALSE(std::getline(in, line)) << line;
    std::remove(script.c_str());
}

} // namespace menu_points_test
