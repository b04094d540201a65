// Wax bridge tools: closest pairs between seeds, plane cuts with caps, stitching of units and smoothing of merged corners.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CWaxBridgeTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CWaxBridgeTools)

    // Menu commands.
    void FindClosestPairs_GUI();
    void SegmentTrisByPlaneAndClose_GUI();
    void StitchAllUnits();
    void MergeAndSmoothCorners_GUI();
};

} // namespace RuraraZuvoda
