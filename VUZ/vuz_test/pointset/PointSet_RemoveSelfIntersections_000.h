// An open polyline that crosses itself, with its loops cut out.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

// The six corners of the crossing polyline, at z = 0.
inline const CPoint3f kCrossingCorners[6] = {{-0.611111f, -0.140523f, 0.0f}, {-0.151416f, 0.45207f, 0.0f},
                                             {0.110022f, 0.140523f, 0.0f},   {-0.142702f, 0.155773f, 0.0f},
                                             {0.181917f, 0.454248f, 0.0f},   {0.523965f, -0.171024f, 0.0f}};

} // namespace pointset_test

void CPointSet_tests::RemoveSelfIntersections_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> path;
    for (int n = 0; n < 5; ++n)
        VUZ::AddPointsAlongSegment(kCrossingCorners[n], kCrossingCorners[n + 1], path.Get(), 0.01f);
    ModelEntity<CPointSet> cleaned;
    cleaned->Copy(*path);
    cleaned->Modify.RemoveSelfIntersections();
    Check(cleaned, refs::kRemoveSelfIntersections_000, "RemoveSelfIntersections_000", 33);
}
