// The upper half of a sphere joined to a copy of it scaled by 2: a closed shell.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::CreateFromOrigAndOffset_000()
{
    using namespace triangulation_test;
    Working<CTriangulation> sphere;
    Sphere5(*sphere);
    UnflagLowerTriangles(*sphere);
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    sphere->Extract.FlaggedTriangles(original.Get());
    ModelEntity<CTriangulation> offset;
    offset->SetName("OffsetTriangulation");
    offset->Copy(*original);
    offset->Modify.Scale(2.0, 2.0, 2.0);
    ModelEntity<CTriangulation> created;
    created->SetName("CreatedTriangulation");
    created->Create.FromOriginalAndOffsetted(*original, *offset, 5);
    Check(created, refs::kCreateFromOrigAndOffset, "CreateFromOrigAndOffset_000", __LINE__);
}
