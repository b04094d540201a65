// The U basis functions of fixture surface 000 with three more knots, and their first three
// derivatives, at 1000 parameters: four point sets of four graphs each, checked.
#pragma once

#include "VUZ/VUZ_Base/Memory/MemoryAllocation.h"
#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CalcBasisDerivs_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CalcBasisDerivs_000);
    constexpr int kSamples = 1000;
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->Modify.InsertKnotAtU(0.25, 1);
    surface->Modify.InsertKnotAtU(0.5, 1);
    surface->Modify.InsertKnotAtU(0.75, 1);
    const VUZ::CZPK_Array<double> u = SampleU(*surface, kSamples);
    const VUZ::CNURBS_KnotVector& knots = surface->GetKnotVectorU();
    const int order = knots.GetOrder();
    double** D = nullptr;
    VUZ::Alloc2D(D, order, order);
    ModelEntity<VUZ::CPointSet> graphs[4] = {ModelEntity<VUZ::CPointSet>(), ModelEntity<VUZ::CPointSet>(),
                                             ModelEntity<VUZ::CPointSet>(), ModelEntity<VUZ::CPointSet>()};
    for (auto& g : graphs)
        g->CheckSpace(4, kSamples, 1);
    for (auto& g : graphs)
        g->SetRenderType(VUZ::RENDER_POLYLINES);
    for (int i = 0; i < kSamples; ++i) {
        knots.CalcBasisFunsAndDerivs(u[i], 3, D);
        for (int j = 0; j < order; ++j)
            for (int k = 0; k < 4; ++k) {
                VUZ::CPoint3f& p = graphs[k]->GetSection(j).get_Pts(i);
                p.x = static_cast<float>(i * 0.06);
                p.y = static_cast<float>(D[k][j] * 20);
            }
    }
    VUZ::Free2D(D, order);
    const char* const references[4] = {refs::kCalcBasisDerivs_000_Funs, refs::kCalcBasisDerivs_000_First,
                                       refs::kCalcBasisDerivs_000_Second, refs::kCalcBasisDerivs_000_Third};
    for (int k = 0; k < 4; ++k)
        VUZ::CheckTestResult(graphs[k].Get(), references[k], test, file, __LINE__);
}
