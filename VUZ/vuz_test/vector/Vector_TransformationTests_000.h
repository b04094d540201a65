// The 21 transform operations, each on its own copy of a vector of unnormalised direction (1, 1, 1).
#pragma once

#include "VUZ/vuz_test/TransformationTests.h"
#include "VUZ/vuz_test/vector/Vector_Fixture.h"

void CVector_tests::TransformationTests_000()
{
    using namespace vuz_vectortest;
    Written base("OriginalVector", Widened(CPoint3f::Origin()), CPoint3d(1.0, 1.0, 1.0), 1.0);
    VUZ::RunTransformationTests(*base, "TransformedVector%d", vuz_refs::vector::kTransformations,
                                "CVector_tests::TransformationTests_000",
                                "vuz_test\\vector\\Vector_TransformationTests_000", 34);
}
