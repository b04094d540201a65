// The flat 9 x 5 grid turned by 30 degrees about x, measured against its unturned copy.
#pragma once

#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::ErrorFromTriangulation_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> analysed;
    analysed->SetName("AnalysedTriangulation");
    CTestingSupport::Tris_CreateTestObject_001(analysed.Get());
    ModelEntity<CTriangulation> other;
    other->SetName("OtherTriangulation");
    other->Copy(*analysed);
    analysed->Modify.RotateX(30 * VUZ::DegToRad);
    analysed->Analyse.ErrorFromTriangulation(*other);
    Check(analysed, refs::kErrorFromTriangulation, "ErrorFromTriangulation_000", __LINE__);
}
