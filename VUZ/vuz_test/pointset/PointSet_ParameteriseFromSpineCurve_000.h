// A cone parameterised against a cubic spine along z; a copy beside it coloured by the angular
// parameter.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ParameteriseFromSpineCurve_000()
{
    using namespace pointset_test;
    const char* const m = "ParameteriseFromSpineCurve_000";
    ModelEntity<CPointSet> net;
    for (int z = 0; z <= 10; ++z)
        net->Modify.AddPoint(0.0f, 0.0f, float(z), false);
    ModelEntity<VUZ::CNURBS_Curve> spine;
    spine->Create.FromCtrlNet(*net, 3);
    ModelEntity<CPointSet> cone;
    CTestingSupport::Pts_CreateCone(cone.Get(), 2.0, 10.0);
    cone->Analyse.ParameteriseFromSpineCurve(*spine);
    ModelEntity<CPointSet> coloured;
    coloured->Copy(*cone);
    coloured->Modify.MakeBasic();
    coloured->CheckSpace(VUZ::PTS_DATA_COL);
    const CPointSet& k = *cone;
    for (int i = 0; i < coloured->GetNumPts(); ++i) {
        const float v = k.get_CUV(i).v;
        coloured->set_Col(i, CPoint3f(v, 0.5f, 1.0f - v));
    }
    coloured->Modify.Translate(3.0, 0, 0);
    Check(net, refs::kSpineNet, m, __LINE__);
    Check(spine, refs::kSpineCurve, m, __LINE__);
    Check(cone, refs::kSpineCone, m, __LINE__);
    Check(coloured, refs::kSpineColouredCone, m, __LINE__);
}
