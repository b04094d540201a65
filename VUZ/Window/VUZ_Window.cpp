#include "VUZ/Window/VUZ_Window.h"

#include <atomic>

#include "VUZ/System/Globals.h"

namespace VUZ {

namespace {
std::atomic<platform::win::HWND> g_frame{nullptr};
}

platform::win::HWND CZPK_Window::GetFrame() { return g_frame.load(); }

void CZPK_Window::Initialise()
{
    g_frame.store(vuz_app.GetMainHwnd());
    m_StatusBar.Initialise();
    m_ToolBar.Initialise();
    m_CommandWindow.Initialise(vuz_app.GetMainHwnd());
    m_Menu.Initialise();
}

void CZPK_Window::OnSize()
{
    m_ToolBar.OnSize();
    m_StatusBar.OnSize();
    m_ScrollBars.OnSize();
}

void CZPK_Window::Uninitialise()
{
    m_CommandWindow.FreeInstance();
    // The controls die with the main window; the next start makes new ones.
    m_ScrollBars.Forget();
    m_StatusBar.DestroyStatusBar();
    m_ToolBar.Destroy();
    m_Menu.Release();
    g_frame.store(nullptr);
}

} // namespace VUZ
