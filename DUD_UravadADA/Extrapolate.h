// Extrapolation of a mesh's boundary ring.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CExtrapolate : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CExtrapolate)

    // Menu commands.
    void Extrapolate_GUI();
};

} // namespace RuraraZuvoda
