// The point and first derivatives in the middle of the parameter range, by two calls.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CalcDerivs_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CalcDerivs_000);
    sSurface001 surface;
    const sMidUV uv = MidUV(*surface);
    const CPoint3f p = surface->Analyse.ComputePointAtUV(uv.u, uv.v, nullptr);
    CPoint3f du, dv;
    surface->Analyse.ComputeFirstDerivativesAtUV(uv.u, uv.v, &du, &dv);
    CheckMidDerivatives(
        p, du, dv, [] {}, test, file, __LINE__);
}
