// The 10 x 10 height grid measured against the sphere about its centre of mass through
// (2.5, 2.5, 0).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::ErrorFromVecSph_000()
{
    using namespace triangulation_test;
    sHeightGrid analysed;
    ModelEntity<VUZ::CVector> sphere(analysed->Extract.CentreOfMass(), CPoint3f(2.5f, 2.5f, 0));
    sphere->SetName("VectorRepresentingSphere");
    analysed->Analyse.ErrorFromSphere(Origin(*sphere), float(sphere->GetMagnitude()));
    Check(analysed, refs::kErrorFromVecSph, "ErrorFromVecSph_000", __LINE__);
}
