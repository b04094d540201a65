// Ten points at regular parameters of the fixture curve.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_TestCommon.h"

void CNURBS_Curve_tests::CreateRegularMesh_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(CreateRegularMesh_000);
    CheckCurveExtraction<VUZ::CPointSet>(
        [](VUZ::CNURBS_Curve* c) { Fixture000(c); }, "RegularMeshPoints",
        [](VUZ::CNURBS_Curve& curve, VUZ::CPointSet* points) { curve.Extract.RegularPointMesh(10, points); },
        refs::kCreateRegularMesh_000, test, file, __LINE__);
}
