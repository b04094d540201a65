// A command step that ends without doing its job: its warning, written inside the failed-step
// bounds so that a host counts the step as failed. Handlers end with `return FailStep(...)`.
#pragma once

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_CommandWindow.h"

namespace VUZ {

// The text is written as it stands (no printf conversions).
inline void FailStep(const char* warning)
{
    const CZPK_CommandWindow::CFailedStep failedStep;
    Output.Warning("%s", warning);
}

// For a step whose operation has already warned why it could not do its job: the step counts as
// failed, with no second text.
inline void MarkStepFailed() { const CZPK_CommandWindow::CFailedStep failedStep; }

} // namespace VUZ
