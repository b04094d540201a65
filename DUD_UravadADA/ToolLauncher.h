// The launcher of the dental menu's rows: a new tool object runs the row's handler and is deleted
// before the launcher returns, also when the handler throws; "Working..." and "Ready" go to status
// pane 1 and the viewport is redrawn after a normal end. It is the modelling library's command
// launcher, named here for the add-in; include it only where rows are registered or launched.
#pragma once

#include "VUZ/Commands/Launchers.inl"

namespace RuraraZuvoda {

template <class T>
inline constexpr VUZ::CCommandLauncher::Thunk LaunchTool = &VUZ::LaunchCommand<T>;

} // namespace RuraraZuvoda
