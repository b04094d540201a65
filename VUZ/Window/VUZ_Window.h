// The parts of the main window apart from the viewport. This form holds the status bar and the
// command window; menu, tool bar and scroll bars come with their own parts.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_StatusBar.h"

namespace VUZ {

namespace detail {
struct CProcessObjects;
}

class VUZ_API CZPK_Window {
public:
    CZPK_Window(const CZPK_Window&) = delete;
    CZPK_Window& operator=(const CZPK_Window&) = delete;

    // Creates the command window in the main window.
    void Initialise();
    // Lays the parts out after a resize of the main window.
    void OnSize();
    // Destroys the command window.
    void Uninitialise();

    CZPK_StatusBar& GetStatusBar() { return m_StatusBar; }
    CZPK_CommandWindow& GetCommandWindow() { return m_CommandWindow; }

private:
    friend struct detail::CProcessObjects;
    CZPK_Window() = default;

    CZPK_StatusBar m_StatusBar;
    CZPK_CommandWindow m_CommandWindow;
};

extern VUZ_API CZPK_Window& Window;

} // namespace VUZ
