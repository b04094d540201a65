/*
 * Empties the line set and refills it with one segment per pair of neighbouring points in a
 * section, so a section of four points gives three lines and a section of one point gives none.
 */
#include "VUZ/Entities/LineSet/Create/LineSet_Create.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

void CLineSet_Create::FromPointSet(const CPointSet& pointSet) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Create::FromPointSet")
    m_lineSet.Reset();
    for (int s = 0; s < pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = pointSet.GetSection(s);
        for (int i = 1; i < section.GetNumPts(); ++i)
            m_lineSet.Modify.AddLine(section.get_Pts(i - 1), section.get_Pts(i));
    }
    VUZ_FRAME_END
}

} // namespace VUZ
