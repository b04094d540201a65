// The cone point nearest the x axis.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::ClosestPointToVector_000()
{
    using namespace pointset_test;
    sCone cone("ConePoints");
    ModelEntity<VUZ::CVector> vector;
    vector->SetName("Vector");
    vector->m_Origin = VUZ::CPoint3d(0, 0, 0);
    vector->m_Direction = VUZ::CPoint3d(1, 0, 0);
    vector->m_dMagnitude = 1.0;
    CPoint3f p, normal;
    cone->Analyse.ComputeClosestPointToLine(CPoint3f(vector->GetOrigin()), CPoint3f(vector->GetDirection()), &p,
                                            &normal);
    OnePoint output("OutputPoint", p);
    Check(output.set, refs::kConeFirstPoint, "ClosestPointToVector_000", 49);
}
