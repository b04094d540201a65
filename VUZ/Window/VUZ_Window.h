// The parts of the main window apart from the viewport: scroll bars, status bar, tool bar, menu
// and command window, and the frame through which every control is a child of the main window.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Menu.h"
#include "VUZ/Window/VUZ_ScrollBars.h"
#include "VUZ/Window/VUZ_StatusBar.h"
#include "VUZ/Window/VUZ_ToolBar.h"

namespace VUZ {

namespace detail {
struct CProcessObjects;
}

class VUZ_API CZPK_Window {
public:
    CZPK_Window(const CZPK_Window&) = delete;
    CZPK_Window& operator=(const CZPK_Window&) = delete;

    // Takes the main window as frame, then creates status bar, tool bar, command window and menu.
    void Initialise();
    // Lays out tool bar, status bar and scroll bars after a resize of the main window.
    void OnSize();
    // Destroys the command window and the controls and lets the frame go.
    void Uninitialise();

    // The main window once Initialise has taken it; null before (every control does nothing).
    static platform::win::HWND GetFrame();

    CZPK_ScrollBars& GetScrollBars() { return m_ScrollBars; }
    CZPK_StatusBar& GetStatusBar() { return m_StatusBar; }
    CZPK_ToolBar& GetToolBar() { return m_ToolBar; }
    CZPK_Menu& GetMenu() { return m_Menu; }
    CZPK_CommandWindow& GetCommandWindow() { return m_CommandWindow; }

private:
    friend struct detail::CProcessObjects;
    CZPK_Window() = default;

    CZPK_ScrollBars m_ScrollBars;
    CZPK_StatusBar m_StatusBar;
    CZPK_ToolBar m_ToolBar;
    CZPK_Menu m_Menu;
    CZPK_CommandWindow m_CommandWindow;
};

extern VUZ_API CZPK_Window& Window;

} // namespace VUZ
