// The help entity shown in help mode: one page at a time, drawn into the view's page space
// (y up, text between x = -1 and 1, the visible band from y = -1 to 1). Every page is a member
// without arguments; in the layout pass the pages only create their links and draw nothing.
#pragma once

#include <cstdint>

#include "VUZ/Entities/VUZ_AbstractEntity.h"

namespace VUZ {

class CHelpText;
VUZ_EXTERN_CLASS_LIST(CHelpText);

class VUZ_API CHelpText : public CAbstractEntity, public CParallelLinkListElement<CHelpText> {
public:
    using Page = void (CHelpText::*)();

    // In every entity list and the help list, locked by its creator; deletes every other help
    // entity that no one else holds.
    CHelpText();
    // Leaves help mode (normal view type when the viewport exists, a redraw, the command window
    // shown) and deletes every help link. Nothing leaves it: a failure is written to the error
    // channel and the links still go.
    ~CHelpText() override;
    CHelpText(const CHelpText&) = delete;
    CHelpText& operator=(const CHelpText&) = delete;

    // Draws the page on show (the title page when none is set) with the exit boxes, from the top
    // line. The links draw themselves.
    virtual void Render();

    // The title page's links and the exit links, the text colour; hides the command window.
    void Init();
    // Shows a page: stores it with its command index, replaces the links and runs the header, the
    // page and the footer once in the layout pass. A null page is the title page.
    void SetMainFunction(Page page, int commandIndex);

    // Layout pass: "Prev" and "Next" to the neighbouring command rows, and the exit links. Draw
    // pass: the footer line and boxes.
    void Footer();
    // The two "EXIT" links, unless a page of this layout pass has made them already.
    void CreateExitLink();
    void TitlePage();
    void ViewManipulation();
    void DemonstrationScripts();
    void GeneralScripting();

    // One line at the cursor (left margin, centre, right margin); the cursor moves down 0.1.
    void DrawTextL(const char* text);
    void DrawTextC(const char* text);
    void DrawTextR(const char* text);
    // Centred at y = 0.8 whatever the cursor, larger; the cursor moves down 0.25.
    void DrawTitle(const char* text);
    // Word-wrapped between the margins from the cursor, which moves by the paragraph's advance.
    void DrawPara(const char* text);
    // Outline in grey at z = 0.
    void DrawRect(float x1, float x2, float y1, float y2);
    void DrawHeaderRect();
    // The boxes of the "Prev" and "Next" links.
    void DrawFooterRect();
    // The boxes of the two exit links.
    void DrawExitRect();
    // "<label> - (<command string>)" with its box; nothing for the title page or in the layout pass.
    void Header();
    // The page of every command without a page of its own.
    void Default();

    // The command pages, named like their command strings.
#define VUZ_HELP_TEXT(menu, page, ...) void page();
#define VUZ_HELP_HOLD(menu, page, title) void page();
#define VUZ_HELP_NONE(menu, page) void page();
#include "VUZ/Commands/Help/VUZ_HelpCatalogue.inc"
#undef VUZ_HELP_TEXT
#undef VUZ_HELP_HOLD
#undef VUZ_HELP_NONE

    Page GetPage() const { return m_pPage; }
    int GetCommandIndex() const { return m_iCommandIndex; }
    float GetCursor() const { return m_fCursor; }
    void SetCursor(float y) { m_fCursor = y; }
    bool IsLayoutPass() const { return m_bLayoutPass; }
    void SetLayoutPass(bool on) { m_bLayoutPass = on; }
    void SetTextColour(float r, float g, float b);
    float GetLeftMargin() const { return m_fLeftMargin; }
    float GetRightMargin() const { return m_fRightMargin; }

    // Deletes every help link, held or not (a followed link deletes itself this way).
    static void DeleteAllLinks();

private:
    // A link of the page, unlocked at once so that the link snapshots find it.
    static void AddLink(const char* text, float x, float y, Page page, int commandIndex);
    // A page of a title and centred lines, with the exit links in the layout pass.
    void GeneralPage(const char* title, const char* const* lines, int count);
    void LeaveHelpMode();

    // Draws the catalogue's texts of a page outside the layout pass.
    void ShowCataloguePage(int index);
    // One line of the page's size at the cursor, which then moves down a line.
    void LineAtCursor(const char* text, float x, int justify);

    int32_t m_iCommandIndex;
    Page m_pPage;
    float m_fTextColour[3];
    bool m_bLayoutPass;
    float m_fLeftMargin;
    float m_fRightMargin;
    float m_fCursor;
};

namespace detail {
// The state of every help text (line width 2, the colour, no lighting), and one line of it in
// the default stroke font.
void SetHelpTextState(const float colour[3]);
void DrawHelpString(const char* text, float scale, float x, float y, int justify, const float colour[3]);
// Called as help mode ends, before the links go; tests inject a failure there. Null: nothing.
VUZ_API void SetHelpLeaveProbe(void (*probe)());
} // namespace detail

// The kinds of catalogue page and of the texts a text page draws.
enum EHelpPageKind : int32_t { HELP_PAGE_TEXT = 0, HELP_PAGE_PLACEHOLDER = 1, HELP_PAGE_EMPTY = 2 };
enum EHelpLineKind : int32_t { HELP_LINE_CENTRE = 0, HELP_LINE_LEFT = 1, HELP_LINE_PARAGRAPH = 2 };

struct sHelpLine {
    EHelpLineKind kind;
    const char* text;
};

struct sHelpPageInfo {
    const char* menu;
    const char* name;
    EHelpPageKind kind;
    CHelpText::Page page;
    const sHelpLine* lines;
    int32_t lineCount;
};

struct sHelpMenuInfo {
    const char* menu;
    int32_t first; // index of its first page
    int32_t count;
};

// The command pages in the order of the menus, and the menus' page lists.
class VUZ_API CHelpCatalogue {
public:
    static int GetPageCount();
    // Null outside 0..count-1.
    static const sHelpPageInfo* GetPage(int index);
    // Exact name; null when there is no such page.
    static const sHelpPageInfo* FindPage(const char* name);
    static int GetMenuCount();
    static const sHelpMenuInfo* GetMenu(int index);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CHelpText, "class VUZ::CHelpText")
