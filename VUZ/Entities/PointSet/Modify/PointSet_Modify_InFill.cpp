#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <vector>

namespace VUZ {

void CPointSet_Modify::InFillMaxDistance(float tolerance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::InFillMaxDistance";
    VUZ_FRAME_BEGIN(kFunc)
    if (!(tolerance >= 0.000001f && tolerance <= 1000000000.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "tolerance", "Parameter out of range");
    const float limit = tolerance * tolerance;
    std::vector<CPoint3f> out;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        out.clear();
        for (int i = 0; i < n; ++i) {
            const CPoint3f b = section.get_Pts(i);
            if (i > 0) {
                const CPoint3f a = section.get_Pts(i - 1);
                const CPoint3f d = b - a;
                if (d.SqMag() > limit) {
                    // Gap divided into k + 1 equal parts, each shorter than the tolerance.
                    const int k = static_cast<int>(d.Mag() / tolerance);
                    for (int j = 0; j < k; ++j)
                        out.push_back(a + d * static_cast<float>(j + 1) / static_cast<float>(k + 1));
                }
            }
            out.push_back(b);
        }
        if (static_cast<int>(out.size()) == n)
            continue;
        section.CheckSpace(static_cast<int>(out.size()), PTS_DATA_PTS);
        for (int i = 0; i < static_cast<int>(out.size()); ++i)
            section.set_Pts(i, out[i]);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
