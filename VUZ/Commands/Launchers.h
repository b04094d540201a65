// The launchers a command row names: each receives the row's handler and decides on which object
// or objects it runs, how long that object lives, and what surrounds the call ("Working..." and
// "Ready" in status pane 1, a forced redraw).
//
// Only the declarations live here; the bodies are in Launchers.inl, which the menu builders (and
// the tests that call a launcher directly) include, so that the templates stay out of every other
// translation unit.
#pragma once

#include "VUZ/Commands/VUZ_CommandTranslator.h"

namespace VUZ {

// A new T runs the handler and is deleted before the launcher returns, also when it throws.
template <class T>
void LaunchCommand(CCommandHandler handler);
// A new T runs the handler and is kept; it ends itself (an interactive operation, the importer).
template <class T>
void LaunchAndKeep(CCommandHandler handler);
// Per entity of a locked snapshot of class T.
template <class T>
void LaunchOnSelected(CCommandHandler handler);
template <class T>
void LaunchOnAll(CCommandHandler handler);
template <class T>
void LaunchOnVisible(CCommandHandler handler);
template <class T>
void LaunchOnNonSelected(CCommandHandler handler);

} // namespace VUZ
