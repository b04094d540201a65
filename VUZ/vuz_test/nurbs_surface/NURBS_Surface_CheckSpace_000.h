// A flat bicubic patch over (0, 0) to (4, 4) built by hand: 5 x 5 points, one interior knot 0.5.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CheckSpace_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CheckSpace_000);
    ModelEntity<CNURBS_Surface> surface;
    surface->CheckSpace(5, 5, 4, 4);
    surface->SetName("Surface");
    VUZ::CCtrlPtsCollection2D& grid = surface->GetCtrlPtGrid();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            VUZ::CCtrlPoint& p = grid(i, j);
            p.set_x(i);
            p.set_y(j);
            p.set_z(0);
            p.set_w(1);
        }
    const int order = surface->GetOrderU(), last = surface->GetUpperIndexU(), n = surface->GetNumCtrlU();
    for (VUZ::CNURBS_KnotVector* knots : {&surface->GetKnotVectorU(), &surface->GetKnotVectorV()}) {
        for (int k = 0; k < order; ++k)
            (*knots)[k] = 0.0;
        for (int k = order; k <= last; ++k)
            (*knots)[k] = double(k - order + 1) / double(last - order + 2);
        for (int k = n; k < surface->GetNumKnotsU(); ++k)
            (*knots)[k] = 1.0;
    }
    VUZ::CheckTestResult(surface.Get(), refs::kCheckSpace_000, test, file, __LINE__);
}
