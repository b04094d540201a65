#include "DUD_UravadADA/GeneralTools.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CGeneralTools)

// Not built yet: the rows run and change nothing.
void CGeneralTools::ShortLimitingSetFromFullSet_GUI() {}
void CGeneralTools::ComputeSecondMomentOfArea_GUI() {}
void CGeneralTools::SegmentByPts_GUI() {}
void CGeneralTools::MakeRegular_GUI() {}
void CGeneralTools::AngleWith_GUI() {}

} // namespace RuraraZuvoda
