// A copy of the hemisphere moved down by 4, projected out.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::ProjectOut_000()
{
    using namespace triangulation_test;
    CheckModifiedCopy(
        true, "ProjectedTriangulation", [](CTriangulation& t) { t.Modify.ProjectOut(); }, refs::kProjectOut,
        "ProjectOut_000", __LINE__);
}
