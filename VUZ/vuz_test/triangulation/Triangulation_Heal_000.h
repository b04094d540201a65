// Healing a patch with collinear triangles, a sliver and two corners 0.001 apart.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Merges a hand-written triangle list into one mesh, heals a copy and checks that copy, leaving
// the defective mesh unhealed beside it.
void CTriangulation_tests::Heal_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> defective;
    defective->SetName("Tris with degeneracies");
    const CPoint3f a(5, -5, 0), b(10, 0, 0), o(0, 0, 0), c(5, 0, 0), d(5, 5, 0), e(4.999f, 5, 0), f(0, 5, 0),
        g(0, 2.5f, 0), h(5, 6, 0), i(10, 5, 0), j(7.5f, 5, 0), k(5, 5.5f, 2.5f), l(2.5f, 2.5f, 2.5f), m(7.5f, 5, 2.5f);
    // Triples such as {b, c, o} lie on one line and have no area, and {d, h, e} is the sliver,
    // 0.001 wide. The last three triangles stand up from the plane on edges that two others
    // already use, for example d-h.
    const CPoint3f corners[16][3] = {{a, b, o}, {c, d, o}, {b, c, o}, {b, d, c}, {d, e, o}, {e, f, o},
                                     {o, f, g}, {d, h, e}, {e, h, f}, {i, d, b}, {d, i, j}, {j, h, d},
                                     {i, h, j}, {d, h, k}, {o, e, l}, {d, i, m}};
    VUZ::CTriangulation_Merge_Parts merger;
    for (const auto& tri : corners)
        merger.Add(tri[0], tri[1], tri[2]);
    merger.ConstructTriangulation(defective.Get());
    ModelEntity<CTriangulation> healed;
    healed->Copy(*defective);
    healed->Modify.Heal();
    healed->SetName("Healed Tris");
    Check(healed, refs::kHeal_000, "Heal_000", __LINE__);
}
