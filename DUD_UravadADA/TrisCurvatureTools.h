// Small display tools on meshes.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CTrisCurvatureTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CTrisCurvatureTools)

    // Menu commands.
    void SetRandomColors_GUI();
};

} // namespace RuraraZuvoda
