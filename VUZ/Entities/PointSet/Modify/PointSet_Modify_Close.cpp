#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <cstring>

namespace VUZ {

void CPointSet_Modify::CloseProfile()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::CloseProfile")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        CPointSet_Section& section = m_pointSet.GetSection(s);
        const int n = section.GetNumPts();
        const CPoint3f first = section.get_Pts(0); // empty section: reason 4 from the access
        const CPoint3f last = section.get_Pts(n - 1);
        // Closed means bit-for-bit equal.
        if (std::memcmp(&first, &last, sizeof(CPoint3f)) == 0)
            continue;
        section.CheckSpace(n + 1, section.FindFlags());
        section.CopyElement(n, 0, nullptr);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
