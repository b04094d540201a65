#include "VUZ/Entities/PointSet/Merge/PointSet_Merge.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

void CPointSet_Merge::Sections()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Merge::Sections")
    const int numSec = m_pointSet.GetNumSec();
    if (numSec == 1)
        return;
    if (numSec < 2 || numSec > 1000000000)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "m_pointSet.GetNumSec()", "Parameter out of range");
    CPointSet_Section merged;
    merged.CheckSpace(m_pointSet.GetNumPts(), m_pointSet.GetHead()->FindFlags());
    int k = 0;
    while (CPointSet_Section* first = m_pointSet.GetHead()) {
        for (int i = 0; i < first->GetNumPts(); ++i)
            merged.CopyElement(k++, i, first);
        // Leaves the point set's list as it goes.
        delete first;
    }
    // No points at all: the empty section is refused with its warning and no section remains.
    m_pointSet.AddSection(merged, nullptr);
    VUZ_FRAME_END
}

} // namespace VUZ
