#include "VUZ/Window/VUZ_Timers.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_event.h"

namespace VUZ {

namespace win = platform::win;

void CZPK_Timers::SetTimer(int elapse, int id)
{
    if (id < 1000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CZPK_Timers::SetTimer", "ID", "Parameter out of range");
    // Posted, not waited for: callers may hold the entity-access lock.
    win::PostToWindowThread([elapse, id] {
        if (win::HWND frame = CZPK_Window::GetFrame())
            win::SetTimer(frame, static_cast<uintptr_t>(id), static_cast<uint32_t>(elapse), nullptr);
    });
}

void CZPK_Timers::KillTimer(int id)
{
    if (id < 1000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, "VUZ::CZPK_Timers::KillTimer", "ID", "Parameter out of range");
    win::PostToWindowThread([id] {
        if (win::HWND frame = CZPK_Window::GetFrame())
            win::KillTimer(frame, static_cast<uintptr_t>(id));
    });
}

} // namespace VUZ
