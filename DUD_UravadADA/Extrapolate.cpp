#include "DUD_UravadADA/Extrapolate.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CExtrapolate)

// Not built yet: the rows run and change nothing.
void CExtrapolate::Extrapolate_GUI() {}

} // namespace RuraraZuvoda
