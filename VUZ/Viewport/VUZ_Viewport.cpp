#include "VUZ/Viewport/VUZ_Viewport.h"

#include "VUZ/System/Globals.h"
#include "VUZ/Utils/VUZ_Ini.h"

namespace VUZ {

void CViewport_Render::RequestRedraw()
{
    if (Viewport.ViewportExists())
        ++m_iRedrawRequests;
}

void CViewport_Render::SetAnnotationText(const CZPK_String& text)
{
    if (!Viewport.ViewportExists())
        return;
    std::lock_guard<std::mutex> lock(m_textLock);
    m_annotationText = text;
}

CZPK_String CViewport_Render::GetAnnotationText() const
{
    std::lock_guard<std::mutex> lock(m_textLock);
    return m_annotationText;
}

int CZPK_Viewport::Initialise()
{
    m_bSwitchZoom = ReadIniLong(IniKey::SwitchZoom) != 0;
    m_fadeColour[0][0] = ReadIniFloat(IniKey::ColourBottomR);
    m_fadeColour[0][1] = ReadIniFloat(IniKey::ColourBottomG);
    m_fadeColour[0][2] = ReadIniFloat(IniKey::ColourBottomB);
    m_fadeColour[1][0] = ReadIniFloat(IniKey::ColourTopR);
    m_fadeColour[1][1] = ReadIniFloat(IniKey::ColourTopG);
    m_fadeColour[1][2] = ReadIniFloat(IniKey::ColourTopB);
    m_bWindowMode.store(true);
    Reset();
    return 0;
}

void CZPK_Viewport::Uninitialise()
{
    m_bWindowMode.store(false);
}

void CZPK_Viewport::OnSize()
{
    if (!ViewportExists())
        return;
    platform::win::RECT rect;
    if (platform::win::GetClientRect(vuz_app.GetMainHwnd(), &rect)) {
        m_iScreenX = rect.right - rect.left;
        m_iScreenY = rect.bottom - rect.top;
    }
}

void CZPK_Viewport::Note(uint32_t message, int x, int y, uintptr_t flags)
{
    std::lock_guard<std::mutex> lock(m_inputLock);
    m_lastInput.message = message;
    m_lastInput.x = x;
    m_lastInput.y = y;
    m_lastInput.flags = flags;
    ++m_lastInput.count;
}

sViewportInput CZPK_Viewport::GetLastInput() const
{
    std::lock_guard<std::mutex> lock(m_inputLock);
    return m_lastInput;
}

} // namespace VUZ
