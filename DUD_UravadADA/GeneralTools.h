// General mesh tools: limiting sets, second moments of area, segmentation by points, regular point spacing and angles.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CGeneralTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CGeneralTools)

    // Menu commands.
    void ShortLimitingSetFromFullSet_GUI();
    void ComputeSecondMomentOfArea_GUI();
    void SegmentByPts_GUI();
    void MakeRegular_GUI();
    void AngleWith_GUI();
};

} // namespace RuraraZuvoda
