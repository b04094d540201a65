/*
 * Samples a segment at a running parameter and appends each sample to a point set.
 */
#include "VUZ/vuz_test/VUZ_TestRoutines.h"

#include "VUZ/Entities/PointSet/PointSet.h"

namespace VUZ {

void AddPointsAlongSegment(CPoint3f a, CPoint3f b, CPointSet* pointSet, float step)
{
    float t = 0.0f;
    // The body runs before the test, so a is always added. Step 0.25 gives t = 0, 0.25, 0.5 and
    // 0.75, without b; step must be positive.
    do {
        const double x = a.x + (static_cast<double>(b.x) - a.x) * t;
        const double y = a.y + (static_cast<double>(b.y) - a.y) * t;
        const double z = a.z + (static_cast<double>(b.z) - a.z) * t;
        pointSet->Modify.AddPoint(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), false);
        t += step;
    } while (t < 1.0f);
}

} // namespace VUZ
