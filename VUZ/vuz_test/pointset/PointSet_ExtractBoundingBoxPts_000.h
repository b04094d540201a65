// The eight corners of the cone's axis-aligned box.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractBoundingBoxPts_000()
{
    using namespace pointset_test;
    CScopedEntity<CPointSet> points(1);
    points->SetName("Points");
    Cone(points.Get());
    CScopedEntity<CPointSet> box(1);
    box->SetName("BoundingBoxPoints");
    points->Extract.BoundingBoxPoints(box.Get());
    Check(box, refs::kExtractBoundingBoxPts_000, "ExtractBoundingBoxPts_000", 26);
}
