// The points within four edge steps of four seed points of a sphere.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ExtractNeighborPointIndices_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> sphere;
    sphere->SetName("Triangulation");
    sphere->Create.Sphere(CPoint3f::Origin(), 5.0f, 5);
    VUZ::CZPK_Array<int> indices;
    for (int seed : {1500, 150, 2500, 3200})
        indices.PushBack(seed);
    sphere->Extract.NeighborPointIndices(4, indices);
    ModelEntity<CPointSet> points;
    points->SetName("Points_Neighbor");
    for (int i = 0; i < indices.Count(); ++i)
        points->Modify.AddPoint(sphere->get_Pts(indices[i]), false);
    Check(sphere, refs::kSphere5, "ExtractNeighborPointIndices_000", __LINE__);
    Check(points, refs::kExtractNeighborPoints, "ExtractNeighborPointIndices_000", __LINE__);
}
