// The inflexion points of a planar zigzag cubic: the curve and the point set are checked.
#pragma once

#include "VUZ/vuz_test/nurbs_curve/NURBS_Curve_KnotTestCommon.h"

void CNURBS_Curve_tests::ExtractInflexionPoints_000()
{
    using namespace nurbs_curve_test;
    VUZ_CURVE_ROW_NAMES(ExtractInflexionPoints_000);
    VUZ::CZPK_Array<CPoint3f> points(4);
    points[0] = CPoint3f(-0.592429f, 0.445641f, 0.0f);
    points[1] = CPoint3f(-0.331425f, 0.945076f, 0.0f);
    points[2] = CPoint3f(-0.157892f, 0.455517f, 0.0f);
    points[3] = CPoint3f(0.0438568f, 0.949309f, 0.0f);
    ModelEntity<VUZ::CNURBS_Curve> curve;
    curve->SetName("Curve");
    curve->Create.FromFourPoints(points, 3);
    ModelEntity<VUZ::CPointSet> inflexions;
    inflexions->SetName("Points-Inflexion");
    curve->Extract.InflexionPoints(inflexions.Get());
    VUZ::CheckTestResult(curve.Get(), refs::kExtractInflexionPoints_000_Curve, test, file, __LINE__);
    VUZ::CheckTestResult(inflexions.Get(), refs::kExtractInflexionPoints_000_Points, test, file, __LINE__);
}
