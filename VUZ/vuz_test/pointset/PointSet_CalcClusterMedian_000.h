// The median of the five cone points nearest the x axis.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::CalcClusterMedian_000()
{
    using namespace pointset_test;
    sCone cone("ConePoints");
    const CPoint3f m = cone->Analyse.ComputeClusterMedian(CPoint3f::Origin(), CPoint3f::PosX(), 5);
    OnePoint median("ClusterMedian", m);
    Check(median.set, refs::kCalcClusterMedian_000, "CalcClusterMedian_000", 47);
}
