// The points on the open border of the half sphere of radius 4.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractEdgePoints_000()
{
    using namespace triangulation_test;
    CheckHemisphereExtraction<CPointSet>(
        "EdgePoints", [](CTriangulation& mesh, CPointSet* edge) { mesh.Extract.EdgePoints(edge); },
        refs::kExtractEdgePoints, "ExtractEdgePoints_000", __LINE__);
}
