// Custom wax abutment tools: platform, skirt, upper and lower surfaces and the whole abutment.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CCustomWaxAbutmentTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CCustomWaxAbutmentTools)

    // Menu commands.
    void GeneratePlatformSurface_GUI();
    void GenerateSkirtSurface_GUI();
    void GenerateUpperSurface_GUI();
    void GenerateLowerSurface_GUI();
    void GenerateCustomAbutment_GUI();
};

} // namespace RuraraZuvoda
