#include "VUZ/Window/VUZ_Window.h"

#include "VUZ/System/Globals.h"

namespace VUZ {

void CZPK_Window::Initialise()
{
    m_CommandWindow.Initialise(vuz_app.GetMainHwnd());
}

void CZPK_Window::OnSize() {}

void CZPK_Window::Uninitialise()
{
    m_CommandWindow.FreeInstance();
}

} // namespace VUZ
