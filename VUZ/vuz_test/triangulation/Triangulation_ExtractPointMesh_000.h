// Points sampled over the half sphere of radius 4 about 0.1 apart.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractPointMesh_000()
{
    using namespace triangulation_test;
    CheckHemisphereExtraction<CPointSet>(
        "SampledPoints", [](CTriangulation& mesh, CPointSet* sampled) { mesh.Extract.SampledPoints(0.1f, sampled); },
        refs::kExtractPointMesh, "ExtractPointMesh_000", __LINE__);
}
