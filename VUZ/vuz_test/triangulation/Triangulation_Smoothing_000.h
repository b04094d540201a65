// The test grid 000 with a block of type-1 triangles, smoothed three ways and laid out side by
// side: all points, all but the open-edge points, the points of the type-1 block only.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::Smoothing_000()
{
    using namespace triangulation_test;
    sGrid000 original("OriginalTriangulation", 100);
    const VUZ::CZPK_Colour grey(0.5f, 0.5f, 0.5f);
    // Rows of 61 triangles, 199 apart; inside a row each triangle is set twice.
    for (int m = 0; m < 60; ++m) {
        const int s = 4001 + 199 * m;
        for (int k = 0; k < 60; ++k)
            for (int i : {s + k - 1, s + k}) {
                VUZ::CTriangle& tri = original->get_Tris(i);
                tri.set_type(1);
                tri.GetTriShow().m_colour = grey;
            }
    }
    ModelEntity<CTriangulation> smoothed;
    smoothed->SetName("SmoothedTriangulation");
    smoothed->Copy(*original);
    smoothed->Modify.Smooth(5, false);
    ModelEntity<CTriangulation> edgesKept;
    edgesKept->SetName("SmoothedAllBuEdges");
    edgesKept->Copy(*original);
    edgesKept->Modify.Smooth(5, true);
    ModelEntity<CTriangulation> byType;
    byType->SetName("SmoothedByType");
    byType->Copy(*original);
    byType->Modify.SmoothByType(5, 1, false);
    // The layout is part of the checked results.
    original->Modify.TranslateX(-100.0);
    edgesKept->Modify.TranslateX(-100.0);
    edgesKept->Modify.TranslateY(-100.0);
    byType->Modify.TranslateY(-100.0);
    for (CTriangulation* t : {original.Get(), smoothed.Get(), edgesKept.Get(), byType.Get()})
        t->SetRenderType(static_cast<VUZ::ERenderType>(3));
    const int line = __LINE__;
    Check(smoothed, refs::kSmoothingAll, "Smoothing_000", line);
    Check(edgesKept, refs::kSmoothingEdgesKept, "Smoothing_000", line);
    Check(byType, refs::kSmoothingByType, "Smoothing_000", line);
}
