// The sphere of radius 5 moved out along its normals by 2.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CreateUsingOffsetFromTris_000()
{
    using namespace triangulation_test;
    sSphere5 original("OriginalTriangulation");
    ModelEntity<CTriangulation> offset;
    offset->SetName("OffsetTriangulation");
    offset->Create.UsingOffsetFromTris(*original, 2.0f);
    original->SetRenderType(static_cast<VUZ::ERenderType>(3));
    offset->SetRenderType(static_cast<VUZ::ERenderType>(2));
    Check(offset, refs::kCreateUsingOffsetFromTris, "CreateUsingOffsetFromTris_000", __LINE__);
}
