// Curvature analysis: Gaussian and mean curvature per vertex of a mesh.
// A tool class: one object per command or per call of the design core.
#pragma once

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "DUD_UravadADA/ToolClass.h"

namespace RuraraZuvoda {

class DUD_API CCurvatureAnalyser : public VUZ::CAbstractEntity {
public:
    DUD_TOOL_CLASS_FRAME(CCurvatureAnalyser)

    // Menu commands.
    void CurvatureAnalyser_GUI();

private:
    // One value per mesh vertex, in vertex-pool order.
    VUZ::CZPK_Array<double> m_GaussianCurvature;
    VUZ::CZPK_Array<double> m_MeanCurvature;
};

} // namespace RuraraZuvoda
