#include "VUZ/Viewport/VUZ_Viewport.h"

#include "VUZ/System/Globals.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_MinMaxBox.h"

namespace VUZ {

void CViewport_Render::RequestRedraw()
{
    if (Viewport.ViewportExists())
        ++m_iRedrawRequests;
}

void CViewport_Render::ForceRedraw()
{
    if (Viewport.ViewportExists())
        Viewport.Redraw();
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
    m_State.set_switch_zoom(ReadIniLong(IniKey::SwitchZoom) != 0);
    m_State.Set_fade_col(0, 0, ReadIniFloat(IniKey::ColourBottomR));
    m_State.Set_fade_col(0, 1, ReadIniFloat(IniKey::ColourBottomG));
    m_State.Set_fade_col(0, 2, ReadIniFloat(IniKey::ColourBottomB));
    m_State.Set_fade_col(1, 0, ReadIniFloat(IniKey::ColourTopR));
    m_State.Set_fade_col(1, 1, ReadIniFloat(IniKey::ColourTopG));
    m_State.Set_fade_col(1, 2, ReadIniFloat(IniKey::ColourTopB));
    m_bWindowMode.store(true);
    m_State.set_window_mode(true);
    m_State.Get_previous_views().Reset();
    m_State.Get_previous_views().SetMaxStackSize(50);
    m_State.set_record_view_count(0);
    OnSize();
    Reset();
    m_Switches.m_ErrorScale.Reset();
    return 0;
}

void CZPK_Viewport::Uninitialise()
{
    m_bWindowMode.store(false);
    m_State.set_window_mode(false);
    delete m_State.get_pMouseCrossHair();
    m_State.set_pMouseCrossHair(nullptr);
}

void CZPK_Viewport::OnSize()
{
    if (!ViewportExists())
        return;
    platform::win::RECT rect;
    if (platform::win::GetClientRect(vuz_app.GetMainHwnd(), &rect)) {
        m_iScreenX = rect.right - rect.left;
        m_iScreenY = rect.bottom - rect.top;
        m_State.set_screen_x(m_iScreenX);
        m_State.set_screen_y(m_iScreenY);
        if (m_iScreenX > 0 && m_iScreenY > 0)
            m_dAspectRatio = static_cast<double>(m_iScreenX) / m_iScreenY;
    }
}

void CZPK_Viewport::Reset()
{
    m_Orientation.ZoomSetIncrement(0.03);
    m_Orientation.Reset();
    m_State.set_menu_zoom(1.0);
    m_State.set_menu_pan_x(0.0);
    m_State.set_menu_pan_y(0.0);
    m_State.set_coord(CPoint3f(0.0f, 0.0f, 0.0f));
    m_Switches.ResetAll();
}

void CZPK_Viewport::Redraw()
{
    std::lock_guard<std::recursive_mutex> lock(m_ViewportLock);
    ++m_iFrames;
}

namespace {

template <class List>
bool AddVisible(List& list, CMinMaxBox* box)
{
    bool any = false;
    for (int i = 0; i < list.Size(); ++i) {
        CRealEntity* e = list[i];
        if (e == nullptr || e->IsHidden())
            continue;
        box->Add(e->GetMin(), e->GetMax());
        any = true;
    }
    return any;
}

} // namespace

bool CZPK_Viewport::RecalcMinMaxBox(CMinMaxBox* box, bool selectedOnly)
{
    box->Reset();
    bool any;
    if (selectedOnly) {
        CEntityListSelected<CRealEntity> list;
        any = AddVisible(list, box);
    } else {
        CEntityList<CRealEntity> list;
        any = AddVisible(list, box);
    }
    if (any)
        box->WidenFlatAxes(0.5f);
    return any;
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
