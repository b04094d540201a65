// The two caps of a sphere within 2 of the Y axis, cut out along the cylinder and split into their
// connected regions.
#pragma once

#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"

void CTriangulation_tests::SegmentConnectedRegions_000()
{
    using namespace triangulation_test;
    Working<CTriangulation> sphere;
    Sphere5(*sphere);
    ModelEntity<CTriangulation> original;
    original->SetName("Original Triangulation");
    Working<CTriangulation> rest;
    sphere->Segment.ByCylinderBoundary(CPoint3f(0, 0, 0), CPoint3f(0, 1, 0), 2.0f, original.Get(), rest.Get());
    VUZ::CZPK_ObjectList<CTriangulation> parts(0);
    original->Segment.ConnectedRegions(&parts);
    // Each cap is taken through the list access: a missing one is reported and left out.
    const sTestNames test("SegmentConnectedRegions_000");
    static const char* const names[] = {"SegmentedPart1", "SegmentedPart2"};
    static const char* const references[] = {refs::kSegmentConnectedRegions1, refs::kSegmentConnectedRegions2};
    CTriangulation* caps[2];
    for (int i = 0; i < 2; ++i)
        if ((caps[i] = VUZ::TestListEntity(parts, i, test.test.c_str())))
            caps[i]->SetName(names[i]);
    const int line = __LINE__;
    for (int i = 0; i < 2; ++i)
        if (caps[i])
            Check(caps[i], references[i], "SegmentConnectedRegions_000", line);
}
