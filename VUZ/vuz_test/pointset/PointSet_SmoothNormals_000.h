// The noisy scan's normals smoothed; copies of P and Q moved along their normals are for display.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::SmoothNormals_000()
{
    using namespace pointset_test;
    NoisyScan scan;
    scan.Q->Modify.SmoothNormals(3);
    ModelEntity<CPointSet> r;
    r->Copy(*scan.P);
    r->Modify.Offset(3.0f);
    ModelEntity<CPointSet> u;
    u->Copy(*scan.Q);
    u->Modify.Offset(3.0f);
    Check(scan.Q, refs::kSmoothNormals_000, "SmoothNormals_000", 46);
}
