// Small display tools on meshes.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CTrisCurvatureTools : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CTrisCurvatureTools)

    // Zeroes every vertex's error value (its distance from a copy of the mesh); no colouring is
    // defined beyond that, so the answer is false for every mesh, null included.
    static bool SetRandomColors(VUZ::CTriangulation* mesh);

    // Menu commands.
    void SetRandomColors_GUI();
};

} // namespace RuraraZuvoda
