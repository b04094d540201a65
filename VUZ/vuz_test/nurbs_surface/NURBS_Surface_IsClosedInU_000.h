// The cylinder is closed in U and fixture surface 001 is not.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Puts the same question to a cylinder and to fixture surface 001, one expected to answer yes and
// the other no.
void CNURBS_Surface_tests::IsClosedInU_000()
{
    using namespace nurbs_surface_test;
    ModelEntity<CNURBS_Surface> closed;
    ModelEntity<CNURBS_Surface> open;
    CTestingSupport::Surf_CreateCylinder(closed.Get());
    CTestingSupport::Surf_CreateTestObject_001(open.Get());
    closed->SetName("ClosedSurface");
    open->SetName("OpenSurface");
    if (closed->Analyse.IsClosedInU())
        VUZ::Output.DebugOut("Test passed!");
    else
        VUZ::Output.TestOut("Test failed: surface is closed");
    // The opposite answer is wanted here, so a query that gave one fixed result could not pass
    // both halves.
    if (open->Analyse.IsClosedInU())
        VUZ::Output.TestOut("Test failed: surface is open");
    else
        VUZ::Output.DebugOut("Test passed!");
}
