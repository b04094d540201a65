// A vector of length 10 split into three equal segments, left unrenamed in the model.
#pragma once

#include "VUZ/vuz_test/vector/Vector_Fixture.h"

void CVector_tests::SegmentVectorsIntoN_000()
{
    using namespace vuz_vectortest;
    VUZ_VECTOR_ROW_NAMES(SegmentVectorsIntoN_000);
    FromTo initial("InitialVector", CPoint3f(0, 0, 0), CPoint3f(10, 0, 0));
    VUZ::CZPK_ObjectList<VUZ::CVector> list(0);
    initial->Segment.VectorIntoN(3, &list);
    const auto& references = refs::kThirdsOfTen;
    for (int i = 0; i < 3; ++i)
        if (VUZ::CVector* segment = VUZ::TestListEntity(list, i, test))
            VUZ::CheckTestResult(segment, references[i], test, file, 24 + i);
    list.Clear();
}
