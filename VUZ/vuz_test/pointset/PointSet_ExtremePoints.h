// What the extreme-point tests share: one named model set per extreme, holding its point, then
// their digests in that order.
#pragma once

#include <optional>

#include "VUZ/vuz_test/pointset/PointSet_TestCommon.h"

namespace pointset_test {

struct sExtremePoint {
    const char* name;
    CPoint3f point;
    const char* reference;
};

// Each set is created, named and filled in turn; the checks report lines line, line + 1, ...
inline void CheckExtremePoints(const sExtremePoint (&extremes)[6], const char* member, int line)
{
    std::optional<ModelEntity<CPointSet>> sets[6]; // unlocked in the reverse order
    for (int i = 0; i < 6; ++i) {
        sets[i].emplace();
        (*sets[i])->SetName(extremes[i].name);
        (*sets[i])->Modify.AddPoint(extremes[i].point, false);
    }
    for (int i = 0; i < 6; ++i)
        Check(*sets[i], extremes[i].reference, member, line + i);
}

} // namespace pointset_test
