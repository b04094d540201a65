// The cone followed by its two halves, every section closed on its first point.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::CloseProfile_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> original;
    original->SetName("OriginalProfile");
    sCone closed("ClosedProfile");
    Working<CPointSet> a;
    Working<CPointSet> b;
    closed->Segment.AtPointNumber(static_cast<int>(closed->GetNumPts() * 0.5), a.Get(), b.Get());
    VUZ::CZPK_ObjectList<CPointSet> halves;
    halves.Add(a.Get(), 2);
    halves.Add(b.Get(), 2);
    closed->Merge.Basic(halves);
    original->Copy(*closed);
    closed->Modify.CloseProfile();
    closed->SetRenderType(VUZ::RENDER_POLYLINES);
    original->SetRenderType(VUZ::RENDER_POLYLINES);
    Check(closed, refs::kCloseProfile_000, "CloseProfile_000", 55);
    halves.Clear();
}
