// A vector along x merged with a list of one along y and one along z.
#pragma once

#include "VUZ/vuz_test/vector/Vector_MergeVectors_000.h"

void CVector_tests::MergeVectors_001()
{
    using namespace vuz_vectortest;
    MergeFixture f;
    FromTo vector3("Vector3", CPoint3f(0, 0, 0), CPoint3f(0, 0, 10));
    VUZ::CZPK_ObjectList<VUZ::CVector> list(1);
    list.New()->Copy(*f.vector2);
    list.New()->Copy(*vector3);
    f.merged->Merge.Vectors(list);
    VUZ::CheckTestResult(f.merged.Get(), vuz_refs::vector::kMergeVectors_001, "CVector_tests::MergeVectors_001",
                         "vuz_test\\vector\\Vector_MergeVectors_001", 55);
    list.Clear();
}
