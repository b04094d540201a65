// The cone's first principal axis as a vector from its centre of mass.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractPrincipal_000()
{
    using namespace pointset_test;
    sCone points("Points");
    const CPoint3f axis = points->Extract.PrincipalAxis(0);
    ModelEntity<VUZ::CVector> vector;
    vector->SetName("PrincipalAxis");
    vector->SetVector(points->GetCenMass(), axis);
    Check(vector, refs::kExtractPrincipal_000, "ExtractPrincipal_000", 30);
}
