// Cross sections of a mesh.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CCrossSection : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CCrossSection)

    // Menu commands.
    void PerformCrossSection_GUI();
};

} // namespace RuraraZuvoda
