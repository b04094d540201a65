/*
 * Shows the prompt for placing annotations when the tool starts, and nothing more.
 */
#include "VUZ/Viewport/VUZ_ViewOperations.h"

#include "VUZ/Misc/VUZ_Output.h"

namespace VUZ {

CViewCreateAnnotation::~CViewCreateAnnotation() = default;

void CViewCreateAnnotation::Start()
{
    Output.ShowText("Place annotations - right click when done.");
}

} // namespace VUZ
