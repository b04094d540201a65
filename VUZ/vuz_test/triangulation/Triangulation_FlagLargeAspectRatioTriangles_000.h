// The narrow triangles between two scans one unit apart with uneven steps along x.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_TestCommon.h"

// Builds a strip from two parallel scans, flags triangles by aspect ratio against a limit of 15
// and checks the coloured result.
void CTriangulation_tests::FlagLargeAspectRatioTriangles_000()
{
    using namespace triangulation_test;
    Working<CPointSet> scans;
    const float xs[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 0.9f, 1.2f, 1.5f, 2.0f};
    for (float x : xs)
        scans->Modify.AddPoint(CPoint3f(x, 1, 0), false);
    // The true passed with the first point, x = 0, starts the second section; without it both
    // scans would form one section and leave nothing to join.
    for (float x : xs)
        scans->Modify.AddPoint(CPoint3f(x, 0, 0), x == 0.0f);
    ModelEntity<CTriangulation> t;
    t->SetName("Triangulation");
    t->Create.FromOrderedPointSections(*scans);
    t->Modify.FlagLargeAspectRatioTriangles(15.0f);
    ColourByFlags(*t);
    Check(t, refs::kFlagLargeAspectRatioTriangles, "FlagLargeAspectRatioTriangles_000", __LINE__);
}
