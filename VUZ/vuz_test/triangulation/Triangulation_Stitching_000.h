// Two spheres of radius 5, about the origin and about (3, 3, 3), stitched by one stitcher into
// their intersection and then their union.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_ShapeInputs.h"

void CTriangulation_tests::Stitching_000()
{
    using namespace triangulation_test;
    sSphere5 sphere1("Triangulation1");
    ModelEntity<CTriangulation> sphere2;
    sphere2->SetName("Triangulation2");
    sphere2->Create.Sphere(CPoint3f(3.0f), 5.0f, 5);
    VUZ::CStitching stitcher;
    ModelEntity<CTriangulation> intersection;
    intersection->SetName("IntersectionTriangulation");
    stitcher.StitchTriangulations(*sphere1, *sphere2, VUZ::STITCH_INTERNAL, intersection.Get(), true, 3, 5);
    ModelEntity<CTriangulation> united;
    united->SetName("UnionTriangulation");
    stitcher.StitchTriangulations(*sphere1, *sphere2, VUZ::STITCH_EXTERNAL, united.Get(), true, 3, 5);
    const int line = __LINE__;
    Check(intersection, refs::kIntersectionTriangulation, "Stitching_000", line);
    Check(united, refs::kUnionTriangulation, "Stitching_000", line);
}
