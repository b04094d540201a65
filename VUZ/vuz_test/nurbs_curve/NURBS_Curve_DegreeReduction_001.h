// A full circle raised eight degrees and brought back down the same eight.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::DegreeReduction_001()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> original;
    NameWithDetails(original.Get(), "Original");
    ModelEntity<VUZ::CNURBS_Curve> elevated;
    NameWithDetails(elevated.Get(), "Elevated");
    ModelEntity<VUZ::CNURBS_Curve> reduced;
    NameWithDetails(reduced.Get(), "Reduced");
    original->Create.CircularArc(CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), CPoint3f(0, 1, 0), 2.5f, 0.0f, 360.0f);
    elevated->Copy(*original);
    ElevateThenReduce(elevated.Get(), reduced.Get(), refs::kDegreeReduction_001,
                      "CNURBS_Curve_tests::DegreeReduction_001",
                      "vuz_test\\nurbs_curve\\NURBS_Curve_DegreeReduction_001", __LINE__);
}
