// Nine points with two consecutive repeats; the copy keeps seven. Repeats are marked by a shift
// in x, the original also lifted in y so the two stand apart.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

// Point i moves by (0.05 when it equals point i + 1 as it was, else 0, dy, 0); the last one by
// (0, dy, 0).
inline void MarkRepeats(CPointSet* p, float dy)
{
    const int n = p->GetNumPts();
    for (int i = 0; i + 1 < n; ++i) {
        const CPoint3f a = p->get_Pts(i);
        const float offset = a == p->get_Pts(i + 1) ? 0.05f : 0.0f;
        p->set_Pts(i, CPoint3f(a.x + offset, a.y + dy, a.z));
    }
    if (n > 0 && dy != 0.0f) {
        const CPoint3f last = p->get_Pts(n - 1);
        p->set_Pts(n - 1, CPoint3f(last.x, last.y + dy, last.z));
    }
}

} // namespace pointset_test

void CPointSet_tests::RemoveIdenticalConsecutive_000()
{
    using namespace pointset_test;
    ModelEntity<CPointSet> a;
    ModelEntity<CPointSet> b;
    const float xy[9][2] = {
        {-0.611111f, -0.140523f}, {-0.611111f, -0.140523f}, {-0.151416f, 0.45207f},
        {0.110022f, 0.140523f},   {0.110022f, 0.140523f},   {-0.142702f, 0.155773f},
        {0.181917f, 0.454248f},   {0.110022f, 0.140523f},   {0.523965f, -0.171024f},
    };
    for (const auto& p : xy)
        a->Modify.AddPoint(p[0], p[1], 0.0f, false);
    b->Copy(*a);
    b->Modify.RemoveIdenticalConsecutive();
    b->Debug.DisplayIdenticalConsecutive();
    MarkRepeats(a.Get(), 0.05f);
    MarkRepeats(b.Get(), 0.0f);
    Check(b, refs::kRemoveIdenticalConsecutive_000, "RemoveIdenticalConsecutive_000", __LINE__);
}
