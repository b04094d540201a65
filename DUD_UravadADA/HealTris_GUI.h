// The "Heal Disc" command of the dental menu.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CHealTris_GUI : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CHealTris_GUI)

    // Menu commands.
    void HealDisc_GUI();
};

} // namespace RuraraZuvoda
