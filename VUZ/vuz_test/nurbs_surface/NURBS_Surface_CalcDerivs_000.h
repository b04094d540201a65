// The point and first derivatives in the middle of the parameter range, by two calls.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CalcDerivs_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CalcDerivs_000);
    CScopedEntity<CNURBS_Surface> surface(1);
    CTestingSupport::Surf_CreateTestObject_001(surface.Get());
    surface->SetName("Surface");
    const sMidUV uv = MidUV(*surface);
    const CPoint3f p = surface->Analyse.ComputePointAtUV(uv.u, uv.v, nullptr);
    CPoint3f du, dv;
    surface->Analyse.ComputeFirstDerivativesAtUV(uv.u, uv.v, &du, &dv);
    CScopedEntity<VUZ::CVector> uVector(1);
    DerivativeVector(uVector.Get(), "UDerivative", p, du);
    CScopedEntity<VUZ::CVector> vVector(1);
    DerivativeVector(vVector.Get(), "VDerivative", p, dv);
    VUZ::CheckTestResult(uVector.Get(), refs::kMidDerivativeU, test, file, __LINE__);
    VUZ::CheckTestResult(vVector.Get(), refs::kMidDerivativeV, test, file, __LINE__);
}
