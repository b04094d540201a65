// The triangle of a sphere nearest a line that misses it, typed 2 and split from the rest.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"

void CTriangulation_tests::FindClosestTriToVector_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> sphere;
    sphere->Create.Sphere(CPoint3f::Origin(), 2.0f, 5);
    sphere->SetName("OriginalSphere");
    const CPoint3f start(3, 0, 0);
    ModelEntity<VUZ::CVector> vector;
    vector->SetVector(start, start + CPoint3f::PosY());
    vector->SetName("Vector");
    sphere->get_Tris(sphere->Analyse.ComputeIndexOfClosestTriToLine(start, CPoint3f(0, 1, 0))).set_type(2);
    VUZ::CZPK_ObjectList<CTriangulation> regions(0);
    sphere->Segment.TypeRegions(&regions);
    // Named last first; a missing region is reported and neither named nor checked.
    static const char* const names[] = {"RestOfSphere", "ClosestTriangle"};
    static const char* const references[] = {refs::kFindClosestTriRest, refs::kFindClosestTriClosest};
    NameAndCheckRegions(regions, names, references, 2, "FindClosestTriToVector_000", __LINE__, true);
}
