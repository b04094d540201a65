// A row of ten points and a lifted, tilted copy of it, with sections in-filled between them; a
// coloured copy of the two rows stays as it was.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_AnalysisCommon.h"

void CPointSet_tests::InFillSections_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> filled;
    filled->SetName("InFilledPoints");
    CTestingSupport::Pts_CreateGrid(filled.Get(), 10, 1, 0.05f, 0.05f, false);
    Working<CPointSet> lifted;
    CTestingSupport::Pts_CreateGrid(lifted.Get(), 10, 1, 0.05f, 0.05f, false);
    lifted->Modify.Translate(0, 1, 0);
    lifted->Modify.RotateX(45 * kDegree);
    filled->Merge.Basic(*lifted);
    ModelEntity<CPointSet> original;
    original->Copy(*filled);
    original->SetName("OriginalPoints");
    const CPoint3f colours[] = {CPoint3f(0, 1, 0), CPoint3f(0, 0, 1)};
    ColourSections(original.Get(), colours, 2);
    filled->Modify.InFillSections(0.2f);
    Check(filled, refs::kInFillSections_000, "InFillSections_000", 53);
}
