#include "DUD_UravadADA/WaxBridgeTools.h"

namespace RuraraZuvoda {

DUD_TOOL_CLASS_BODIES(CWaxBridgeTools)

// Not built yet: the rows run and change nothing.
void CWaxBridgeTools::FindClosestPairs_GUI() {}
void CWaxBridgeTools::SegmentTrisByPlaneAndClose_GUI() {}
void CWaxBridgeTools::StitchAllUnits() {}
void CWaxBridgeTools::MergeAndSmoothCorners_GUI() {}

} // namespace RuraraZuvoda
