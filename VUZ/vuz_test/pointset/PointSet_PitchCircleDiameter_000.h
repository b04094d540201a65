// A circle of radius 20 and, about each of its 100 points, a tilted circle of radius 10: 101
// circles merged as sections.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

void CPointSet_tests::PitchCircleDiameter_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> p;
    ModelEntity<CPointSet> q;
    VUZ::CZPK_ObjectList<CPointSet> circles(1);
    for (int i = 0; i < 101; ++i)
        circles.New();
    p->Create.PitchCircleDiameter(CPoint3f::Zero(), CPoint3f::PosZ(), CPoint3f::PosY(), 20.0, 100, kTwoPi);
    circles.GetAt(0)->Copy(*p);
    const CPoint3f axis(0.2f, 0.0f, 1.0f);
    for (int i = 0; i < 100; ++i) {
        q->Create.PitchCircleDiameter(axis / 2.0f, axis, p->get_Pts(i), 10.0, 100, kTwoPi);
        circles.GetAt(i + 1)->Copy(*q);
    }
    ModelEntity<CPointSet> r;
    r->Merge.Basic(circles);
    Check(r, refs::kPitchCircleDiameter_000, "PitchCircleDiameter_000", __LINE__);
}
