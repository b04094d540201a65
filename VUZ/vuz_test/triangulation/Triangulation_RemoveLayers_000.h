// A three-triangle hole in a torus widened by four layers, and the points within four rings of
// the new rim.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_PunchedTorus.h"

// The hole is made by flags: the punched triangles lose theirs and only flagged ones are
// extracted, so the torus itself keeps every triangle.
void CTriangulation_tests::RemoveLayers_000()
{
    using namespace triangulation_test;
    Working<CTriangulation> torus;
    RemoveLayersTorus(*torus);
    PunchHole(*torus);
    ModelEntity<CTriangulation> removed;
    removed->SetName("Triangulation-RemovedLayers");
    torus->Extract.FlaggedTriangles(removed.Get());
    VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge> loops;
    removed->Extract.EdgePointsOrdered(&loops, false, nullptr, false);
    // A torus has no open edge of its own, so the punched hole supplies loop 0.
    removed->Modify.RemoveLayers(loops[0], 4, nullptr);
    VUZ::CZPK_Array<int> rim;
    // Read again after the removal, since the loop found earlier describes the old, smaller hole.
    removed->Extract.EdgePointIndices(&rim);
    VUZ::CZPK_Array<int> near;
    for (int i = 0; i < rim.Count(); ++i)
        near.PushBack(rim[i]);
    // The list goes in holding the rim and is grown in place by four rings.
    removed->Extract.NeighborPointIndices(4, near);
    ModelEntity<CPointSet> points;
    points->SetName("Points-Neighbor-Hole");
    for (int i = 0; i < near.Count(); ++i)
        points->Modify.AddPoint(removed->get_Pts(near[i]), false);
    const int line = __LINE__;
    Check(torus, refs::kRemoveLayersTorus, "RemoveLayers_000", line);
    Check(removed, refs::kRemoveLayersRemoved, "RemoveLayers_000", line);
    Check(points, refs::kRemoveLayersPoints, "RemoveLayers_000", line);
}
