// The vertices of the half sphere of radius 4, in index order.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ExtractPointSet_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> mesh(kHoldTestEntity);
    NamedHemisphere(mesh);
    CScopedEntity<CPointSet> vertices(kHoldTestEntity);
    vertices->SetName("ExtractedVertices");
    mesh->Extract.Vertices(vertices.Get());
    Check(vertices, refs::kExtractPointSet, "ExtractPointSet_000", __LINE__);
}
