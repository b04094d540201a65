// Thirty copies of a 30-point profile of test curve 000, 2.0 apart along y, zipped into a strip.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_MeasureCommon.h"

void CTriangulation_tests::CreateFromExtrudedProfile_000()
{
    using namespace triangulation_test;
    Working<VUZ::CNURBS_Curve> curve;
    ModelEntity<CPointSet> profile;
    TestCurveProfile(curve, profile, 30);
    ModelEntity<CTriangulation> extruded;
    extruded->SetName("ExtrudedProfile");
    extruded->Create.ExtrudeProfile(*profile, CPoint3f(0, 1, 0), 30.0f, 2.0f);
    Check(extruded, refs::kCreateFromExtrudedProfile, "CreateFromExtrudedProfile_000", __LINE__);
}
