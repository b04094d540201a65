// The hemisphere moved down by 4 and projected out, then a copy of it projected back.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectBack_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    OriginalHemisphere(original, true);
    original->Modify.ProjectOut();
    ModelEntity<CTriangulation> back;
    NamedCopy(back, "ReProjectedTriangulation", *original);
    back->Modify.ProjectBack();
    Check(back, refs::kProjectBack, "ProjectBack_000", __LINE__);
}
