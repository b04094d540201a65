// What the extreme-point tests share: one named model set per extreme, holding its point, then
// their digests in that order.
#pragma once

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

struct sExtremePoint {
    const char* name;
    CPoint3f point;
    const char* reference;
};

// The checks report lines line, line + 1, ...
inline void CheckExtremePoints(const sExtremePoint (&extremes)[6], const char* member, int line)
{
    CScopedEntity<CPointSet> sets[6] = {CScopedEntity<CPointSet>(1), CScopedEntity<CPointSet>(1),
                                        CScopedEntity<CPointSet>(1), CScopedEntity<CPointSet>(1),
                                        CScopedEntity<CPointSet>(1), CScopedEntity<CPointSet>(1)};
    for (int i = 0; i < 6; ++i) {
        sets[i]->SetName(extremes[i].name);
        sets[i]->Modify.AddPoint(extremes[i].point, false);
    }
    for (int i = 0; i < 6; ++i)
        Check(sets[i], extremes[i].reference, member, line + i);
}

} // namespace pointset_test
