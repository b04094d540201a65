// A cylinder split where the surface bends by more than 40 degrees: the wall and the two caps,
// each cap split once more along its rim.
#pragma once

#include "VUZ/Types/VUZ_Constants.h"
#include "VUZ/vuz_test/triangulation/Triangulation_Regions.h"

void CTriangulation_tests::SegmentByCurvature_000()
{
    using namespace triangulation_test;
    ModelEntity<CTriangulation> original;
    original->SetName("OriginalTriangulation");
    original->Create.Cylinder(CPoint3f(1, 2, 3), CPoint3f(5, -1, 4), 1.0f, 0.1f);
    VUZ::CZPK_ObjectList<CTriangulation> parts(0);
    original->Segment.ByCurvature(float(40.0 * VUZ::DegToRad), &parts);
    static const char* const references[] = {refs::kSegmentByCurvature1, refs::kSegmentByCurvature2,
                                             refs::kSegmentByCurvature3, refs::kSegmentByCurvature4,
                                             refs::kSegmentByCurvature5};
    NamePartsAndCheck(parts, 5, "Test failed: Incorrect number of segments generated!", references,
                      "SegmentByCurvature_000", __LINE__);
}
