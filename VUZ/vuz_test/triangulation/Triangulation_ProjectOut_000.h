// A copy of the hemisphere moved down by 4, projected out.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectOut_000()
{
    using namespace triangulation_test;
    CScopedEntity<CTriangulation> original(kHoldTestEntity);
    OriginalHemisphere(original, true);
    CScopedEntity<CTriangulation> projected(kHoldTestEntity);
    NamedCopy(projected, "ProjectedTriangulation", *original);
    projected->Modify.ProjectOut();
    Check(projected, refs::kProjectOut, "ProjectOut_000", __LINE__);
}
