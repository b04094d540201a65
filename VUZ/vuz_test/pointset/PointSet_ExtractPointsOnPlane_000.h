// The points of a tilted pitch circle near a plane through its centre; the circle is checked.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::ExtractPointsOnPlane_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> initial;
    initial->SetName("InitialPts");
    initial->Create.PitchCircleDiameter(CPoint3f::Origin(), CPoint3f(0.5f, 0.5f, 0.0f), CPoint3f(0.0f, 0.5f, 0.5f), 5.0,
                                        100, kTwoPi);
    ModelEntity<CPointSet> onPlane;
    onPlane->SetName("PlanePts");
    const VUZ::CPlane3f plane(CPoint3f::Origin(), CPoint3f(0.5f, 0.5f, 0.0f));
    initial->Extract.PointsOnPlane(plane, 0.1f, onPlane.Get());
    Check(initial, refs::kExtractPointsOnPlane_000, "ExtractPointsOnPlane_000", 33);
}
