// The six-point fixture curve raised eight degrees and brought back down the same eight.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_ModifyCommon.h"

void CNURBS_Curve_tests::DegreeReduction_002()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> original;
    Fixture001(original.Get());
    NameWithDetails(original.Get(), "Original");
    ModelEntity<VUZ::CNURBS_Curve> elevated;
    elevated->Copy(*original);
    NameWithDetails(elevated.Get(), "Elevated");
    ModelEntity<VUZ::CNURBS_Curve> reduced;
    NameWithDetails(reduced.Get(), "Reduced");
    ElevateThenReduce(elevated.Get(), reduced.Get(), refs::kDegreeReduction_002,
                      "CNURBS_Curve_tests::DegreeReduction_002",
                      "vuz_test\\nurbs_curve\\NURBS_Curve_DegreeReduction_002", __LINE__);
}
