// Lines from 1000 seeded random points to their closest surface points, searched from (0.5, 0.5).
#pragma once

#include "VUZ/vuz_test/nurbs_surface/NURBS_Surface_TestCommon.h"

void CNURBS_Surface_tests::CalcClosestUV_000()
{
    using namespace nurbs_surface_test;
    VUZ_SURFACE_ROW_NAMES(CalcClosestUV_000);
    sSurface001 surface;
    ModelEntity<VUZ::CLineSet> lines;
    lines->SetName("RandomToClosestPointLines");
    VUZ::vuz_srand(1);
    for (int i = 0; i < 1000; ++i) {
        const float z = VUZ::CRandom::GetRandomFloat(-1.0f, 1.0f);
        const float y = VUZ::CRandom::GetRandomFloat(-1.0f, 1.0f);
        const float x = VUZ::CRandom::GetRandomFloat(-1.0f, 1.0f);
        const CPoint3f p(x, y, z);
        const VUZ::CPoint2f uv = surface->Analyse.ComputeClosestUV(p, VUZ::CPoint2f(0.5f, 0.5f));
        const CPoint3f q = surface->Analyse.ComputePointAtUV(uv.u, uv.v, nullptr);
        lines->Modify.AddLine(p, q);
    }
    VUZ::CheckTestResult(lines.Get(), refs::kCalcClosestUV_000, test, file, __LINE__);
}
