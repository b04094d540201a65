// The first control point lies on the edge of the net and the middle one does not.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::IsEdgePoint_000()
{
    using namespace nurbs_surface_test;
    sSurface001 surface;
    if (surface->Analyse.IsPointOnEdge(0))
        VUZ::Output.DebugOut("Test passed!");
    else
        VUZ::Output.TestOut("Test failed: point 0 should be on edge");
    const int middle = (surface->GetNumCtrlV() / 2) * surface->GetNumCtrlU() + surface->GetNumCtrlU() / 2;
    if (surface->Analyse.IsPointOnEdge(middle))
        VUZ::Output.TestOut("Test failed: point mid point should not be on edge");
    else
        VUZ::Output.DebugOut("Test passed!");
}
