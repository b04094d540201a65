// Whether the window's frames are drawn when no one can see them. A headless host run turns this
// off: its window is never shown, and drawing every frame of a large scene on the render thread
// costs memory a batch job needs (under a memory limit the rasteriser fails inside). A capture
// draws its own frame whatever this says.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

namespace VUZ {

// On by default; off only on the headless back-end has an effect.
VUZ_API void SetDrawUnseenFrames(bool draw);
VUZ_API bool DrawsUnseenFrames();

} // namespace VUZ
