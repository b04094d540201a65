// The open-edge points of a copy of the hemisphere moved onto the plane y = -1.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectEdgePointsToPlane_000()
{
    using namespace triangulation_test;
    CheckModifiedCopy(
        false, "ProjectedTriangulation",
        [](CTriangulation& t) { t.Modify.ProjectEdgePointsToPlane(VUZ::CPlane3f(CPoint3f::NegY(), CPoint3f::PosY())); },
        refs::kProjectEdgePointsToPlane, "ProjectEdgePointsToPlane_000", __LINE__);
}
