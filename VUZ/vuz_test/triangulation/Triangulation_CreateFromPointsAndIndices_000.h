// The test grid 000 rebuilt from its own points and corner indices on a fresh entity.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CreateFromPointsAndIndices_000()
{
    using namespace triangulation_test;
    sGrid000 input("InputPointsAndIndices", 10);
    const int numPts = input->GetNumPts();
    const int numTris = input->GetNumTris();
    VUZ::CZPK_Array<CPoint3f> pts(numPts);
    for (int i = 0; i < numPts; ++i)
        pts[i] = input->get_Pts(i);
    VUZ::CZPK_Array<int> indices(3 * numTris);
    for (int t = 0; t < numTris; ++t)
        for (int k = 0; k < 3; ++k)
            indices[3 * t + k] = input->Analyse.GetPointIndex(input->get_Tris(t).get_pt(k));
    ModelEntity<CTriangulation> created;
    created->SetName("CreatedTriangulation");
    created->Create.FromPointsAndIndices(numPts, numTris, pts.GetArray(), indices.GetArray());
    Check(created, refs::kCreateFromPointsAndIndices, "CreateFromPointsAndIndices_000", __LINE__);
}
