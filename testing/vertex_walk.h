// The nearest-triangle search that starts at a vertex and walks from its ring (the search the
// box tree replaced), for the test that shows where it stops early and the benchmark that times it.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"

#include <cmath>

namespace vuz_test {

struct SNearestByWalk {
    double signedDistance = 1e9;
    double distance = 1e9;
    const VUZ::CTriangle* triangle = nullptr;
};

// The nearest triangle of the vertex's ring to p, then the walk on from it.
inline SNearestByWalk NearestByWalk(VUZ::CTriangulation& t, int vertex, const VUZ::CPoint3f& p)
{
    SNearestByWalk r;
    const VUZ::CPtsToTris_Element& row = t.PtsToTris[vertex];
    for (int k = 0; k < row.Count(); ++k) {
        const double d = VUZ::CDistance::PointToTriangle(p, *row[k], nullptr, nullptr);
        if (std::fabs(d) < r.distance) {
            r.signedDistance = d;
            r.distance = std::fabs(d);
            r.triangle = row[k];
        }
    }
    if (r.triangle)
        r.triangle->RecurseToClosestTriangle(p, &r.signedDistance, &r.distance, &r.triangle, false);
    return r;
}

} // namespace vuz_test
