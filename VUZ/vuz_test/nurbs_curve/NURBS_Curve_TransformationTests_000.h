// The 21 transform operations, each on its own copy of curve 000.
#pragma once

#include "VUZ/vuz_test/TransformationTests.h"
#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

// Makes the unit-scale curve 000 as the source and hands it to the shared transformation runner
// with its reference table; the pattern numbers the copies from TransformedCurve1 to
// TransformedCurve21.
void CNURBS_Curve_tests::TransformationTests_000()
{
    using namespace nurbs_curve_test;
    ModelEntity<VUZ::CNURBS_Curve> source;
    source->SetName("OriginalCurve");
    Fixture000(source.Get());
    VUZ::RunTransformationTests(*source, "TransformedCurve%d", refs::kTransformations,
                                "CNURBS_Curve_tests::TransformationTests_000",
                                "vuz_test\\nurbs_curve\\NURBS_Curve_TransformationTests_000", __LINE__);
}
