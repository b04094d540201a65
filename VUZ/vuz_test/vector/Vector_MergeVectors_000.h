// A vector along x merged with one along y.
#pragma once

#include "VUZ/vuz_test/vector/Vector_Fixture.h"

namespace vuz_vectortest {

// "Vector1" (10 along x), "Vector2" (10 along y) and "MergedVector", a copy of Vector1 made from
// its origin and tip.
struct MergeFixture {
    FromTo vector1{"Vector1", CPoint3f(0, 0, 0), CPoint3f(10, 0, 0)};
    FromTo vector2{"Vector2", CPoint3f(0, 0, 0), CPoint3f(0, 10, 0)};
    FromTo merged{"MergedVector", vector1->m_Origin, vector1->m_Direction * vector1->m_dMagnitude};
};

} // namespace vuz_vectortest

void CVector_tests::MergeVectors_000()
{
    vuz_vectortest::MergeFixture f;
    f.merged->Merge.Vectors(*f.vector2);
    VUZ::CheckTestResult(f.merged.Get(), vuz_refs::vector::kMergeVectors_000, "CVector_tests::MergeVectors_000",
                         "vuz_test\\vector\\Vector_MergeVectors_000", 37);
}
