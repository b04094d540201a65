#include "DUD_UravadADA/HealTris_GUI.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CHealTris_GUI)

// Not built yet: the rows run and change nothing.
void CHealTris_GUI::HealDisc_GUI() {}

} // namespace RuraraZuvoda
