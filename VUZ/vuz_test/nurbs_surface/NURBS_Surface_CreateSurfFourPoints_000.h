// A degree-5 patch on four corners taken in the order given, row by row.
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_BuildTestCommon.h"

void CNURBS_Surface_tests::CreateSurfFourPoints_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CreateSurfFourPoints_000);
    VUZ::CZPK_Array<CPoint3f> corners(4);
    corners[0].Set(-0.5f, -0.5f, -0.1f);
    corners[1].Set(0.5f, -0.5f, 4.0f);
    corners[2].Set(-0.5f, 0.5f, 0.1f);
    corners[3].Set(0.5f, 0.5f, -8.0f);
    ModelEntity<VUZ::CPointSet> shown;
    for (int i = 0; i < 4; ++i)
        shown->Modify.AddPoint(corners[i], false);
    shown->SetName("CornerPoints");
    ModelEntity<CNURBS_Surface> surface;
    surface->Create.FromFourPoints(corners, 8, 5, true);
    surface->SetName("Surface");
    VUZ::CheckTestResult(surface.Get(), refs::kCreateSurfFourPoints_000, test, file, __LINE__);
}
