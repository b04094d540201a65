// The vertices of the half sphere of radius 4, in index order.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractPointSet_000()
{
    using namespace triangulation_test;
    CheckHemisphereExtraction<CPointSet>(
        "ExtractedVertices", [](CTriangulation& mesh, CPointSet* vertices) { mesh.Extract.Vertices(vertices); },
        refs::kExtractPointSet, "ExtractPointSet_000", __LINE__);
}
