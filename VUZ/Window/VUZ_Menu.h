// The menu bar of the main window and the stack of popups being filled (the bar at the bottom).
#pragma once

#include "VUZ/Containers/VUZ_String.h"
#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Stack.h"
#include "platform/win/win_window.h"

namespace VUZ {

class VUZ_API CZPK_Menu {
public:
    CZPK_Menu() = default;
    ~CZPK_Menu();
    CZPK_Menu(const CZPK_Menu&) = delete;
    CZPK_Menu& operator=(const CZPK_Menu&) = delete;

    // An empty menu bar on the main window, pushed as the stack's bottom (nothing without the frame).
    void Initialise();
    void AddPopupMenu(const CZPK_String& name);
    // The popup stays in its parent menu.
    void RemovePopupMenu();
    void AddMenuItem(const CZPK_String& text, unsigned state, int id);
    void AddSeparator();
    platform::win::HMENU GetTopMenuHandle();
    int GetMenuStackCount() const { return m_PopupStack.Count(); }
    // Removes the popups from the bar without destroying them.
    void RemoveAllSubMenus();
    void DrawMenuBar();
    platform::win::HMENU GetMenuBar() const { return m_pMenuBar; }
    // Lets the bar go with the main window; the next Initialise makes a new one.
    void Release();

private:
    platform::win::HMENU m_pMenuBar = nullptr;
    CZPK_Stack<void*> m_PopupStack;
};

} // namespace VUZ
