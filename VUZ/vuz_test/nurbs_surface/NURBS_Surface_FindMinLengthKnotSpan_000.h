// The shortest knot span over the iso-curves of fixture surface 003.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Searches the iso-curves for their shortest knot span and checks its length and its place.
void CNURBS_Surface_tests::FindMinLengthKnotSpan_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(FindMinLengthKnotSpan_000);
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_003(surface.Get());
    surface->SetName("Surf");
    // These start values differ from the expected 23, 3 and true, so an output left unwritten
    // fails its assert.
    int span_index = -1, curve_index = -1;
    bool on_u = false;
    const double min_len = surface->Analyse.FindMinLengthKnotSpan(&span_index, &curve_index, &on_u, 1e-6);
    // Compared with ==, so a difference in the last bit fails.
    VUZ::TestAssert(min_len == 0.039317406713962555, "min_len==0.039317406713962555", test);
    VUZ::TestAssert(on_u == true, "on_u==true", test);
    VUZ::TestAssert(curve_index == 3, "curve_index==3", test);
    VUZ::TestAssert(span_index == 23, "span_index==23", test);
}
