// The crossings of a tilted closed circle with the lines 0.1 apart of the Y-Z frame.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::CreateProfileIntersections_000()
{
    using namespace pointset_test;
    const char* const m = "CreateProfileIntersections_000";
    ModelEntity<CPointSet> circle;
    circle->SetName("Circle");
    circle->Create.PitchCircleDiameter(CPoint3f::Origin(), CPoint3f::PosZ(), CPoint3f::PosX(), 2.0, 120, kTwoPi);
    circle->Modify.CloseProfile();
    circle->Modify.RotateY(15.0 * kDegree);
    circle->SetRenderType(VUZ::RENDER_POLYLINES);
    ModelEntity<CPointSet> crossings;
    crossings->SetName("Intersections");
    crossings->Create.ProfileIntersections(*circle, CPoint3f::PosZ(), CPoint3f::PosY(), 0.1f);
    crossings->SetRenderType(VUZ::RENDER_POLYLINES);
    Check(circle, refs::kProfileIntersectionsCircle, m, 28);
    Check(crossings, refs::kProfileIntersections, m, 29);
}
