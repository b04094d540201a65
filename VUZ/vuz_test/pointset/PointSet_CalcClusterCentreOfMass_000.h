// The centre of mass of the five cone points nearest the x axis.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::CalcClusterCentreOfMass_000()
{
    using namespace pointset_test;
    sCone cone("Cone");
    const CPoint3f c = cone->Analyse.ComputeClusterCentreOfMass(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), 5);
    OnePoint centre("CentreOfMass", c);
    Check(centre.set, refs::kCalcClusterCentreOfMass_000, "CalcClusterCentreOfMass_000", 39);
}
