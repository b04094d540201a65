// The closest point to (54, 30, 100) on the fixture surface, against its known value to two decimals.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

// Asks the surface for its closest point to a fixed point and compares the coordinates with
// constants, reporting through VUZ::Output instead of a digest.
void CNURBS_Surface_tests::FindClosestPoint_000()
{
    using namespace nurbs_surface_test;
    ModelEntity<CNURBS_Surface> surface;
    CTestingSupport::Surf_CreateTestObject_000(surface.Get(), 1.0f, 1.0f, 1.0f);
    surface->SetName("Surface");
    ModelEntity<VUZ::CLineSet> lines;
    lines->SetName("ClosestPointToSurfaceLine");
    const CPoint3f p(54.0f, 30.0f, 100.0f);
    const CPoint3f c = surface->Analyse.ComputeClosestPoint(p, nullptr);
    lines->Modify.AddLine(p, c);
    // It lies about 12.67 from p, from offsets of about 1.61, 12.06 and 3.52.
    const CPoint3f e(52.39299f, 17.94157f, 96.47595f);
    // One differing coordinate is enough to fail.
    if (CTestingSupport::DoubleCompare(e.x, c.x, 2.0) && CTestingSupport::DoubleCompare(e.y, c.y, 2.0) &&
        CTestingSupport::DoubleCompare(e.z, c.z, 2.0))
        VUZ::Output.DebugOut("FindClosestPoint - Passed");
    else
        VUZ::Output.TestOut("FindClosestPoint - Failed");
}
