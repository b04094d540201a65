// Every open side of the half sphere of radius 4 as a two-point section.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractEdges_000()
{
    using namespace triangulation_test;
    CheckHemisphereExtraction<CPointSet>(
        "EdgePoints", [](CTriangulation& mesh, CPointSet* edges) { mesh.Debug.ExtractEdges(edges); },
        refs::kExtractEdges, "ExtractEdges_000", __LINE__);
}
