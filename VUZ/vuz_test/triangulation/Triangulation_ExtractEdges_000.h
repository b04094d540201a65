// Every open side of the half sphere of radius 4 as a two-point section.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractEdges_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> mesh(kHoldTestEntity);
    NamedHemisphere(mesh);
    CScopedEntity<CPointSet> edges(kHoldTestEntity);
    edges->SetName("EdgePoints");
    mesh->Debug.ExtractEdges(edges.Get());
    Check(edges, refs::kExtractEdges, "ExtractEdges_000", __LINE__);
}
