// A copy of the test hemisphere without its triangles that have a side longer than 2.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::RemoveLargeTris_000()
{
    using namespace triangulation_test;
    CheckModifiedCopy(
        false, "LargeTrianglesRemoved", [](CTriangulation& t) { t.Modify.RemoveLargeTriangles(2.0f); },
        refs::kRemoveLargeTris, "RemoveLargeTris_000", __LINE__);
}
