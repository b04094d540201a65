// A sphere with every odd triangle reversed, unified again: the untouched sphere, bit for bit.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::UnifyNormals_000()
{
    using namespace triangulation_test;
    sSphere5 original("OriginalTriangulation");
    ModelEntity<CTriangulation> randomised;
    randomised->SetName("RandomisedNormals");
    randomised->Copy(*original);
    for (int i = 1; i < randomised->GetNumTris(); i += 2)
        randomised->get_Tris(i).SwitchNormal();
    ModelEntity<CTriangulation> unified;
    unified->SetName("UnifiedNormals");
    unified->Copy(*randomised);
    unified->Modify.UnifyNormals();
    // Triangle 0 kept its orientation, so the unified mesh is the sphere itself.
    Check(unified, refs::kSphere5, "UnifyNormals_000", __LINE__);
}
