// A vector of length 10 split into its two halves.
#pragma once

#include "VUZ/vuz_test/vector/Vector_Fixture.h"

void CVector_tests::SegmentVectors_000()
{
    using namespace vuz_vectortest;
    // Supplies the names test and file used by the checks below.
    VUZ_VECTOR_ROW_NAMES(SegmentVectors_000);
    FromTo initial("InitialVector", CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    // Both vectors must exist before the split, which receives them as its targets: ten long gives
    // two halves of length 5.
    Scoped first, second;
    first->SetName("SegmentedVector1");
    second->SetName("SegmentedVector2");
    initial->Segment.Vector(first.Get(), second.Get());
    VUZ::CheckTestResult(first.Get(), vuz_refs::vector::kFirstHalfOfTen, test, file, 28);
    VUZ::CheckTestResult(second.Get(), vuz_refs::vector::kSecondHalfOfTen, test, file, 29);
}
