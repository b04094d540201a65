#include "DUD_UravadADA/AnatomicalTools.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CAnatomicalTools)

// Not built yet: the rows run and change nothing.
void CAnatomicalTools::AllignAnatomicals_GUI() {}

} // namespace RuraraZuvoda
