// Implant model-pin tools: generation, stitching, extension and encompassing of model pins.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CImplantTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CImplantTools)

    // Menu commands.
    void GenerateModelPin_GUI();
    void StitchModelPin_GUI();
    void CreateNewModelPin_GUI();
    void ExtendAndStitchModelPin_GUI();
    void EncompassModelPinWithinFramework_GUI();
};

} // namespace RuraraZuvoda
