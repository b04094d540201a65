#include "DUD_UravadADA/RidgeLap.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CRidgeLap)

// Not built yet: the rows run and change nothing.
void CRidgeLap::RidgeLapPonticFullProcess() {}
void CRidgeLap::ExtrapolateRidge() {}
void CRidgeLap::SmoothAndOffSetRidge() {}
void CRidgeLap::ModifyPontic() {}

} // namespace RuraraZuvoda
