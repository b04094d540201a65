// Thinning of a section and even re-spacing of the points.
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <vector>

namespace VUZ {

namespace {

void CheckSection(const CPointSet& ps, int section_index, const char* function, long line)
{
    if (section_index < 0 || section_index > ps.GetNumSec() - 1)
        detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, function, "section_index", "Parameter out of range",
                           VUZ_SOURCE_FILE, line, VUZ_SOURCE_STAMP);
}

} // namespace

int CPointSet_Modify::ReduceDataDistBasedAtSection(float min_distance, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::ReduceDataDistBasedAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSection(m_pointSet, section_index, kFunc, __LINE__);
    CPointSet_Section& sec = m_pointSet.GetSection(section_index);
    const int n = sec.GetNumPts();
    if (n < 1)
        return 0;
    const float D = static_cast<float>(static_cast<double>(min_distance) * min_distance);
    int i = 0, s = 1;
    while (i + s < n) {
        const CPoint3f& p = sec.get_Pts(i);
        const CPoint3f& q = sec.get_Pts(i + s);
        const double dx = static_cast<double>(p.x) - q.x, dy = static_cast<double>(p.y) - q.y,
                     dz = static_cast<double>(p.z) - q.z;
        const float d = static_cast<float>(dx * dx + dy * dy + dz * dz);
        if (!(d < D)) {
            if (s > 1)
                sec.CopyElement(i + 1, i + s, nullptr);
            ++i;
        } else {
            ++s;
        }
    }
    const CPoint3f last = sec.get_Pts(n - 1);
    int removed = s - 1;
    if (removed > 0)
        sec.DecrementNumPts(removed);
    if (!(sec.get_Pts(sec.GetNumPts() - 1) == last)) {
        sec.AddPoint(last);
        --removed;
    }
    return removed;
    VUZ_FRAME_END
}

void CPointSet_Modify::SpacePointsUniformly()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::SpacePointsUniformly")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& sec = m_pointSet.GetSection(s);
        const int n = sec.GetNumPts();
        if (n < 3)
            continue;
        std::vector<CPoint3f> pts(static_cast<size_t>(n));
        std::vector<double> len(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i)
            pts[i] = sec.get_Pts(i);
        for (int i = 1; i < n; ++i)
            len[i] = len[i - 1] + PointDistance(pts[i - 1], pts[i]);
        const double total = len[n - 1];
        if (!(total > 0.0))
            continue;
        int k = 0;
        for (int i = 1; i < n - 1; ++i) {
            float t = static_cast<float>(i / (n - 1.0));
            if (t > 1.0f)
                t = 1.0f;
            const double target = t * total;
            while (k < n - 2 && len[k + 1] < target)
                ++k;
            const double span = len[k + 1] - len[k];
            const float f = span > 0.0 ? static_cast<float>((target - len[k]) / span) : 0.0f;
            sec.set_Pts(i, pts[k] + (pts[k + 1] - pts[k]) * f);
        }
    }
    VUZ_FRAME_END
}

} // namespace VUZ
