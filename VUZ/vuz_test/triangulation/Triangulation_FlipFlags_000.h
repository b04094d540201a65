// A sphere split by its flags into the upper triangles (A) and, after the flags were flipped,
// the triangles that touch the lower half (B).
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

void CTriangulation_tests::FlipFlags_000()
{
    using namespace triangulation_test;
    sSphere5 sphere("OriginalSphere");
    UnflagLowerTriangles(*sphere);
    ModelEntity<CTriangulation> upper;
    sphere->Extract.FlaggedTriangles(upper.Get());
    ModelEntity<CTriangulation> lower;
    sphere->Modify.FlipFlags();
    sphere->Extract.FlaggedTriangles(lower.Get());
    sphere->Modify.SetAllFlags(true);
    Check(upper, refs::kFlipFlagsUpper, "FlipFlags_000", __LINE__);
    Check(lower, refs::kFlipFlagsLower, "FlipFlags_000", __LINE__);
}
