// A copy of the fixture surface extended by 0.5 at both ends in U and in V; the source stays as it was.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::Extrapolate_U_V_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(Extrapolate_U_V_000);
    sSurface001 surface;
    ModelEntity<CNURBS_Surface> extended;
    extended->SetName("Surface-ExUV");
    extended->Copy(*surface);
    extended->Modify.ExtrapolateStartU(0.5);
    extended->Modify.ExtrapolateEndU(0.5);
    extended->Modify.ExtrapolateStartV(0.5);
    extended->Modify.ExtrapolateEndV(0.5);
    VUZ::CheckTestResult(surface.Get(), refs::kSurface001, test, file, __LINE__);
    VUZ::CheckTestResult(extended.Get(), refs::kExtrapolate_U_V_000, test, file, __LINE__);
}
