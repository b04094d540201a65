// The iso-curve at v = 0.5: refused on an empty surface, taken from the fixture surface, which it leaves unchanged.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::ExtractCurveAtV_000()
{
    using namespace nurbs_surface_test;
    const char* const test = "CNURBS_Surface_tests::ExtractCurveAtV_000";
    const char* const file = "vuz_test\\nurbs_surface\\NURBS_Surface_ExtractCurveAtV_000";
    CScopedEntity<CNURBS_Surface> surface(1);
    surface->SetName("Surface");
    CScopedEntity<VUZ::CNURBS_Curve> curve(1);
    curve->SetName("CurveAtVValue");
    bool refused = false;
    try {
        surface->Extract.CurveAtV(0.5, curve.Get());
    } catch (const VUZ::CZPK_Exception&) {
        refused = true;
    }
    if (!refused) {
        VUZ::Output.DebugOut("exception test failed for invalid surface");
    } else {
        CTestingSupport::Surf_CreateTestObject_002(surface.Get());
        surface->Extract.CurveAtV(0.5, curve.Get());
    }
    VUZ::CheckTestResult(surface.Get(), refs::kSurface002, test, file, __LINE__);
}
