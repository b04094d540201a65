#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"


namespace VUZ {

void CPointSet_Modify::InFillMaxDistance(float tolerance)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::InFillMaxDistance";
    VUZ_FRAME_BEGIN(kFunc)
    if (!(tolerance >= 0.000001f && tolerance <= 1000000000.0f))
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, kFunc, "tolerance", "Parameter out of range");
    CPointList list;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        for (int i = 0; i < n; ++i)
            list.PushBack(section.get_Pts(i));
        list.CheckMinDist(tolerance);
        const int count = list.Count();
        if (count != n) {
            section.CheckSpace(count, PTS_DATA_PTS);
            list.ResetSpin();
            for (int i = 0; i < count; ++i)
                section.set_Pts(i, list.Spin()->Point());
        }
        list.Clear();
    }
    VUZ_FRAME_END
}

} // namespace VUZ
