/*
 * Checks the help entity, its links and the page catalogue against real drawing output and the
 * global entity lists. The fixture's drawing helper captures primitives from a drawing call, and
 * these are compared with what the stroke font draws on its own or with box corners worked out by
 * hand. The link tests count or search the global link list after a page is set, a link is
 * followed or the help entity is deleted. View type, entity lists and the viewport are shared by
 * the whole process, so tests compare counts with a starting value or put the view type back.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "VUZ/Commands/Help/VUZ_HelpLink.h"
#include "VUZ/Commands/Help/VUZ_HelpText.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/Renderers/tests/render_fixture.h"
#include "VUZ/Window/VUZ_Window.h"
#include "testing/output_capture.h"

using namespace VUZ;
using namespace render_test;

namespace {

// A handler that does nothing; it only gives the table row added by AddExitRow something to point
// at.
void Plain() {}

// Both counts are read from the process-wide lists, so an entity left alive by another test is
// included. This is why some tests note the count first and compare with that value instead of
// with zero.
int LinkCount() { return CParallelLinkListElement<CHelpLink>::m_GlobalListHeader.m_count; }
int HelpCount() { return CParallelLinkListElement<CHelpText>::m_GlobalListHeader.m_count; }

int CountExitLinks()
{
    // The bool from IsExitLink is added as 0 or 1. The test is made on the link's text in any
    // case, so "Exit" and "EXIT" both count.
    int n = 0;
    for (auto* p = CParallelLinkListElement<CHelpLink>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        n += p->GetPtr()->IsExitLink();
    return n;
}

// Without a viewport the view type is left as it was; put back for the tests that follow.
void ExpectHelpModeLeft()
{
    // The caller must have set VIEW_HELP before help mode was left. Without a viewport the
    // expected value is that same VIEW_HELP, so with another starting type the check would fail.
    EXPECT_EQ(Viewport.GetViewType(), Viewport.ViewportExists() ? VIEW_NORMAL : VIEW_HELP);
    Viewport.SetViewType(VIEW_NORMAL);
}

// Gives back an unlocked link that stays reachable through the global list. Setting a page,
// following a link or deleting the help entity deletes it, so the pointer must not be used after
// any of these; otherwise the test deletes it itself.
CHelpLink* MakeLink(const char* text, float x, float y, CHelpText::Page page, int index)
{
    CHelpLink* link = new CHelpLink;
    link->SetText(text);
    link->SetPosition(x, y);
    link->SetPage(page);
    link->SetCommandIndex(index);
    link->Unlock();
    return link;
}

// Page space is magnified so that feedback coordinates keep their digits.
constexpr float kMag = 100.0f;

// Owns one help entity per test, made after the base fixture is set up and deleted before that is
// torn down.
class HelpDrawing : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        help = new CHelpText;
        // A locked entity counts as held, and the constructor of a second help entity would then
        // spare it. OneHelpEntityAtATime relies on this unlock.
        help->Unlock();
    }
    void TearDown() override
    {
        // A test that deletes the entity itself must set the pointer to null, which makes this
        // delete a no-op, or to the entity that took its place.
        delete help;
        RenderFixture::TearDown();
    }
    static std::vector<FbPrim> Draw(const std::function<void()>& draw)
    {
        // The scale is pushed and popped around the capture, so the magnification does not add up
        // over repeated calls. Only x and y grow: a line at y = 0.73 is captured at 73, which is
        // why expected positions are multiplied by kMag while z stays as it was.
        glPushMatrix();
        glScalef(kMag, kMag, 1.0f);
        std::vector<FbPrim> out = Capture(draw);
        glPopMatrix();
        return out;
    }
    // What the default stroke font draws for a text, for comparison with a primitive's output.
    static std::vector<FbPrim> FontText(const char* text, float scale, float x, float y, EFont_Justify justify)
    {
        CFont_Vector font;
        font.LoadFontDefault();
        return Draw([&] { font.PrintStringOpenGL(text, scale, x, y, justify, nullptr); });
    }
    // Compares the line primitives end by end and in order, so both sides must have been captured
    // with the same magnification.
    static void ExpectSameLines(const std::vector<FbPrim>& got, const std::vector<FbPrim>& want)
    {
        const auto a = Only(got, FbPrim::LINE);
        const auto b = Only(want, FbPrim::LINE);
        // A failed ASSERT leaves only this helper, not the calling test. It still has to come
        // before the loop, which indexes both lists with the size of the first.
        ASSERT_EQ(a.size(), b.size());
        // Two empty drawings would otherwise pass as equal, and a text that was never drawn would
        // go unnoticed.
        ASSERT_FALSE(a.empty());
        for (size_t i = 0; i < a.size(); ++i)
            for (int k = 0; k < 2; ++k)
                ExpectAt(a[i].v[k], b[i].v[k].x, b[i].v[k].y);
    }
    // A row of the application's table; returns its index.
    static int AddExitRow()
    {
        // The row goes into the application's shared table. Its command string is put together
        // from the popup and the item without the ampersands, "FileExit", while the label keeps
        // its own, "E&xit"; the header test expects both forms.
        CCommandTranslator& t = *vuz_app.GetMenu();
        t.StartPopup("&File");
        t.Item("E&xit", 1, true, 0, nullptr, &Plain);
        t.EndPopup();
        // The row just added is the last one, so its index is one less than the number of
        // commands.
        return t.GetNumCommands() - 1;
    }

    CHelpText* help = nullptr;
};

} // namespace

TEST_F(HelpDrawing, CursorMovesByLineTitleAndParagraph)
{
    // The row has to exist before the page is set, because Header takes the label and the command
    // string from the row with the stored index.
    const int exitRow = AddExitRow();
    help->SetMainFunction(&CHelpText::Default, exitRow);
    help->SetCursor(0.8f);
    Draw([&] {
        help->Header();
        for (int i = 0; i < 4; ++i)
            help->DrawTextC("line");
    });
    // The header's title takes the cursor from 0.8 to 0.55, and four lines of 0.1 take it on to
    // 0.15.
    EXPECT_NEAR(help->GetCursor(), 0.15f, 1e-6f);

    // The title sits at 0.8 whatever the cursor.
    help->SetCursor(0.3f);
    const auto title = Draw([&] { help->DrawTitle("Title"); });
    EXPECT_NEAR(help->GetCursor(), 0.05f, 1e-6f);
    ExpectSameLines(title, FontText("Title", 0.0025f, 0.0f, 0.8f, FONT_JUSTIFY_CENTRE));

    // L and R lines at the margins, at the cursor.
    help->SetCursor(0.4f);
    ExpectSameLines(Draw([&] { help->DrawTextL("Left"); }), FontText("Left", 0.0015f, -1.0f, 0.4f, FONT_JUSTIFY_LEFT));
    // Expected at y = 0.3 because the left-aligned line before it started at 0.4 and moved the
    // cursor down 0.1. This line moves it again, to 0.2.
    ExpectSameLines(Draw([&] { help->DrawTextR("Right"); }),
                    FontText("Right", 0.0015f, 1.0f, 0.3f, FONT_JUSTIFY_RIGHT));
    EXPECT_NEAR(help->GetCursor(), 0.2f, 1e-6f);
    float width = 0.0f;
    // Reads the state that the last help text left behind: the line width and the lighting flag
    // are not put back after drawing.
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));

    // A paragraph moves the cursor by what the font reports for its wrapped lines.
    const char* para = "A paragraph long enough to wrap over more than one line between the two margins of the page.";
    CFont_Vector font;
    font.LoadFontDefault();
    float advance = 0.0f;
    // The advance is negative because y points up, so it is added to the cursor and not
    // subtracted.
    const auto want = Draw([&] { advance = font.PrintParagraphOpenGL(para, 0.0015f, -1.0f, 1.0f, 0.5f); });
    EXPECT_LT(advance, -0.15f); // at least two lines
    help->SetCursor(0.5f);
    ExpectSameLines(Draw([&] { help->DrawPara(para); }), want);
    EXPECT_FLOAT_EQ(help->GetCursor(), 0.5f + advance);
}

TEST_F(HelpDrawing, HeaderTitleAndBoxes)
{
    const int exitRow = AddExitRow();
    // The title page's header draws nothing, not even its box; nor does the layout pass.
    help->SetCursor(0.8f);
    // No page has been set yet, which means the title page. The cursor must stay put as well, or
    // the title page's own lines would start too low.
    EXPECT_TRUE(Draw([&] { help->Header(); }).empty());
    EXPECT_FLOAT_EQ(help->GetCursor(), 0.8f);
    help->SetMainFunction(&CHelpText::Default, exitRow);
    help->SetLayoutPass(true);
    EXPECT_TRUE(Draw([&] { help->Header(); }).empty());
    // The flag stays on until it is cleared, and the header drawn next would otherwise be empty
    // too.
    help->SetLayoutPass(false);

    const auto header = Draw([&] { help->Header(); });
    ASSERT_FALSE(header.empty());
    // The header box comes last: four grey segments of one strip.
    const auto lines = Only(header, FbPrim::LINE);
    // Guards the two steps below that count back four from the end; with fewer lines the iterator
    // and the index would run out of range.
    ASSERT_GE(lines.size(), 4u);
    std::vector<FbPrim> text(lines.begin(), lines.end() - 4);
    // Removing the four box segments leaves only the title's strokes, which can then be compared
    // one to one with the font's output.
    ExpectSameLines(text, FontText("E&xit - (FileExit)", 0.0025f, 0.0f, 0.8f, FONT_JUSTIFY_CENTRE));
    const FbPrim& first = lines[lines.size() - 4];
    ExpectAt(first.v[0], -1.1f * kMag, 0.73f * kMag);
    ExpectColour(first.v[0], 0.6f, 0.6f, 0.6f);
    // The text has the entity's default colour, 0.8 grey, and so differs from the 0.6 grey of the
    // box.
    ExpectColour(text[0].v[0], 0.8f, 0.8f, 0.8f);

    // Each box is a closed strip through its corners.
    struct Box {
        std::function<void()> draw;
        std::vector<std::array<float, 4>> rects; // x1, x2, y1, y2
    };
    // The link boxes are centred on the links they frame: x from 1.15 to 1.35 has its middle at
    // 1.25, y from -0.89 to -0.81 at -0.85 and y from 0.76 to 0.84 at 0.8. Moving a link means
    // moving its box and these numbers too.
    const Box boxes[] = {
        {[&] { help->DrawRect(-0.5f, 0.5f, -0.25f, 0.25f); }, {{-0.5f, 0.5f, -0.25f, 0.25f}}},
        {[&] { help->DrawHeaderRect(); }, {{-1.1f, 1.1f, 0.73f, 0.87f}}},
        {[&] { help->DrawFooterRect(); }, {{-1.35f, -1.15f, -0.89f, -0.81f}, {1.15f, 1.35f, -0.89f, -0.81f}}},
        {[&] { help->DrawExitRect(); }, {{-1.35f, -1.15f, 0.76f, 0.84f}, {1.15f, 1.35f, 0.76f, 0.84f}}},
    };
    for (const Box& box : boxes) {
        const auto segs = Only(Draw(box.draw), FbPrim::LINE);
        // Four segments for each rectangle. The loops below index by this number, so a wrong count
        // has to stop the test here.
        ASSERT_EQ(segs.size(), 4 * box.rects.size());
        for (size_t r = 0; r < box.rects.size(); ++r) {
            const auto& b = box.rects[r];
            // The corners run from (x1, y1) along y1 to x2, up to y2, back to x1 and down to the
            // start. The fifth entry repeats the first so that segment k always ends at corner k +
            // 1, and segment k of rectangle r is found at 4 * r + k.
            const float corners[5][2] = {{b[0], b[2]}, {b[1], b[2]}, {b[1], b[3]}, {b[0], b[3]}, {b[0], b[2]}};
            for (int k = 0; k < 4; ++k) {
                ExpectAt(segs[4 * r + k].v[0], corners[k][0] * kMag, corners[k][1] * kMag);
                ExpectAt(segs[4 * r + k].v[1], corners[k + 1][0] * kMag, corners[k + 1][1] * kMag);
            }
        }
        float width = 0.0f;
        glGetFloatv(GL_LINE_WIDTH, &width);
        // Boxes set their own line width of 1, while help texts use 2.
        EXPECT_EQ(width, 1.0f);
    }
}

TEST_F(HelpDrawing, LayoutPassDrawsNothingOnAnyPage)
{
    const int links = LinkCount();
    // The pages are called directly and without Footer, so the pass creates no exit or neighbour
    // links either and the link count must not change.
    help->SetLayoutPass(true);
    for (int i = 0; i < CHelpCatalogue::GetPageCount(); ++i) {
        const sHelpPageInfo* page = CHelpCatalogue::GetPage(i);
        help->SetCursor(0.55f);
        EXPECT_TRUE(Draw([&] { (help->*page->page)(); }).empty()) << page->name;
        // An exact comparison is right here, since a page that draws nothing must not touch the
        // cursor at all.
        EXPECT_EQ(help->GetCursor(), 0.55f) << page->name;
    }
    EXPECT_TRUE(Draw([&] { help->Default(); }).empty());
    EXPECT_EQ(LinkCount(), links);
}

TEST_F(HelpDrawing, PagesDrawTheirTexts)
{
    // Every page but the empty one draws in the text colour; the empty one leaves the cursor.
    help->SetTextColour(0.25f, 0.5f, 0.75f);
    for (int i = 0; i < CHelpCatalogue::GetPageCount(); ++i) {
        const sHelpPageInfo* page = CHelpCatalogue::GetPage(i);
        help->SetCursor(0.55f);
        const auto lines = Only(Draw([&] { (help->*page->page)(); }), FbPrim::LINE);
        if (page->kind == HELP_PAGE_EMPTY) {
            EXPECT_TRUE(lines.empty());
            EXPECT_EQ(help->GetCursor(), 0.55f);
            // The checks after this point need at least one line, and front() on an empty list
            // would be undefined.
            continue;
        }
        ASSERT_FALSE(lines.empty()) << page->name;
        ExpectColour(lines.front().v[0], 0.25f, 0.5f, 0.75f);
        EXPECT_LT(help->GetCursor(), 0.55f) << page->name;
    }
    help->SetTextColour(0.8f, 0.8f, 0.8f);

    // One centred line each, at the cursor below the title.
    struct Case {
        CHelpText::Page page;
        const char* text;
    };
    const Case cases[] = {
        {&CHelpText::FileExportVectors, "Vectors help text"},
        {&CHelpText::PointsExtractPointsEveryNth, "Every N'th help text"},
        {&CHelpText::PointsCreateFromSurfaceTest, "Surface Test help text"},
        {&CHelpText::ToolsSpecialTelluraxLowerMultiplicities, "Lower Multiplicities help text"},
        {&CHelpText::Default, "Default help text"},
        {&CHelpText::PointsExtractPointsEverySecond, "This command will "},
        {&CHelpText::PointsSegmentAutomaticDistance, "Distance - this function is still under construction."},
    };
    for (const Case& c : cases) {
        // The cursor is set again for each case because the page before has moved it down to 0.45.
        help->SetCursor(0.55f);
        ExpectSameLines(Draw([&] { (help->*c.page)(); }), FontText(c.text, 0.0015f, 0.0f, 0.55f, FONT_JUSTIFY_CENTRE));
        EXPECT_NEAR(help->GetCursor(), 0.45f, 1e-6f) << c.text;
    }

    // Twelve C and L lines: 1.2 down; the third one is left-aligned at the margin.
    help->SetCursor(0.55f);
    const auto import = Draw([&] { help->FileImport(); });
    EXPECT_NEAR(help->GetCursor(), 0.55f - 1.2f, 1e-5f);
    // The third line starts two lines below 0.55, at y = 0.35, and its left alignment puts it at x
    // = -1.
    const auto want = FontText("DAT - space separated point data files (x y z)", 0.0015f, -1.0f, 0.35f,
                               FONT_JUSTIFY_LEFT);
    const auto got = Only(import, FbPrim::LINE);
    const auto wantLines = Only(want, FbPrim::LINE);
    bool found = false;
    // Looks for a segment that starts where the expected text starts. Only this first point is
    // compared, not the whole text, and the bound leaves out positions with too few segments after
    // them to hold the text.
    for (size_t i = 0; i + wantLines.size() <= got.size() && !found; ++i)
        found = std::abs(got[i].v[0].x - wantLines[0].v[0].x) < 1e-3f &&
                std::abs(got[i].v[0].y - wantLines[0].v[0].y) < 1e-3f;
    EXPECT_TRUE(found);
}

TEST(HelpCatalogue, PagesByKindAndMenu)
{
    ASSERT_EQ(CHelpCatalogue::GetPageCount(), 353);
    // Indexed directly by the page kind, so the enum values have to stay 0 to 2; a fourth kind
    // needs a larger array.
    int kinds[3] = {};
    std::set<std::string> names;
    for (int i = 0; i < CHelpCatalogue::GetPageCount(); ++i) {
        const sHelpPageInfo* page = CHelpCatalogue::GetPage(i);
        ++kinds[page->kind];
        EXPECT_TRUE(names.insert(page->name).second) << page->name;
        // Compares pointers, not contents: a lookup by name must give the same catalogue entry as
        // a lookup by index, and a name used twice would break this for the later page.
        EXPECT_EQ(CHelpCatalogue::FindPage(page->name), page);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the page's name begins with its menu's name.
        EXPECT_EQ(std::string(page->name).rfind(page->menu, 0), 0u) << page->name;
        if (page->kind == HELP_PAGE_PLACEHOLDER) {
            ASSERT_EQ(page->lineCount, 1);
            EXPECT_EQ(page->lines[0].kind, HELP_LINE_CENTRE);
            const std::string text = page->lines[0].text;
            // The suffix has 10 characters, so a longer text has something in front of it and the
            // subtraction on the next line cannot wrap around.
            EXPECT_GT(text.size(), std::string(" help text").size());
            EXPECT_EQ(text.substr(text.size() - 10), " help text") << page->name;
        } else if (page->kind == HELP_PAGE_TEXT) {
            EXPECT_GE(page->lineCount, 1);
        }
    }
    // The three kinds add up to the whole catalogue: 73 + 279 + 1 = 353. A page added to the
    // catalogue changes one of these numbers, the total and the count of its menu below.
    EXPECT_EQ(kinds[HELP_PAGE_TEXT], 73);
    EXPECT_EQ(kinds[HELP_PAGE_PLACEHOLDER], 279);
    EXPECT_EQ(kinds[HELP_PAGE_EMPTY], 1);
    // Valid indices end at 352, so 353 is the first one past the end.
    EXPECT_EQ(CHelpCatalogue::GetPage(353), nullptr);
    EXPECT_EQ(CHelpCatalogue::GetPage(-1), nullptr);
    // A command without a page of its own has no entry; the lookup gives null and not the default
    // page.
    EXPECT_EQ(CHelpCatalogue::FindPage("FileExit"), nullptr);
    EXPECT_EQ(CHelpCatalogue::FindPage("FileExportPoints")->kind, HELP_PAGE_EMPTY);
    EXPECT_TRUE(CHelpCatalogue::FindPage("ViewRecord")->page == &CHelpText::ViewRecord);

    struct Menu {
        const char* name;
        int count;
        const char* first;
        const char* last;
    };
    const Menu menus[] = {
        {"File", 6, "FileImport", "FileExportTriangles"},
        {"Edit", 13, "EditSelectAllEntities", "EditClippingPlanes"},
        {"View", 29, "ViewZoomAll", "ViewRecord"},
        {"Points", 76, "PointsCreateFromSketchinPlane", "PointsProperties"},
        {"Vectors", 16, "VectorsCreateFromSketchinPlane", "VectorsProperties"},
        {"Triangles", 26, "TrianglesCreateFromSketchonPoints", "TrianglesViewDetails"},
        {"Curves", 25, "CurvesCreateFromTwoPointsLinear", "CurvesProperties"},
        {"Surfaces", 96, "SurfacesCreateFromFourPointsBilinear", "SurfacesProperties"},
        {"Trimmed", 13, "TrimmedExtractPointsGeneralMesh", "TrimmedProperties"},
        {"Paths", 5, "PathsCreateFromCurves", "PathsProperties"},
        {"Transform", 8, "TransformTranslate", "TransformTransformMatrix"},
        {"Tools", 38, "ToolsSurfaceRegWithCurv", "ToolsSpecialFitMultiSurf"},
        {"Help", 2, "HelpContents", "HelpAbout"},
    };
    ASSERT_EQ(CHelpCatalogue::GetMenuCount(), 13);
    for (int m = 0; m < 13; ++m) {
        const sHelpMenuInfo* menu = CHelpCatalogue::GetMenu(m);
        EXPECT_STREQ(menu->menu, menus[m].name);
        EXPECT_EQ(menu->count, menus[m].count) << menu->menu;
        EXPECT_STREQ(CHelpCatalogue::GetPage(menu->first)->name, menus[m].first);
        // A menu's pages lie side by side, so the last one is at first + count - 1. For a first
        // menu starting at 0 with 6 pages that is index 5.
        EXPECT_STREQ(CHelpCatalogue::GetPage(menu->first + menu->count - 1)->name, menus[m].last);
    }
    EXPECT_EQ(CHelpCatalogue::GetMenu(13), nullptr);

    // Blanks at either end of a text are part of it.
    const sHelpPageInfo* import = CHelpCatalogue::FindPage("FileImport");
    ASSERT_EQ(import->lineCount, 12);
    EXPECT_STREQ(import->lines[3].text, "PRN - ");
    EXPECT_EQ(import->lines[0].kind, HELP_LINE_CENTRE);
    EXPECT_EQ(import->lines[11].kind, HELP_LINE_LEFT);
    const sHelpPageInfo* sketch = CHelpCatalogue::FindPage("PointsDeletebySketching");
    ASSERT_EQ(sketch->lineCount, 6);
    // The two leading blanks indent the numbered point and must survive in the stored text.
    EXPECT_EQ(std::string(sketch->lines[2].text).rfind("  (1) A vector", 0), 0u);
    EXPECT_EQ(sketch->lines[2].kind, HELP_LINE_PARAGRAPH);
}

TEST(HelpCatalogue, EveryPageRunsOnTheEntityItIsCalledOn)
{
    // The entity reached through a polymorphic holder inside a closure, as the drawing fixture
    // reaches its own. A sanitized build whose compiler loses the object of a call through a
    // member pointer (its vptr check on the holder evaluated on the virtual branch only) fails here.
    struct Holder {
        virtual ~Holder() = default;
        CHelpText* help = nullptr;
    } holder;
    holder.help = new CHelpText;
    holder.help->Unlock();
    // With the layout pass on, a page returns without drawing, so the loop can run without the
    // drawing fixture. An unchanged cursor also shows that the page read the flag from this very
    // entity.
    holder.help->SetLayoutPass(true);
    const std::function<void(CHelpText::Page)> run = [&holder](CHelpText::Page page) { (holder.help->*page)(); };
    for (int i = 0; i < CHelpCatalogue::GetPageCount(); ++i) {
        holder.help->SetCursor(0.55f);
        run(CHelpCatalogue::GetPage(i)->page);
        EXPECT_EQ(holder.help->GetCursor(), 0.55f) << CHelpCatalogue::GetPage(i)->name;
    }
    delete holder.help;
}

TEST(HelpLink, TextIsBoundedAndExitIsAnyCase)
{
    CHelpLink link;
    EXPECT_STREQ(link.GetText(), "");
    EXPECT_EQ(link.GetCommandIndex(), -1);
    EXPECT_TRUE(link.GetPage() == nullptr);
    const std::string longText(2000, 'x');
    // The input has 2002 characters and only the first 1023 are kept. The two different letters in
    // front show that the end is cut off and not the start.
    link.SetText((std::string("ab") + longText).c_str());
    EXPECT_EQ(std::strlen(link.GetText()), 1023u);
    EXPECT_EQ(std::string(link.GetText()).substr(0, 3), "abx");
    // A null text is accepted and empties the link.
    link.SetText(nullptr);
    EXPECT_STREQ(link.GetText(), "");
    for (const char* text : {"EXIT", "Exit", "exit", "eXiT"}) {
        link.SetText(text);
        EXPECT_TRUE(link.IsExitLink()) << text;
    }
    // The whole text must match: a trailing blank or one more letter makes it an ordinary link.
    for (const char* text : {"Exits", "EXIT ", "", "Next"}) {
        link.SetText(text);
        EXPECT_FALSE(link.IsExitLink()) << text;
    }
    link.Unlock();
}

TEST(HelpText, OneHelpEntityAndItsLinks)
{
    const int before = HelpCount();
    CHelpText* first = new CHelpText;
    EXPECT_EQ(first->GetCommandIndex(), -1);
    EXPECT_TRUE(first->GetPage() == nullptr);
    EXPECT_FALSE(first->IsLayoutPass());
    EXPECT_EQ(first->GetLeftMargin(), -1.0f);
    EXPECT_EQ(first->GetRightMargin(), 1.0f);
    first->Unlock();
    // From here on the pointer to the first entity dangles; only the second may be used.
    CHelpText* second = new CHelpText; // deletes the first
    second->Unlock();
    EXPECT_EQ(HelpCount(), before + 1);

    // One held by a snapshot is in use and stays.
    CHelpText* third = nullptr;
    {
        // The snapshot holds the second entity while the third is made, so both exist until it
        // goes out of scope. The end of the scope releases the second but does not delete it.
        CEntityList<CHelpText> held;
        ASSERT_EQ(held.Size(), 1);
        third = new CHelpText;
        EXPECT_EQ(HelpCount(), before + 2);
    }
    third->Unlock();
    // Has to come before the links below are made, since the destructor of any help entity deletes
    // all help links and not just its own.
    delete second;

    // A new page replaces every link; the destructor deletes them and leaves help mode.
    MakeLink("Next", 1.25f, -0.85f, &CHelpText::ViewZoomAll, 2);
    MakeLink("EXIT", 1.25f, 0.8f, nullptr, -1);
    ASSERT_EQ(LinkCount(), 2);
    third->SetMainFunction(&CHelpText::ViewZoomPrevious, 5);
    EXPECT_EQ(LinkCount(), 2); // the footer's exit links, made afresh
    // The total is 2 both before and after, so it alone proves nothing. Before the call one of the
    // two links was "Next"; now both are exit links, which shows that the old ones were replaced.
    EXPECT_EQ(CountExitLinks(), 2);
    EXPECT_TRUE(third->GetPage() == &CHelpText::ViewZoomPrevious);
    EXPECT_EQ(third->GetCommandIndex(), 5);
    EXPECT_FALSE(third->IsLayoutPass());
    third->SetMainFunction(nullptr, -1); // the title page
    EXPECT_TRUE(third->GetPage() == nullptr);

    MakeLink("Next", 1.25f, -0.85f, &CHelpText::ViewZoomAll, 2);
    Viewport.SetViewType(VIEW_HELP);
    delete third;
    EXPECT_EQ(LinkCount(), 0);
    ExpectHelpModeLeft();
    EXPECT_EQ(HelpCount(), before);
}

TEST(HelpLink, FollowingALinkOrTheExit)
{
    const int before = HelpCount();
    CHelpText* help = new CHelpText;
    help->Unlock();
    CHelpLink* next = MakeLink("Next", 1.25f, -0.85f, &CHelpText::ViewDefinedTop, 7);
    MakeLink("Exit", 1.25f, 0.8f, nullptr, -1);
    // Following the link sets the page, which deletes all links including this one, so the pointer
    // is dead after the call.
    next->SetSelected(1);
    EXPECT_TRUE(help->GetPage() == &CHelpText::ViewDefinedTop);
    EXPECT_EQ(help->GetCommandIndex(), 7);
    EXPECT_EQ(LinkCount(), 2); // the new page's exit links only
    EXPECT_EQ(CountExitLinks(), 2);
    // A lock left behind by following the link would make the entity look held, and the next help
    // entity would not remove it.
    EXPECT_EQ(help->LockedBy(), nullptr);

    Viewport.SetViewType(VIEW_HELP);
    MakeLink("Prev", -1.25f, -0.85f, &CHelpText::ViewDefinedBack, 6);
    CHelpLink* exit = MakeLink("EXIT", -1.25f, 0.8f, nullptr, -1);
    // An exit link carries no page. Following it deletes the help entity, whose destructor takes
    // the remaining links with it, "Prev" and this one included.
    exit->SetSelected(1);
    EXPECT_EQ(HelpCount(), before);
    EXPECT_EQ(LinkCount(), 0);
    ExpectHelpModeLeft();

    // Without a help entity a link does nothing.
    CHelpLink* orphan = MakeLink("Next", 0.0f, 0.0f, &CHelpText::ViewDefinedTop, 7);
    orphan->SetSelected(1);
    // With no help entity to show the page the link is not deleted, which is why the test has to
    // do it.
    EXPECT_EQ(LinkCount(), 1);
    delete orphan;
}

TEST_F(HelpDrawing, LinksDrawRedAndAreHitUnderThePickBox)
{
    CHelpLink* a = MakeLink("Next", 0.5f, 0.5f, &CHelpText::ViewDefinedTop, 1);
    CHelpLink* b = MakeLink("Other", 0.5f, 0.5f, &CHelpText::ViewDefinedBack, 2);
    const auto drawn = Draw([&] { a->Render(); });
    ExpectSameLines(drawn, FontText("Next", 0.0015f, 0.5f, 0.5f, FONT_JUSTIFY_CENTRE));
    ExpectColour(Only(drawn, FbPrim::LINE).front().v[0], 1.0f, 0.0f, 0.0f);

    // The projection of a pick box: a small window of page space around the clicked point.
    auto pick = [](float x, float y) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(x - 0.03, x + 0.03, y - 0.03, y + 0.03, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    };
    pick(0.5f, 0.5f);
    EXPECT_TRUE(a->RenderForSelection());
    EXPECT_TRUE(b->RenderForSelection()); // overlapping links are both hit; the caller follows the first
    pick(-0.5f, -0.5f);
    EXPECT_FALSE(a->RenderForSelection());
    GLint mode = 0;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    // Hit testing has to return to the normal render mode, or later drawing would produce no
    // pixels.
    EXPECT_EQ(mode, GL_RENDER);
    ResetState();
    delete a;
    delete b;
}

// ---- the help entity's life cycle, title page, footer links and general pages ----

namespace {

std::vector<CHelpLink*> Links()
{
    std::vector<CHelpLink*> out;
    for (auto* p = CParallelLinkListElement<CHelpLink>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        out.push_back(p->GetPtr());
    return out;
}
CHelpLink* Find(const char* text)
{
    // Exact and case-sensitive, and the first match wins. The result is null when there is none
    // and is valid only until the page changes.
    for (CHelpLink* l : Links())
        if (std::string(l->GetText()) == text)
            return l;
    return nullptr;
}
bool CommandWindowVisible() { return platform::win::IsWindowVisible(Window.GetCommandWindow().GetHwnd()); }

void ExpectExitPair()
{
    // The order of the links in the list is left open, so the x positions are collected first and
    // then compared as the larger and the smaller one.
    std::vector<float> xs;
    for (CHelpLink* l : Links())
        if (std::string(l->GetText()) == "EXIT") {
            xs.push_back(l->GetX());
            EXPECT_FLOAT_EQ(l->GetY(), 0.8f);
            EXPECT_EQ(l->GetCommandIndex(), -1);
            EXPECT_TRUE(l->GetPage() == nullptr);
        }
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(std::max(xs[0], xs[1]), 1.25f);
    EXPECT_FLOAT_EQ(std::min(xs[0], xs[1]), -1.25f);
}

// Clears the injected failure however the test ends.
struct LeaveProbe {
    // The test's locals are destroyed before TearDown runs, so a help entity that a failed test
    // left behind is deleted there without the injected failure.
    explicit LeaveProbe(void (*probe)()) { detail::SetHelpLeaveProbe(probe); }
    ~LeaveProbe() { detail::SetHelpLeaveProbe(nullptr); }
};

} // namespace

TEST_F(HelpDrawing, InitMakesTheTitlePageLinks)
{
    // Shown first so that the window being hidden at the end can only be the work of Init.
    Window.GetCommandWindow().Show();
    help->Init();
    // Three topic links and the two exit links.
    ASSERT_EQ(Links().size(), 5u);
    struct Want {
        const char* text;
        float y;
        CHelpText::Page page;
    };
    for (const Want& w : {Want{"Viewport Manipulation", 0.0f, &CHelpText::ViewManipulation},
                          Want{"Demonstration Scripts", -0.1f, &CHelpText::DemonstrationScripts},
                          Want{"General Scripting", -0.2f, &CHelpText::GeneralScripting}}) {
        SCOPED_TRACE(w.text);
        CHelpLink* l = Find(w.text);
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->GetX(), 0.0f);
        EXPECT_FLOAT_EQ(l->GetY(), w.y);
        EXPECT_TRUE(l->GetPage() == w.page);
        EXPECT_EQ(l->GetCommandIndex(), -1);
    }
    ExpectExitPair();
    for (CHelpLink* l : Links())
        EXPECT_EQ(l->LockedBy(), nullptr) << l->GetText(); // the snapshots must find them
    EXPECT_FALSE(help->IsLayoutPass());
    EXPECT_FALSE(CommandWindowVisible());
}

TEST_F(HelpDrawing, FooterLinksToTheNeighbouringRows)
{
    const CCommandTranslator& t = *vuz_app.GetMenu();
    const int last = t.GetNumCommands() - 1;
    // Rows 0 and last must be different and have neighbours for the checks at both ends of the
    // table.
    ASSERT_GT(last, 2);

    help->SetMainFunction(t.GetHelpFunction(0), 0);
    EXPECT_EQ(Find("Prev"), nullptr);
    CHelpLink* next = Find("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetCommandIndex(), 1);
    EXPECT_TRUE(next->GetPage() == t.GetHelpFunction(1));
    EXPECT_FLOAT_EQ(next->GetX(), 1.25f);
    EXPECT_FLOAT_EQ(next->GetY(), -0.85f);
    ExpectExitPair();
    // "Next" and the two exit links; row 0 has no row before it and so no "Prev".
    EXPECT_EQ(Links().size(), 3u);

    help->SetMainFunction(t.GetHelpFunction(last), last);
    EXPECT_EQ(Find("Next"), nullptr);
    CHelpLink* prev = Find("Prev");
    ASSERT_NE(prev, nullptr);
    EXPECT_EQ(prev->GetCommandIndex(), last - 1);
    EXPECT_FLOAT_EQ(prev->GetX(), -1.25f);

    // Following "Next" onto a placeholder row: its page is the default one.
    int before = -1;
    // Finds the row just before the first placeholder. Stopping below last keeps i + 1 inside the
    // table.
    for (int i = 0; i < last && before < 0; ++i)
        if (std::string(t.GetCommandStr(i + 1)) == "null_command")
            before = i;
    ASSERT_GE(before, 0);
    help->SetMainFunction(t.GetHelpFunction(before), before);
    next = Find("Next");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->GetPage() == &CHelpText::Default);
    next->SetSelected(1);
    EXPECT_EQ(help->GetCommandIndex(), before + 1);
    EXPECT_TRUE(help->GetPage() == &CHelpText::Default);
    // The row reached has an index of at least 1, so there is always a row before it.
    EXPECT_NE(Find("Prev"), nullptr);
}

TEST_F(HelpDrawing, GeneralPageHasTheExitLinksOnly)
{
    help->Init();
    Find("Viewport Manipulation")->SetSelected(1);
    EXPECT_TRUE(help->GetPage() == &CHelpText::ViewManipulation);
    EXPECT_EQ(help->GetCommandIndex(), -1);
    // The command index is -1, so there are no neighbouring rows to link to, and the five title
    // page links are gone.
    EXPECT_EQ(Links().size(), 2u);
    ExpectExitPair();

    // Draw pass: one title and eight lines below 0.8.
    help->SetCursor(0.8f);
    const auto drawn = Capture([&] { help->ViewManipulation(); });
    EXPECT_FALSE(Only(drawn, FbPrim::LINE).empty());
    EXPECT_NEAR(help->GetCursor(), -0.25f, 1e-5f);
    EXPECT_EQ(Links().size(), 2u); // the draw pass makes nothing
}

TEST_F(HelpDrawing, RenderDrawsFromTheTopLine)
{
    const auto title = Capture([&] { help->Render(); });
    EXPECT_FALSE(Only(title, FbPrim::LINE).empty());
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(Links().empty()); // drawing the title page creates no link

    help->SetMainFunction(&CHelpText::Default, 0);
    const std::size_t links = Links().size();
    // A cursor far off the page and lighting switched on show that Render sets both itself and
    // does not depend on what was drawn before.
    help->SetCursor(-5.0f);
    glEnable(GL_LIGHTING);
    Capture([&] { help->Render(); });
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    // Header, "Default help text", then the footer line at -0.8.
    EXPECT_NEAR(help->GetCursor(), -0.9f, 1e-5f);
    EXPECT_EQ(Links().size(), links);
}

TEST_F(HelpDrawing, OneHelpEntityAtATime)
{
    help->Init();
    CHelpText* second = new CHelpText;
    second->Unlock();
    EXPECT_EQ(HelpCount(), 1);
    // TearDown must delete the entity that is still alive; the old pointer would be deleted twice.
    help = second; // the first is gone, and its links with it
    EXPECT_TRUE(Links().empty());
}

TEST_F(HelpDrawing, DeletingLeavesHelpMode)
{
    help->Init();
    Viewport.SetViewType(VIEW_HELP);
    // Only a rise in the number of requests is checked, because the counter belongs to the shared
    // viewport and its starting value is not known.
    const int redraws = Viewport.GetRedrawRequests();
    delete help;
    help = nullptr;
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(HelpCount(), 0);
    EXPECT_EQ(Viewport.GetViewType(), VIEW_NORMAL);
    EXPECT_GT(Viewport.GetRedrawRequests(), redraws);
    EXPECT_TRUE(CommandWindowVisible());
}

TEST_F(HelpDrawing, AFailureWhileDeletingIsReportedAndTheHelpStillGoes)
{
    help->Init();
    Viewport.SetViewType(VIEW_HELP);
    LeaveProbe failing([] { throw std::runtime_error("probe failed"); });
    vuz_test::OutputCapture out;
    // An exception that left the destructor would end the program, since destructors are noexcept
    // by default. Reaching the next line already shows that it was caught inside.
    delete help;
    help = nullptr;
    // Exactly one message, holding both the exception's text and the class name, so the failure is
    // neither lost nor reported twice.
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_NE(out.errors[0].find("probe failed"), std::string::npos) << out.errors[0];
    EXPECT_NE(out.errors[0].find("CHelpText"), std::string::npos) << out.errors[0];
    EXPECT_TRUE(Links().empty());
    EXPECT_EQ(HelpCount(), 0);
    EXPECT_EQ(Viewport.GetViewType(), VIEW_NORMAL);
}
