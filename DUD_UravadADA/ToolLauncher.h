// The launcher of the dental menu's rows: a new tool object runs the row's handler and is deleted
// before the launcher returns, also when the handler throws; "Working..." and "Ready" go to status
// pane 1 and the viewport is redrawn after a normal end. It is the modelling library's command
// launcher, named here for the add-in, and a tool's exception leaves it with its reason in words.
// Include it only where rows are registered or launched.
#pragma once

#include <stdexcept>

#include "DUD_UravadADA/DezidaException.h"
#include "VUZ/Commands/Launchers.inl"

namespace RuraraZuvoda {

template <class T>
void LaunchToolSayingWhy(VUZ::CCommandHandler handler)
{
    try {
        VUZ::LaunchCommand<T>(handler);
    } catch (const CDezidaException& e) {
        throw std::runtime_error(DezidaReasonText(e.GetReason()));
    }
}

template <class T>
inline constexpr VUZ::CCommandLauncher::Thunk LaunchTool = &LaunchToolSayingWhy<T>;

} // namespace RuraraZuvoda
