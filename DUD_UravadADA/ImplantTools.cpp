#include "DUD_UravadADA/ImplantTools.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CImplantTools)

// Not built yet: the rows run and change nothing.
void CImplantTools::GenerateModelPin_GUI() {}
void CImplantTools::StitchModelPin_GUI() {}
void CImplantTools::CreateNewModelPin_GUI() {}
void CImplantTools::ExtendAndStitchModelPin_GUI() {}
void CImplantTools::EncompassModelPinWithinFramework_GUI() {}

} // namespace RuraraZuvoda
