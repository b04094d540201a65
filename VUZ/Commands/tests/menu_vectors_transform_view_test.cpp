// The Points, Vectors, Transform, View, Triangles, Curves and Surfaces menus: transcribed names in row order,
// rows, menu items and help pages; the tool-bar buttons and entity rows of Vectors, Transform and View.
#include "VUZ/Commands/tests/command_harness.h"
#include "VUZ/Commands/tests/menu_names.h"

#include <array>
#include <map>

#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Entities/PointSet/PointSet.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace menu_vectors_transform_view_test {

using namespace VUZ;
using command_test::CommandHarness;
using command_test::Lines;
using command_test::ReadNames;

namespace {

// One menu with its two expected sizes. The big test below reads the menu's name file, compares
// each name with the command table from the menu's first row on, and then counts the items of the
// popup. The sizes are separate because a command can be a table row without having a menu item.
struct sMenu {
    command_test::MenuNames menu;
    // Length of the name file, and at the same time the number of consecutive table rows the menu
    // takes up.
    int rows;
    // View has 58 rows but 56 items; ViewToggleClippingPlanesOn is one that has no item.
    int items;
};
// The counts are exact, so adding or removing a command means changing the name file and the
// numbers here together.
const sMenu kMenus[] = {
    {command_test::kPointsMenu, 147, 147},    {command_test::kVectorsMenu, 40, 40},
    {command_test::kTransformMenu, 35, 35},   {command_test::kViewMenu, 58, 56},
    {command_test::kTrianglesMenu, 102, 102}, {command_test::kCurvesMenu, 66, 66},
    {command_test::kSurfacesMenu, 100, 100},
};

// Looked up for the rows of all seven menus. A command that is not listed is expected to have the
// Default page, so giving a command its own page requires an entry here.
const std::map<std::string, CHelpPage> kViewPages = {
    {"ViewZoomAll", &CHelpText::ViewZoomAll},
    {"ViewZoomWindow", &CHelpText::ViewZoomWindow},
    {"ViewZoomPrevious", &CHelpText::ViewZoomPrevious},
    {"ViewZoomFactor", &CHelpText::ViewZoomFactor},
    {"ViewDefinedTop", &CHelpText::ViewDefinedTop},
    {"ViewDefinedBottom", &CHelpText::ViewDefinedBottom},
    {"ViewDefinedFront", &CHelpText::ViewDefinedFront},
    {"ViewDefinedBack", &CHelpText::ViewDefinedBack},
    {"ViewDefinedLeft", &CHelpText::ViewDefinedLeft},
    {"ViewDefinedRight", &CHelpText::ViewDefinedRight},
    {"ViewSwitchNormal", &CHelpText::ViewSwitchNormal},
    {"ViewSwitchHidden", &CHelpText::ViewSwitchHidden},
    {"ViewVisibilityShowAll", &CHelpText::ViewVisibilityShowAll},
    {"ViewVisibilityHideAll", &CHelpText::ViewVisibilityHideAll},
    {"ViewVisibilityHideSelected", &CHelpText::ViewVisibilityHideSelected},
    {"ViewVisibilityHideNonSelected", &CHelpText::ViewVisibilityHideNonSelected},
    {"ViewVisibilityShowSelected", &CHelpText::ViewVisibilityShowSelected},
    {"ViewVisibilityShowNonSelected", &CHelpText::ViewVisibilityShowNonSelected},
};

// Makes a point set with a single point. Commands find it through its selected state; the caller
// keeps the pointer for checking and does not delete it.
CPointSet* Points(CPoint3f at, bool selected)
{
    CPointSet* p = new CPointSet(at);
    p->SetSelected(selected);
    p->Unlock();
    return p;
}

} // namespace

TEST(VectorsTransformViewMenus, NamesRowsItemsAndHelpPages)
{
    // Both kinds of machine must give the same table and menus. The harness is built inside the
    // loop, so each pass starts from a newly set up one.
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development machine" : "user machine");
        CommandHarness h(development);
        CCommandTranslator& t = CommandHarness::Table();
        const std::string dump = platform::test::MenuDump(h.Main());
        for (const sMenu& m : kMenus) {
            SCOPED_TRACE(m.menu.popup);
            const Lines names = ReadNames(m.menu.file);
            // Stops on a wrong length, because the loop below indexes names up to m.rows.
            ASSERT_EQ(static_cast<int>(names.size()), m.rows);
            const int first = command_test::FirstRow(names);
            ASSERT_GE(first, 0);
            // Keeps first + i inside the table for each i of the loop; a menu that is the table's
            // last ends exactly at GetNumCommands().
            ASSERT_LE(first + m.rows, t.GetNumCommands());
            for (int i = 0; i < m.rows; ++i) {
                EXPECT_EQ(std::string(t.GetCommandStr(first + i)), names[static_cast<std::size_t>(i)]) << i;
                const auto page = kViewPages.find(names[static_cast<std::size_t>(i)]);
                // ViewZoomAll is in the map and expects its own page; ViewZoomDiameter is not, and
                // expects Default.
                const CHelpPage want = page == kViewPages.end() ? &CHelpText::Default : page->second;
                EXPECT_TRUE(t.GetHelpFunction(first + i) == want) << names[static_cast<std::size_t>(i)];
            }
            // The next row belongs to another menu.
            if (first + m.rows < t.GetNumCommands()) {
                // The first four letters stand for the menu: if the names begin with "View", the
                // row after the last one must not. This catches a command added at the menu's end
                // but not to its name file.
                EXPECT_NE(
                    std::string(t.GetCommandStr(first + m.rows)).rfind(std::string(names.front()).substr(0, 4), 0), 0u);
            }
            // Counted in the dump and not in the table, so an item that is dropped or shown twice
            // is noticed even when the rows are right.
            EXPECT_EQ(static_cast<int>(command_test::MenuItemLines(dump, m.menu.popup).size()), m.items) << dump;
        }
    }
}

TEST(VectorsTransformViewMenus, PlaceholdersAreGreyedAndRunNothing)
{
    CommandHarness h;
    const std::string dump = platform::test::MenuDump(h.Main());
    // The offset counts from zero, so the placeholder is the 34th of the 40 Vectors rows. It moves
    // when a command is inserted before it.
    const int vectorsDebugRow = command_test::FirstRow(ReadNames(command_test::kVectorsMenu.file)) + 33;
    EXPECT_NE(dump.find("item \"Debug\" id=" + std::to_string(1000 + vectorsDebugRow) + " state=0x3"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("item \"Details\""), std::string::npos);
    const std::size_t details = dump.find("item \"Details\"");
    // The search starts at the Details item, so a greyed item before it in the dump does not
    // count.
    EXPECT_NE(dump.find("state=0x3", details), std::string::npos);
    const int before = h.Redraws();
    h.ClearOutput();
    // Running the placeholder by name succeeds: it is a known command whose effect is nothing,
    // which the unchanged redraw count and the empty output confirm.
    ASSERT_TRUE(h.Run("null_command"));
    EXPECT_EQ(h.Redraws(), before);
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_TRUE(h.Warnings().empty());
}

TEST(VectorsTransformViewMenus, ViewButtonsFollowFileAndEdit)
{
    CommandHarness h;
    const std::string bar = platform::test::ToolbarDump(VUZ::Window.GetToolBar().GetHwnd());
    // The bar reduced to its order: one image number for each button and "|" for each separator,
    // so that grouping is compared along with the images.
    Lines images;
    std::size_t start = 0;
    for (std::size_t p; (p = bar.find('\n', start)) != std::string::npos; start = p + 1) {
        const std::string line = bar.substr(start, p - start);
        // The image number is the text between "image=" and " state"; "image=66 state" gives "66".
        if (line == "separator")
            images.push_back("|");
        else if (line.rfind("button", 0) == 0)
            images.push_back(line.substr(line.find("image=") + 6, line.find(" state") - line.find("image=") - 6));
    }
    // File and Edit: 66 0 1 | 2 | 37 38 75; then the View buttons, each image the bitmap less one.
    const Lines want = {"66", "0",  "1", "|", "2", "|",  "37", "38", "75", "|",  "40", "41", "|", "5",  "68",
                        "6",  "7",  "|", "8", "9", "12", "13", "10", "11", "|",  "18", "19", "|", "14", "15",
                        "16", "17", "|", "4", "|", "3",  "3",  "74", "|",  "71", "73", "72", "|", "70", "69"};
    // The iterator range below reaches want.size() elements into images, so a shorter bar has to
    // stop the test here.
    ASSERT_GE(images.size(), want.size()) << bar;
    // Compares the beginning of the bar only; buttons of other menus may follow.
    EXPECT_EQ(Lines(images.begin(), images.begin() + static_cast<long>(want.size())), want) << bar;
    EXPECT_NE(bar.find("tool \"Toggle UCS\""), std::string::npos);
    EXPECT_NE(bar.find("tool \"Toggle origin\""), std::string::npos);
    // Neither Vectors nor Transform has a button.
    for (const char* name : {"TransformRotateAboutX", "VectorsCreateFrom2Points", "TransformArrayPolar"})
        EXPECT_EQ(bar.find("button id=" + std::to_string(1000 + h.Find(name)) + " "), std::string::npos) << name;
}

TEST(VectorsTransformViewMenus, EntityRowsOfTransform)
{
    CommandHarness h;
    // Nothing is selected yet, so the command has no entities to work on and must say so.
    ASSERT_TRUE(h.Run("TransformRotateRandomAboutZ"));
    EXPECT_EQ(h.Warnings(), Lines{"No entities selected"});

    // The centre of these two points is (2, 3, 1).
    CPointSet* a = new CPointSet(2, std::array<CPoint3f, 2>{CPoint3f(1, 1, 1), CPoint3f(3, 5, 1)}.data());
    a->SetSelected(true);
    a->Unlock();
    // A second set with its centre at (-4, 2, 7). Since the centres differ, one common shift could
    // not bring both to the origin: the command has to move each set by its own centre.
    CPointSet* b = Points(CPoint3f(-4, 2, 7), true);
    ASSERT_TRUE(h.Run("TransformTranslateToOrigin"));
    for (CPointSet* p : {a, b}) {
        const CPoint3f c = p->GetCenMass();
        // The centre is computed in floating point, so the comparison needs a tolerance.
        EXPECT_NEAR(c.x, 0, 1e-5);
        EXPECT_NEAR(c.y, 0, 1e-5);
        EXPECT_NEAR(c.z, 0, 1e-5);
    }
    // One angle is queued while two point sets are selected, and the check below shows that it was
    // taken.
    ASSERT_TRUE(h.Run("TransformRotateAboutX", {"90"}));
    EXPECT_EQ(h.ArgumentsLeft(), 0);
}

TEST(VectorsTransformViewMenus, VisibilityRows)
{
    CommandHarness h;
    ASSERT_TRUE(h.Run("ViewVisibilityHideSelected"));
    EXPECT_EQ(h.Warnings(), Lines{"No entities selected"});

    CPointSet* a = Points(CPoint3f(0, 0, 0), true);
    CPointSet* b = Points(CPoint3f(1, 0, 0), true);
    h.ClearOutput();
    // Both sets are selected, so there is nothing to hide. That is no error, and the command stays
    // silent.
    ASSERT_TRUE(h.Run("ViewVisibilityHideNonSelected"));
    EXPECT_TRUE(h.Warnings().empty());
    EXPECT_TRUE(h.Texts().empty());
    EXPECT_FALSE(a->IsHidden());
    EXPECT_FALSE(b->IsHidden());

    // "Show Selected" shows every entity, selected or not.
    b->SetSelected(false);
    // Both are hidden while only a is still selected, so b can come back only if the command
    // ignores the selection.
    a->Hide();
    b->Hide();
    ASSERT_TRUE(h.Run("ViewVisibilityShowSelected"));
    EXPECT_FALSE(a->IsHidden());
    EXPECT_FALSE(b->IsHidden());
    a->SetSelected(true); // hiding deselected it
    // Now a is selected and b is not, so a alone may disappear.
    ASSERT_TRUE(h.Run("ViewVisibilityHideSelected"));
    EXPECT_TRUE(a->IsHidden());
    EXPECT_FALSE(b->IsHidden());
}

TEST(VectorsTransformViewMenus, HelpModeShowsTheRowsPage)
{
    CommandHarness h;
    // The help entity is made on the heap because the test deletes it below to see what its
    // destruction does to the view.
    CHelpText* help = new CHelpText;
    help->Unlock();
    // In the help view, running a command shows its page, which is what the following checks read.
    Viewport.SetViewType(VIEW_HELP);
    ASSERT_TRUE(h.Run("ViewZoomAll"));
    EXPECT_TRUE(help->GetPage() == &CHelpText::ViewZoomAll);
    // The index is the row in the command table, the same number that Find gives.
    EXPECT_EQ(help->GetCommandIndex(), h.Find("ViewZoomAll"));
    // A command without a page of its own must replace the previous page with Default, not leave
    // ViewZoomAll standing.
    ASSERT_TRUE(h.Run("ViewZoomDiameter"));
    EXPECT_TRUE(help->GetPage() == &CHelpText::Default);
    ASSERT_TRUE(h.Run("ViewToggleClippingPlanesOn")); // no menu item, still a row
    EXPECT_EQ(help->GetCommandIndex(), h.Find("ViewToggleClippingPlanesOn"));
    // Deleting the help entity is what takes the viewport back to the normal view; the test does
    // not set it itself.
    delete help;
    EXPECT_EQ(Viewport.GetViewType(), VIEW_NORMAL);
}

} // namespace menu_vectors_transform_view_test
