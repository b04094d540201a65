/*
 * Builds the frame's menu bar from the top down. Initialise puts the bar at the bottom of a stack,
 * AddPopupMenu appends a popup to the menu on top and then makes it the new top, and items and
 * separators go to whatever is on top until RemovePopupMenu steps back. While the stack is empty,
 * the adding methods do nothing.
 */
#include "VUZ/Window/VUZ_Menu.h"

#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_controls.h"

namespace VUZ {

namespace win = platform::win;

CZPK_Menu::~CZPK_Menu() { Release(); }

void CZPK_Menu::Release()
{
    // Must run before m_pMenuBar is cleared, since it finds the popups through that handle.
    RemoveAllSubMenus();
    m_PopupStack.Reset();
    m_pMenuBar = nullptr;
}

void CZPK_Menu::Initialise()
{
    win::HWND frame = CZPK_Window::GetFrame();
    if (!frame)
        return;
    m_pMenuBar = win::CreateMenu();
    win::SetMenu(frame, m_pMenuBar);
    m_PopupStack.Reset();
    m_PopupStack.Push(m_pMenuBar);
}

win::HMENU CZPK_Menu::GetTopMenuHandle()
{
    if (m_PopupStack.IsEmpty())
        return nullptr;
    return static_cast<win::HMENU>(m_PopupStack.Top());
}

void CZPK_Menu::AddPopupMenu(const CZPK_String& name)
{
    win::HMENU top = GetTopMenuHandle();
    if (!top)
        return;
    win::HMENU popup = win::CreatePopupMenu();
    win::AppendMenuA(top, win::MF_POPUP | win::MF_STRING, reinterpret_cast<uintptr_t>(popup), name.GetString());
    m_PopupStack.Push(popup);
}

void CZPK_Menu::RemovePopupMenu()
{
    if (!m_PopupStack.IsEmpty())
        m_PopupStack.Pop();
}

void CZPK_Menu::AddMenuItem(const CZPK_String& text, unsigned state, int id)
{
    win::HMENU top = GetTopMenuHandle();
    if (!top)
        return;
    win::MENUITEMINFOA info;
    info.fMask = win::MIIM_STATE | win::MIIM_ID | win::MIIM_DATA | win::MIIM_TYPE;
    info.fType = win::MFT_STRING;
    info.fState = state;
    info.wID = static_cast<uint32_t>(id);
    info.dwItemData = 1;
    info.dwTypeData = text.GetString();
    info.cch = static_cast<uint32_t>(text.Length());
    // Position -1 together with the by-position flag appends the item at the end.
    win::InsertMenuItemA(top, -1, true, &info);
}

void CZPK_Menu::AddSeparator()
{
    if (win::HMENU top = GetTopMenuHandle())
        win::AppendMenuA(top, win::MF_SEPARATOR, 0, nullptr);
}

void CZPK_Menu::RemoveAllSubMenus()
{
    // Windows destroys a menu along with the window it is attached to, so the stored handle may be
    // stale by now.
    if (!m_pMenuBar || !win::IsMenu(m_pMenuBar))
        return;
    // Each removal moves the rest down, so position 0 is the next popup every time.
    while (win::GetMenuItemCount(m_pMenuBar) > 0)
        win::RemoveMenu(m_pMenuBar, 0, win::MF_BYPOSITION);
}

void CZPK_Menu::DrawMenuBar()
{
    if (win::HWND frame = CZPK_Window::GetFrame())
        win::DrawMenuBar(frame);
}

} // namespace VUZ
