/*
 * Edits the sections of one point set in place: adding sections and points, reversing a section,
 * and flattening everything into one. The two checks throw under the function name they are given,
 * so callers run them before changing anything. Sections and points are reached through
 * m_pointSet.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

void CPointSet_Modify::CheckSectionIndex(int section_index, const char* function) const
{
    // With no sections the upper bound is -1, so index 0 is refused as well.
    if (section_index < 0 || section_index > m_pointSet.GetNumSec() - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, function, "section_index", "Parameter out of range");
}

void CPointSet_Modify::CheckSectionsHoldPoints(int minPoints, const char* function) const
{
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        if (m_pointSet.GetSection(s).GetNumPts() < minPoints)
            VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, function);
}

void CPointSet_Modify::AddSection(const CPointSet_Section& section, const CPointSet_Section* after)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::AddSection")
    m_pointSet.AddSection(section, after);
    VUZ_FRAME_END
}

void CPointSet_Modify::AddPoint(CPoint3f point, bool newSection)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::AddPoint")
    CPointSet_Section* tail = m_pointSet.GetTail();
    // The total decides, not the last section: with sections of 3 and 0 points, the point joins
    // the empty last one.
    if (m_pointSet.GetNumPts() > 0 && !newSection) {
        tail->AddPoint(point);
        return;
    }
    if (!tail || tail->GetNumPts() > 0) {
        CPointSet_Section temp;
        temp.AddPoint(point);
        m_pointSet.AddSection(temp, nullptr);
        return;
    }
    // The last section is empty: it takes the point and stays where it is.
    tail->AddPoint(point);
    VUZ_FRAME_END
}

void CPointSet_Modify::AddPoint(float x, float y, float z, bool newSection) { AddPoint(CPoint3f(x, y, z), newSection); }

void CPointSet_Modify::ReverseScanDirectionAtSection(int section_index)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::ReverseScanDirectionAtSection")
    CheckSectionIndex(section_index, "VUZ::CPointSet_Modify::ReverseScanDirectionAtSection");
    m_pointSet.GetSection(section_index).Reverse();
    VUZ_FRAME_END
}

void CPointSet_Modify::MakeBasic()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::MakeBasic")
    CPointSet_Section temp;
    // Only coordinates are requested, so normals and other per-point data do not reach the result.
    temp.CheckSpace(m_pointSet.GetNumPts(), PTS_DATA_PTS);
    int k = 0;
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s) {
        const CPointSet_Section& section = m_pointSet.GetSection(s);
        for (int i = 0; i < section.GetNumPts(); ++i)
            temp.set_Pts(k++, section.get_Pts(i));
    }
    // Reset has to follow the copy loop, which reads the sections. A set without points ends up
    // with no section, since AddSection refuses an empty one.
    m_pointSet.Reset();
    AddSection(temp, nullptr);
    VUZ_FRAME_END
}

} // namespace VUZ
