#include "DUD_UravadADA/CustomWaxAbutmentTools.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CCustomWaxAbutmentTools)

// Not built yet: the rows run and change nothing.
void CCustomWaxAbutmentTools::GeneratePlatformSurface_GUI() {}
void CCustomWaxAbutmentTools::GenerateSkirtSurface_GUI() {}
void CCustomWaxAbutmentTools::GenerateUpperSurface_GUI() {}
void CCustomWaxAbutmentTools::GenerateLowerSurface_GUI() {}
void CCustomWaxAbutmentTools::GenerateCustomAbutment_GUI() {}

} // namespace RuraraZuvoda
