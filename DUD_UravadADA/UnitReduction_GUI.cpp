#include "DUD_UravadADA/UnitReduction_GUI.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CUnitReduction_GUI)

// Not built yet: the rows run and change nothing.
void CUnitReduction_GUI::ReduceUnit_GUI() {}
void CUnitReduction_GUI::ReduceUnitWithCollar_GUI() {}

} // namespace RuraraZuvoda
