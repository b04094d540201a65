// A cone offset by 3 along its point normals after thirty smoothing passes.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CalcSmoothNormals_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->Create.Cone(CPoint3f::Origin(), CPoint3f(0, 0, 5), 5.0f, 0.5f);
    original->SetName("OriginalCone");
    ModelEntity<CTriangulation> offset;
    offset->Copy(*original);
    offset->SetName("OffsetCone");
    offset->Analyse.ComputeSmoothNormals(30, true, false);
    // The smoothed normals stay in the extra point data.
    for (int i = 0; i < offset->GetNumPts(); ++i)
        offset->get_Pts(i) = offset->get_Pts(i) + offset->get_Ptx(i).p1 * 3.0f;
    Check(offset, refs::kCalcSmoothNormals, "CalcSmoothNormals_000", __LINE__);
}
