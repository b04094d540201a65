// The longest knot span over the iso-curves of fixture surface 003, after a double knot at 0.6 in U.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::FindMaxLengthKnotSpan_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(FindMaxLengthKnotSpan_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_003(surface.Get());
    surface->SetName("Surf");
    surface->Modify.InsertKnotAtU(static_cast<double>(0.6f), 2);
    int span_index = -1, curve_index = -1;
    bool on_u = false;
    const double max_len = surface->Analyse.FindMaxLengthKnotSpan(&span_index, &curve_index, &on_u, 1e-6);
    // The length is a float sum of chords along a swept surface: held to 16 float steps.
    VUZ::TestAssert(WithinFloatSteps(max_len, 0.87641882896423340, 16), "max_len==0.87641882896423340", test);
    VUZ::TestAssert(on_u == true, "on_u==true", test);
    VUZ::TestAssert(curve_index == 1, "curve_index==1", test);
    VUZ::TestAssert(span_index == 25, "span_index==25", test);
}
