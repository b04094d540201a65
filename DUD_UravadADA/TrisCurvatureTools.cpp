#include "DUD_UravadADA/TrisCurvatureTools.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CTrisCurvatureTools)

// Not built yet: the rows run and change nothing.
void CTrisCurvatureTools::SetRandomColors_GUI() {}

} // namespace RuraraZuvoda
