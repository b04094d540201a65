// The closest pair of every two neighbouring sections of a grid whose y values were shaken.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ComputeClosestPointBetweenSections_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> sections;
    sections->SetName("Sections");
    CTestingSupport::Pts_CreateGrid(sections.Get(), 10, 10, 1.0f, 1.0f, false);
    sections->SetRenderType(VUZ::RENDER_POLYLINES);
    VUZ::CRandom::SeedRandom(1);
    for (int i = 0; i < sections->GetNumPts(); ++i) {
        CPoint3f p = sections->get_Pts(i);
        p.set_y(p.y + VUZ::CRandom::GetRandomFloat(-0.5f, 0.5f));
        sections->set_Pts(i, p);
    }
    ModelEntity<CPointSet> closest;
    closest->SetName("ClosestPoints");
    for (int s = 0; s + 1 < sections->GetNumSec(); ++s) {
        int a = -1, b = -1;
        sections->Analyse.ComputeClosestPointsBetweenSections(s, s + 1, &a, &b);
        closest->Modify.AddPoint(sections->GetSection(s).get_Pts(a), true);
        closest->Modify.AddPoint(sections->GetSection(s + 1).get_Pts(b), false);
    }
    closest->SetRenderType(VUZ::RENDER_POLYLINES);
    Check(closest, refs::kComputeClosestPointBetweenSections_000, "ComputeClosestPointBetweenSections_000", __LINE__);
}
