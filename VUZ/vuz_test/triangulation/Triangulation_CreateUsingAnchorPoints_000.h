// Three wavy closed rings of drawn point counts zipped through their anchor points.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

namespace triangulation_test {

// z + cos(3k atan(x / y)), each step rounded to single precision; y = 0 gives atan(+-inf).
inline float Wave(CPoint3f p, int k)
{
    const float quotient = p.x / p.y;
    const float angle = static_cast<float>(std::atan(static_cast<double>(quotient)));
    const float arg = static_cast<float>(3 * k) * angle;
    const float wave = static_cast<float>(std::cos(static_cast<double>(arg)));
    return p.z + wave;
}

} // namespace triangulation_test

void CTriangulation_tests::CreateUsingAnchorPoints_000()
{
    using namespace triangulation_test;
    VUZ::CRandom::SeedRandom(1);
    // Temporary: the rings stay out of the entity lists and go with the list.
    VUZ::CZPK_ObjectList<CPointSet> rings(1);
    for (int k = 1; k <= 3; ++k) {
        CPointSet* ring = rings.New();
        ring->Create.PitchCircleDiameter(CPoint3f(0, 0, 4.0f * k), CPoint3f(0, 0, -1), CPoint3f(1, 0, 0), 3.0,
                                         VUZ::CRandom::GetRandomInt(200, 400), 2.0 * kPi);
        for (int i = 0; i < ring->GetNumPts(); ++i) {
            CPoint3f& p = ring->get_Pts(i);
            p.set_z(Wave(p, k));
        }
        ring->Modify.SmoothScansAve(3);
    }
    ModelEntity<CPointSet> anchors;
    anchors->SetName("AnchorPoints");
    anchors->Merge.Basic(rings);
    anchors->Modify.CloseProfile();
    ModelEntity<CTriangulation> t;
    t->SetName("Triangulation");
    t->Create.FromOrderedPointSectionsUsingAnchorPoints(*anchors);
    Check(t, refs::kCreateUsingAnchorPoints, "CreateUsingAnchorPoints_000", __LINE__);
}
