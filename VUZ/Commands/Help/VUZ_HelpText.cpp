#include "VUZ/Commands/Help/VUZ_HelpText.h"

#include <GL/gl.h>

#include "VUZ/Commands/Help/VUZ_HelpLink.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

template class CParallelLinkListHeader<CHelpText>;
template class CParallelLinkListElement<CHelpText>;

namespace {

constexpr float kTextSize = 0.0015f;
constexpr float kTitleSize = 0.0025f;
constexpr float kLineStep = 0.1f;
constexpr float kTitleStep = 0.25f;
constexpr float kTitleY = 0.8f;

} // namespace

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
    VUZ_FRAME_BEGIN("VUZ::CHelpText::CHelpText")
    CParallelLinkListElement<CHelpText>::LinkToList();
    // This one is still locked by its creator, so the snapshot holds only the others; one held
    // elsewhere is in use and stays.
    CEntityList<CHelpText> others;
    others.DeleteAll();
    VUZ_FRAME_END
}

CHelpText::~CHelpText()
{
    DeleteAllLinks();
    Viewport.SetViewType(VIEW_NORMAL);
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
    VUZ_FRAME_BEGIN("VUZ::CHelpText::SetMainFunction")
    m_pPage = page;
    m_iCommandIndex = commandIndex;
    DeleteAllLinks();
    m_bLayoutPass = true;
    try {
        Header();
        if (m_pPage)
            (this->*m_pPage)();
    } catch (...) {
        m_bLayoutPass = false;
        throw;
    }
    m_bLayoutPass = false;
    VUZ_FRAME_END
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
