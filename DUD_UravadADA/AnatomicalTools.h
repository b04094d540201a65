// Alignment of the anatomical tooth library.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CAnatomicalTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CAnatomicalTools)

    // Menu commands.
    void AllignAnatomicals_GUI();
};

} // namespace RuraraZuvoda
