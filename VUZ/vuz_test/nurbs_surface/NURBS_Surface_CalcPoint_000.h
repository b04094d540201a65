// The four corners of the parameter range of a flat patch on four corners evaluate to those
// corners, bit for bit, in the order given.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CalcPoint_000()
{
    using namespace nurbs_surface_test;
    Working<VUZ::CPointSet> corners;
    corners->Modify.AddPoint(1, 1, 1, false);
    corners->Modify.AddPoint(2, 1, 1, false);
    corners->Modify.AddPoint(2, 2, 1, false);
    corners->Modify.AddPoint(1, 2, 1, false);
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.FromFourPoints(corners->get_Pts(0), corners->get_Pts(1), corners->get_Pts(2), corners->get_Pts(3),
                                   8, 3, false);
    surface->SetName("Surface");
    ModelEntity<VUZ::CPointSet> calculated;
    const double u0 = surface->GetStartU(), u1 = surface->GetEndU(), v0 = surface->GetStartV(), v1 = surface->GetEndV();
    const double uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (const auto& p : uv)
        calculated->Modify.AddPoint(surface->Analyse.ComputePointAtUV(p[0], p[1], nullptr), false);
    calculated->SetName("CalculatedPoints");
    for (int k = 0; k < 4; ++k) {
        if (calculated->get_Pts(k) != corners->get_Pts(k))
            VUZ::Output.TestOut("Test failed: calculated corner point didn't match");
        else
            VUZ::Output.DebugOut("Test passed!");
    }
}
