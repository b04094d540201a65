// The mean normal of a box's triangles within 4 of each point of a 6 x 6 x 6 grid, as one
// two-point section per grid point.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::GetNormalInProximity_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> box;
    box->SetName("");
    CPoint3f corner, opposite;
    corner = 1.0f;
    opposite = 4.0f;
    box->Create.Cuboid(corner, opposite, 5);
    ModelEntity<CPointSet> normals;
    normals->CheckSpace(216, 0, 1);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            for (int z = 0; z < 6; ++z) {
                const CPoint3f p(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
                CPoint3f n(0, 0, 0);
                box->Analyse.ComputeAverageNormalInSphericalRegion(p, 4.0f, &n);
                VUZ::CPointSet_Section& section = normals->GetSection(36 * x + 6 * y + z);
                section.AddPoint(p);
                section.AddPoint(p + n);
            }
    Check(normals, refs::kGetNormalInProximity, "GetNormalInProximity_000", __LINE__);
}
