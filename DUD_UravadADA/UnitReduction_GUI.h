// The two unit-reduction commands of the dental menu.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CUnitReduction_GUI : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CUnitReduction_GUI)

    // Menu commands.
    void ReduceUnit_GUI();
    void ReduceUnitWithCollar_GUI();
};

} // namespace RuraraZuvoda
