// The four cubic basis functions of the U knots of fixture surface 000 at 1000 parameters, timed,
// and left in the model as four graphs of a point set. Nothing is checked.
#pragma once

#include <vector>

#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CalcBasisFunctions_000()
{
    using namespace nurbs_surface_test;
    constexpr int kSamples = 1000;
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    const VUZ::CZPK_Array<double> u = SampleU(*surface, kSamples);
    std::vector<VUZ::CZPK_Array<double>> N(kSamples);
    for (VUZ::CZPK_Array<double>& n : N)
        n.CheckSpace(surface->GetOrderU());
    VUZ::CDiagnostics clock;
    clock.StartClock();
    for (int i = 0; i < kSamples; ++i)
        surface->GetKnotVectorU().CalcBasisFuns(u[i], N[static_cast<std::size_t>(i)].GetArray());
    clock.DebugClock("Time to calculate basis functions:");
    ModelEntity<VUZ::CPointSet> graphs;
    graphs->CheckSpace(4, kSamples, 1);
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < 4; ++j)
            graphs->GetSection(j).get_Pts(i).x = static_cast<float>(i * 0.06);
        for (int j = 0; j < 4; ++j)
            graphs->GetSection(j).get_Pts(i).y = static_cast<float>(N[static_cast<std::size_t>(i)][j] * 20);
    }
    graphs->SetRenderType(VUZ::RENDER_POLYLINES);
}
