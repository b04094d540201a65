// The sample die (sample_die.h) as a library triangulation, with corners only (no neighbour
// links), as make_sample_scan writes it; tests and benchmarks build it in memory from here.
#pragma once

#include <vector>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "examples/sample_die.h"

namespace sample_die {

// Replaces the content of scan by the die, split 1-to-4 levels times (Split); returns its
// triangle count.
inline int Build(VUZ::CTriangulation& scan, int levels = 0)
{
    std::vector<sPoint> pts = Points();
    std::vector<int> corners = Corners();
    Split(pts, corners, levels);
    const int nt = static_cast<int>(corners.size() / 3);
    scan.Reset();
    scan.CheckSpace(static_cast<int>(pts.size()), nt);
    for (std::size_t i = 0; i < pts.size(); ++i)
        scan.set_Pts(static_cast<int>(i), VUZ::CPoint3f(pts[i].x, pts[i].y, pts[i].z));
    for (int t = 0; t < nt; ++t)
        for (int k = 0; k < 3; ++k)
            scan.get_Tris(t).set_pt(k, &scan.get_Pts(corners[3 * t + k]));
    return nt;
}

} // namespace sample_die
