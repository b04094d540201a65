// The point and first derivatives in the middle of the parameter range, by one call: the vectors of the two calls.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CalcPointAndDeriv_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CalcPointAndDeriv_000);
    sSurface001 surface;
    const sMidUV uv = MidUV(*surface);
    CPoint3f p, du, dv;
    surface->Analyse.ComputePointAndDerivatives(uv.u, uv.v, &p, &du, &dv);
    ModelEntity<VUZ::CPointSet> mid;
    mid->Modify.AddPoint(p, false);
    mid->SetName("MidPoint");
    CheckMidDerivatives(
        p, du, dv, [&] { VUZ::CheckTestResult(mid.Get(), refs::kCalcPointAndDeriv_000, test, file, __LINE__); }, test,
        file, __LINE__);
}
