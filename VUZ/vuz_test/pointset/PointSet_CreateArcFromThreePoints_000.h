// The arc through three points read as start, centre and end, about +Z.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::CreateArcFromThreePoints_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> input;
    input->SetName("InputPoints");
    input->Modify.AddPoint(1.0f, -3.0f, 1.0f, false);
    input->Modify.AddPoint(3.2f, 1.2f, 1.0f, false);
    input->Modify.AddPoint(-2.0f, 0.2f, 1.0f, false);
    ModelEntity<CPointSet> arc;
    arc->SetName("ArcPointSet");
    arc->Create.Arc(*input, CPoint3f::PosZ());
    Check(arc, refs::kCreateArcFromThreePoints_000, "CreateArcFromThreePoints_000", 26);
}
