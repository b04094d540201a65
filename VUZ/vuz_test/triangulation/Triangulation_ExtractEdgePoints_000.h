// The points on the open border of the half sphere of radius 4.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractEdgePoints_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> mesh(kHoldTestEntity);
    NamedHemisphere(mesh);
    CScopedEntity<CPointSet> edge(kHoldTestEntity);
    edge->SetName("EdgePoints");
    mesh->Extract.EdgePoints(edge.Get());
    Check(edge, refs::kExtractEdgePoints, "ExtractEdgePoints_000", __LINE__);
}
