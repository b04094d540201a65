// The noisy scan thinned out by chord tolerance 1.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::PerformDataReductionChord_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.ReduceDataChordBased(1.0f);
    Check(scan.Q, refs::kPerformDataReductionChord_000, "PerformDataReductionChord_000", 30);
}
