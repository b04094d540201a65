#include "DUD_UravadADA/CrossSection.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CCrossSection)

// Not built yet: the rows run and change nothing.
void CCrossSection::PerformCrossSection_GUI() {}

} // namespace RuraraZuvoda
