// The open-edge points of a copy of the hemisphere moved onto the plane y = -1.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectEdgePointsToPlane_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> original(kHoldTestEntity);
    OriginalHemisphere(original);
    CScopedEntity<CTriangulation> projected(kHoldTestEntity);
    NamedCopy(projected, "ProjectedTriangulation", *original);
    projected->Modify.ProjectEdgePointsToPlane(VUZ::CPlane3f(CPoint3f::NegY(), CPoint3f::PosY()));
    Check(projected, refs::kProjectEdgePointsToPlane, "ProjectEdgePointsToPlane_000", __LINE__);
}
