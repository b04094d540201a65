// The principal axes of a stretched, turned cone as three vectors from its centre of mass.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::CalcPrincipalAxes_000()
{
    using namespace pointset_test;
    const char* const m = "CalcPrincipalAxes_000";
    sCone cone("ConePoints");
    cone->Modify.ScaleY(2.0);
    cone->Modify.RotateZ(13 * kDegree);
    VUZ::CMatrix3 axes;
    cone->Analyse.ComputePrincipalAxes(&axes);
    const VUZ::CPoint3d min = cone->GetMin(), max = cone->GetMax();
    const VUZ::CPoint3d extent = max - min;
    const double half = std::sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z) / 2.0;
    VUZ::CZPK_ObjectList<VUZ::CVector> vectors(0);
    for (int i = 0; i < 3; ++i) {
        VUZ::CVector* v = vectors.New();
        v->m_Origin = cone->GetCenMass();
        v->m_Direction = VUZ::CPoint3d(axes.m[0][i], axes.m[1][i], axes.m[2][i]);
        v->m_dMagnitude = half;
        char name[16];
        VUZ::FormatString(name, "AxisLine%d", i + 1);
        v->SetName(name);
    }
    const auto& expected = refs::kAxisLines;
    for (int i = 0; i < 3; ++i)
        if (VUZ::CVector* v = VUZ::TestListEntity(vectors, i, "CPointSet_tests::CalcPrincipalAxes_000"))
            Check(v, expected[i], m, 51 + i);
}
