// Where a ball of radius 0.5 rolled along the x axis from the origin first touches the cone.
#pragma once

#include "VUZ/Entities/PointSet/Analyse/PointSet_Analyse_Offset.h"
#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::CalcOffsetPoint_000()
{
    using namespace pointset_test;
    sCone cone("ConePoints");
    VUZ::CPointSet_Analyse_Offset offset(*cone, 0.5f);
    CPoint3f p;
    offset.CalcOffsetPoint(CPoint3f::Origin(), CPoint3f::PosX(), 0.5f, &p, nullptr);
    OnePoint result("OffsetPoint", p);
    Check(result.set, refs::kCalcOffsetPoint_000, "CalcOffsetPoint_000", 48);
}
