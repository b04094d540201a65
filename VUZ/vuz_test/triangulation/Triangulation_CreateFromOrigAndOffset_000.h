// The upper half of a sphere joined to a copy of it scaled by 2: a closed shell.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CreateFromOrigAndOffset_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> sphere(kHoldWorkingEntity);
    Sphere5(*sphere);
    UnflagLowerTriangles(*sphere);
    CScopedEntity<CTriangulation> original(kHoldTestEntity);
    original->SetName("OriginalTriangulation");
    sphere->Extract.FlaggedTriangles(original.Get());
    CScopedEntity<CTriangulation> offset(kHoldTestEntity);
    offset->SetName("OffsetTriangulation");
    offset->Copy(*original);
    offset->Modify.Scale(2.0, 2.0, 2.0);
    CScopedEntity<CTriangulation> created(kHoldTestEntity);
    created->SetName("CreatedTriangulation");
    created->Create.FromOriginalAndOffsetted(*original, *offset, 5);
    Check(created, refs::kCreateFromOrigAndOffset, "CreateFromOrigAndOffset_000", __LINE__);
}
