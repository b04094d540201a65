#include "VUZ/Commands/Help/VUZ_HelpLink.h"

#include <GL/gl.h>

#include <cstring>
#include <strings.h>

#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CHelpLink);

namespace {
constexpr float kLinkColour[3] = {1.0f, 0.0f, 0.0f};
constexpr float kLinkSize = 0.0015f;
} // namespace

CHelpLink::CHelpLink()
    : CAbstractEntity(), CParallelLinkListElement<CHelpLink>(&CParallelLinkListElement<CHelpLink>::m_GlobalListHeader,
                                                             CParallelLinkListElement<CHelpLink>::DeferLink{}),
      m_iCommandIndex(-1), m_fX(0.0f), m_fY(0.0f), m_szText{}, m_pPage(nullptr)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpLink::CHelpLink")
    CParallelLinkListElement<CHelpLink>::LinkToList();
    VUZ_FRAME_END
}

CHelpLink::~CHelpLink() = default;

void CHelpLink::SetText(const char* text)
{
    if (!text)
        text = "";
    const size_t n = strnlen(text, kTextSize - 1);
    std::memcpy(m_szText, text, n);
    m_szText[n] = '\0';
}

bool CHelpLink::IsExitLink() const { return strcasecmp(m_szText, "exit") == 0; }

void CHelpLink::Render()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpLink::Render")
    detail::DrawHelpString(m_szText, kLinkSize, m_fX, m_fY, FONT_JUSTIFY_CENTRE, kLinkColour);
    VUZ_FRAME_END
}

bool CHelpLink::RenderForSelection()
{
    VUZ_FRAME_BEGIN("VUZ::CHelpLink::RenderForSelection")
    GLuint buffer[5] = {};
    glSelectBuffer(5, buffer);
    glRenderMode(GL_SELECT);
    try {
        Render();
    } catch (...) {
        glRenderMode(GL_RENDER);
        throw;
    }
    return glRenderMode(GL_RENDER) != 0;
    VUZ_FRAME_END
}

void CHelpLink::SetSelected(int)
{
    VUZ_FRAME_BEGIN("VUZ::CHelpLink::SetSelected")
    // Following the link deletes every link, this one too: nothing of it is read afterwards.
    const bool exit = IsExitLink();
    const CHelpText::Page page = m_pPage;
    const int index = m_iCommandIndex;
    CEntityList<CHelpText> help;
    if (help.Size() == 0)
        return;
    if (exit)
        help.DeleteAt(0);
    else
        help[0]->SetMainFunction(page, index);
    VUZ_FRAME_END
}

} // namespace VUZ
