// Two sections of 5,000 points each, all coloured magenta.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

// Fills two temporary point sets, joins their sections in one model point set, colours that as a
// whole and checks it.
void CPointSet_tests::SetAllColour_000()
{
    using namespace pointset_test;
    Working<CPointSet> first;
    Working<CPointSet> second;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 50; ++j)
            first->Modify.AddPoint(float(i), float(j), 0.0f, false);
    // j runs from 50 to 99 here and from 0 to 49 above, so the two sections share no point.
    for (int i = 0; i < 100; ++i)
        for (int j = 50; j < 100; ++j)
            second->Modify.AddPoint(float(i), float(j), 0.0f, false);
    ModelEntity<CPointSet> coloured;
    coloured->Modify.AddSection(*first->GetHead(), nullptr);
    coloured->Modify.AddSection(*second->GetHead(), nullptr);
    coloured->Modify.SetColour(CPoint3f(1.0f, 0.0f, 1.0f));
    Check(coloured, refs::kSetAllColour_000, "SetAllColour_000", 28);
}
