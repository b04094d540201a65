// Ridge lap of pontics: the full process, the extrapolated and offset ridge, and the modified pontic.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CRidgeLap : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CRidgeLap)

    // Menu commands.
    void RidgeLapPonticFullProcess();
    void ExtrapolateRidge();
    void SmoothAndOffSetRidge();
    void ModifyPontic();
};

} // namespace RuraraZuvoda
