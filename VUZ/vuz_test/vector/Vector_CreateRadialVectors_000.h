// Five vectors fanned out over a full turn about a vector of unnormalised direction (0.7, 0.7, 0).
#pragma once

#include "VUZ/vuz_test/vector/Vector_Fixture.h"

void CVector_tests::CreateRadialVectors_000()
{
    using namespace vuz_vectortest;
    Written v("OriginalVector", CPoint3d(5.0, 5.0, 5.0), CPoint3d(0.7, 0.7, 0.0), 5.0);
    VUZ::CZPK_ObjectList<VUZ::CVector> list(0);
    v->Create.RadialVectors(5, &list, 360);
    NameAndCheckFive(list, "RadialVector%d", vuz_refs::vector::kRadial, "CVector_tests::CreateRadialVectors_000",
                     "vuz_test\\vector\\Vector_CreateRadialVectors_000", 40);
    list.Clear();
}
