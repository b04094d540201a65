// The render mesh of test surface 000, moved and turned, measured against the surface.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_References.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ErrorFromSurface_000()
{
    using namespace pointset_test;
    const char* const m = "ErrorFromSurface_000";
    vuz_fixtures::sSurface000 surface("Surface");
    surface->SetRenderType(static_cast<VUZ::ERenderType>(3));
    ModelEntity<CPointSet> analysed;
    analysed->SetName("AnalysedPointSet");
    analysed->Copy(*surface->Extract.GetRenderMesh());
    Misplace(analysed.Get(), 2.0, 1.0, 1.5, 0.1, -0.3, 0.3);
    analysed->Analyse.ErrorFromSurface(*surface);
    Check(analysed, refs::kErrorFromSurface_Points, m, 46);
    Check(surface, vuz_refs::nurbs_surface::kSurface000Unit, m, 47);
}
