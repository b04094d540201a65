// A small cone's turns about the x axis through the origin in-filled, base filled.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::InFillSpiral_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> cone;
    CTestingSupport::Pts_CreateCone(cone.Get(), 1.0, 3.0);
    cone->Modify.InFillSpiral(0.5f, CPoint3f(0, 0, 0), CPoint3f(1, 0, 0), true);
    Check(cone, refs::kInFillSpiral_000, "InFillSpiral_000", 22);
}
