// Two copies of a cube smoothed over two rings in two iterations, by the points within the rings
// and by the points of the outer ring only; the three laid side by side and drawn solid.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::SmoothUsingRecursionDepth_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    original->Create.Cuboid(CPoint3f(-1, -1, -1), CPoint3f(1, 1, 1), 2);
    ModelEntity<CTriangulation> within;
    NamedCopy(within, "SmoothedUsingRecursionDepth", *original);
    within->Modify.SmoothUsingRecursionDepth(2, 2);
    ModelEntity<CTriangulation> ring;
    NamedCopy(ring, "SmoothedUsingOnlyRecursionDepth", *original);
    ring->Modify.SmoothUsingOnlyRecursionDepth(2, 2);
    original->Modify.TranslateX(-2.0);
    ring->Modify.TranslateY(-2.0);
    for (CTriangulation* t : {original.Get(), within.Get(), ring.Get()})
        t->SetRenderType(VUZ::RENDER_SOLID);
    const int line = __LINE__;
    Check(within, refs::kSmoothedUsingRecursionDepth, "SmoothUsingRecursionDepth_000", line);
    Check(ring, refs::kSmoothedUsingOnlyRecursionDepth, "SmoothUsingRecursionDepth_000", line);
}
