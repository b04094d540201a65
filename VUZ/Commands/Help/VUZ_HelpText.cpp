#include "VUZ/Commands/Help/VUZ_HelpText.h"

#include <GL/gl.h>

#include "VUZ/Commands/Help/VUZ_HelpLink.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Commands/GUI_Handlers/HandlerFrame.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Window.h"

#define HELP_BEGIN(member) VUZ_HANDLER_BEGIN("VUZ::CHelpText::" member, "Commands\\Help\\HelpText")

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CHelpText);

namespace {

constexpr float kTextSize = 0.0015f;
constexpr float kTitleSize = 0.0025f;
constexpr float kLineStep = 0.1f;
constexpr float kTitleStep = 0.25f;
constexpr float kTitleY = 0.8f;
constexpr float kLinkX = 1.25f;
constexpr float kFooterY = -0.85f;
constexpr float kFooterTextY = -0.8f;

void (*g_leaveProbe)() = nullptr;

// The layout flag for the length of a scope, cleared also when a page throws.
struct LayoutPass {
    explicit LayoutPass(bool& flag) : m_flag(flag) { m_flag = true; }
    ~LayoutPass() { m_flag = false; }
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;
    bool& m_flag;
};

bool HasExitLink()
{
    detail::EntityAccessGuard lock;
    for (auto* p = CParallelLinkListElement<CHelpLink>::m_GlobalListHeader.m_pFirst; p; p = p->GetNext())
        if (p->GetPtr()->IsExitLink())
            return true;
    return false;
}

} // namespace

void detail::SetHelpLeaveProbe(void (*probe)())
{
    g_leaveProbe = probe;
}

CHelpText::CHelpText()
    : CAbstractEntity(),
      CParallelLinkListElement<CHelpText>(&CParallelLinkListElement<CHelpText>::m_GlobalListHeader,
                                          CParallelLinkListElement<CHelpText>::DeferLink{}),
      m_iCommandIndex(-1),
      m_pPage(nullptr),
      m_fTextColour{0.8f, 0.8f, 0.8f},
      m_bLayoutPass(false),
      m_fLeftMargin(-1.0f),
      m_fRightMargin(1.0f),
      m_fCursor(kTitleY)
{
    HELP_BEGIN("CHelpText")
    CParallelLinkListElement<CHelpText>::LinkToList();
    // This one is still locked by its creator, so the snapshot holds only the others; one held
    // elsewhere is in use and stays.
    CEntityList<CHelpText> others;
    others.DeleteAll();
    VUZ_HANDLER_END
}

CHelpText::~CHelpText()
{
    // A destructor must let nothing out: report and go on, the links still go.
    try {
        LeaveHelpMode();
    } catch (const std::exception& e) {
        Output.Error("%s", e.what());
    } catch (...) {
        Output.Error("An unknown error has occurred in the operation!");
    }
    try {
        DeleteAllLinks();
    } catch (...) {
    }
}

void CHelpText::LeaveHelpMode()
{
    HELP_BEGIN("~CHelpText")
    if (Viewport.ViewportExists())
        Viewport.SetViewType(VIEW_NORMAL);
    Viewport.RequestRedraw();
    Window.GetCommandWindow().Show();
    if (g_leaveProbe)
        g_leaveProbe();
    DeleteAllLinks();
    VUZ_HANDLER_END
}

void CHelpText::AddLink(const char* text, float x, float y, Page page, int commandIndex)
{
    CHelpLink* link = new CHelpLink;
    link->SetText(text);
    link->SetPosition(x, y);
    link->SetPage(page);
    link->SetCommandIndex(commandIndex);
    link->UnlockIfCreator();
}

void CHelpText::Init()
{
    HELP_BEGIN("Init")
    SetTextColour(0.8f, 0.8f, 0.8f);
    {
        LayoutPass layout(m_bLayoutPass);
        TitlePage();
    }
    Window.GetCommandWindow().Hide();
    VUZ_HANDLER_END
}

void CHelpText::Render()
{
    HELP_BEGIN("Render")
    glDisable(GL_LIGHTING);
    m_fCursor = kTitleY;
    if (m_pPage) {
        Header();
        (this->*m_pPage)();
        Footer();
    } else {
        TitlePage();
    }
    DrawExitRect();
    VUZ_HANDLER_END
}

void CHelpText::Footer()
{
    HELP_BEGIN("Footer")
    if (m_bLayoutPass) {
        const CCommandTranslator* table = vuz_app.GetMenu();
        if (m_iCommandIndex != -1 && table) {
            if (m_iCommandIndex > 0)
                AddLink("Prev", -kLinkX, kFooterY, table->GetHelpFunction(m_iCommandIndex - 1), m_iCommandIndex - 1);
            if (m_iCommandIndex < table->GetNumCommands() - 1)
                AddLink("Next", kLinkX, kFooterY, table->GetHelpFunction(m_iCommandIndex + 1), m_iCommandIndex + 1);
        }
        CreateExitLink();
    } else {
        m_fCursor = kFooterTextY;
        DrawTextC("Footer");
        DrawFooterRect();
    }
    VUZ_HANDLER_END
}

void CHelpText::CreateExitLink()
{
    HELP_BEGIN("CreateExitLink")
    // A general page and its footer both ask for them: one pair is enough.
    if (!HasExitLink()) {
        AddLink("EXIT", kLinkX, kTitleY, nullptr, -1);
        AddLink("EXIT", -kLinkX, kTitleY, nullptr, -1);
    }
    VUZ_HANDLER_END
}

void CHelpText::TitlePage()
{
    HELP_BEGIN("TitlePage")
    if (m_bLayoutPass) {
        AddLink("Viewport Manipulation", 0.0f, 0.0f, &CHelpText::ViewManipulation, -1);
        AddLink("Demonstration Scripts", 0.0f, -0.1f, &CHelpText::DemonstrationScripts, -1);
        AddLink("General Scripting", 0.0f, -0.2f, &CHelpText::GeneralScripting, -1);
        CreateExitLink();
    } else {
        DrawTitle(Info.GetApplicationName());
        DrawHeaderRect();
        DrawTextC("Welcome to the Kestrane on-line help system.");
        DrawTextC("Please select the menu item for which you require help.");
        DrawTextC("Alternatively you can follow one of the red links below.");
    }
    VUZ_HANDLER_END
}

void CHelpText::GeneralPage(const char* title, const char* const* lines, int count)
{
    if (m_bLayoutPass) {
        CreateExitLink();
        return;
    }
    DrawTitle(title);
    DrawHeaderRect();
    for (int i = 0; i < count; ++i)
        DrawTextC(lines[i]);
}

void CHelpText::ViewManipulation()
{
    HELP_BEGIN("ViewManipulation")
    static const char* const kLines[] = {
        "Viewport manipulation is achieved by using the function keys F1-F6.",
        "Pressing F1 and moving the mouse will allow rotation of the viewport.",
        "Pressing F2 and moving the mouse up and down will zoom the viewport.",
        "Pressing F3 and moving the mouse will pan the contents of the viewport.",
        "Pressing F5 and moving the mouse up and down will scale the entity list.",
        "Pressing F6 and moving the mouse will allow relocation of the entity list.",
        "Note that no mouse buttons are required.",
        "The rotation of the viewport behaves as if you were manipulating a large track ball on the screen.",
    };
    GeneralPage("Viewport Manipulation", kLines, 8);
    VUZ_HANDLER_END
}

void CHelpText::DemonstrationScripts()
{
    HELP_BEGIN("DemonstrationScripts")
    GeneralPage("Demonstration Scripts", nullptr, 0);
    VUZ_HANDLER_END
}

void CHelpText::GeneralScripting()
{
    HELP_BEGIN("GeneralScripting")
    GeneralPage("General Scripting", nullptr, 0);
    VUZ_HANDLER_END
}

void CHelpText::DeleteAllLinks()
{
    detail::EntityAccessGuard lock;
    CParallelLinkListHeader<CHelpLink>& links = CParallelLinkListElement<CHelpLink>::m_GlobalListHeader;
    while (links.m_pFirst)
        delete links.m_pFirst->GetPtr();
}

void CHelpText::SetMainFunction(Page page, int commandIndex)
{
    HELP_BEGIN("SetMainFunction")
    m_pPage = page;
    m_iCommandIndex = commandIndex;
    DeleteAllLinks();
    LayoutPass layout(m_bLayoutPass);
    Header();
    if (m_pPage)
        (this->*m_pPage)();
    Footer();
    VUZ_HANDLER_END
}

void CHelpText::SetTextColour(float r, float g, float b)
{
    m_fTextColour[0] = r;
    m_fTextColour[1] = g;
    m_fTextColour[2] = b;
}

namespace detail {

void SetHelpTextState(const float colour[3])
{
    glLineWidth(2.0f);
    glColor3f(colour[0], colour[1], colour[2]);
    glDisable(GL_LIGHTING);
}

void DrawHelpString(const char* text, float scale, float x, float y, int justify, const float colour[3])
{
    SetHelpTextState(colour);
    CFont_Vector font;
    font.LoadFontDefault();
    font.PrintStringOpenGL(CZPK_String(text), scale, x, y, static_cast<EFont_Justify>(justify), nullptr);
}

} // namespace detail

void CHelpText::LineAtCursor(const char* text, float x, int justify)
{
    detail::DrawHelpString(text, kTextSize, x, m_fCursor, justify, m_fTextColour);
    m_fCursor -= kLineStep;
}

void CHelpText::DrawTextL(const char* text)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawTextL")
    LineAtCursor(text, m_fLeftMargin, FONT_JUSTIFY_LEFT);
    VUZ_FRAME_END
}

void CHelpText::DrawTextC(const char* text)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawTextC")
    LineAtCursor(text, 0.0f, FONT_JUSTIFY_CENTRE);
    VUZ_FRAME_END
}

void CHelpText::DrawTextR(const char* text)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawTextR")
    LineAtCursor(text, m_fRightMargin, FONT_JUSTIFY_RIGHT);
    VUZ_FRAME_END
}

void CHelpText::DrawTitle(const char* text)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawTitle")
    detail::DrawHelpString(text, kTitleSize, 0.0f, kTitleY, FONT_JUSTIFY_CENTRE, m_fTextColour);
    m_fCursor -= kTitleStep;
    VUZ_FRAME_END
}

void CHelpText::DrawPara(const char* text)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawPara")
    detail::SetHelpTextState(m_fTextColour);
    CFont_Vector font;
    font.LoadFontDefault();
    m_fCursor += font.PrintParagraphOpenGL(text, kTextSize, m_fLeftMargin, m_fRightMargin, m_fCursor);
    VUZ_FRAME_END
}

void CHelpText::DrawRect(float x1, float x2, float y1, float y2)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawRect")
    glLineWidth(1.0f);
    glColor3f(0.6f, 0.6f, 0.6f);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINE_STRIP);
    glVertex3f(x1, y1, 0.0f);
    glVertex3f(x2, y1, 0.0f);
    glVertex3f(x2, y2, 0.0f);
    glVertex3f(x1, y2, 0.0f);
    glVertex3f(x1, y1, 0.0f);
    glEnd();
    VUZ_FRAME_END
}

void CHelpText::DrawHeaderRect()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawHeaderRect")
    DrawRect(-1.1f, 1.1f, 0.73f, 0.87f);
    VUZ_FRAME_END
}

void CHelpText::DrawFooterRect()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawFooterRect")
    DrawRect(-1.35f, -1.15f, -0.89f, -0.81f);
    DrawRect(1.15f, 1.35f, -0.89f, -0.81f);
    VUZ_FRAME_END
}

void CHelpText::DrawExitRect()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::DrawExitRect")
    DrawRect(-1.35f, -1.15f, 0.76f, 0.84f);
    DrawRect(1.15f, 1.35f, 0.76f, 0.84f);
    VUZ_FRAME_END
}

void CHelpText::Header()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::Header")
    if (m_iCommandIndex == -1 || m_bLayoutPass)
        return;
    const CCommandTranslator* table = vuz_app.GetMenu();
    if (!table)
        return;
    CZPK_String title(table->GetCommandName(m_iCommandIndex));
    title += " - (";
    title += table->GetCommandStr(m_iCommandIndex);
    title += ")";
    DrawTitle(title.GetString());
    DrawHeaderRect();
    VUZ_FRAME_END
}

void CHelpText::Default()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpText::Default")
    if (!m_bLayoutPass)
        DrawTextC("Default help text");
    VUZ_FRAME_END
}

} // namespace VUZ
