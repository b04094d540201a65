// The rim of a disc of radius 5 facing along (1, 2, 3), walked in order as one loop.
#pragma once

#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ExtractOrderedSingleEdge_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> disc;
    disc->SetName("Triangulation");
    const CPoint3f normal(1, 2, 3);
    CPoint3f start = VUZ::CVectorOps::Cross(normal, CPoint3f(0, 0, 1));
    start.Normalise();
    disc->Create.Circle(CPoint3f(-1, -1, -1), normal, 5.0f, 0.5f, &start);
    ModelEntity<CPointSet> rim;
    rim->SetName("SingleOrderedEdge");
    disc->Extract.EdgePointsOrdered(rim.Get(), true);
    Check(rim, refs::kExtractOrderedSingleEdge, "ExtractOrderedSingleEdge_000", __LINE__);
}
