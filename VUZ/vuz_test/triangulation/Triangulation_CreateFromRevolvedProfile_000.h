// A 50-point profile of test curve 000 turned about the axis through (0, 10, 0) along (1, 1, 0).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::CreateFromRevolvedProfile_000()
{
    using namespace triangulation_test;
    Working<VUZ::CNURBS_Curve> curve;
    ModelEntity<CPointSet> profile;
    TestCurveProfile(curve, profile, 50);
    ModelEntity<CTriangulation> revolved;
    revolved->SetName("Triangulation");
    revolved->Create.FromRevolvedProfile(*profile, CPoint3f(0, 10, 0), CPoint3f(1, 1, 0), 1.0f);
    Check(revolved, refs::kCreateFromRevolvedProfile, "CreateFromRevolvedProfile_000", __LINE__);
}
