/*
 * Removes kinds of data from a point set by mask and gives sections one colour, all on the shared
 * m_pointSet. RemoveDataExtended goes through RemoveData and SetColour through SetColourAtSection,
 * so the mask rule and the index check hold on both paths. The colour methods replace the colour
 * of every point in a section.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/VUZ_ModifyTransforms.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

VUZ_DEFINE_MODIFY_TRANSFORMS(CPointSet_Modify, m_pointSet)

void CPointSet_Modify::RemoveData(unsigned long mask)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RemoveData")
    // The family never drops the user pointers, which belong to the caller.
    m_pointSet.RemoveData(mask & ~static_cast<unsigned long>(PTS_DATA_USR));
    VUZ_FRAME_END
}

// The mask has every bit of 32 set except the lowest; RemoveData then clears the user-pointer bit.
void CPointSet_Modify::RemoveDataExtended()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::RemoveDataExtended")
    RemoveData(0xFFFFFFFEul);
    VUZ_FRAME_END
}

void CPointSet_Modify::SetColourAtSection(CPoint3f colour, int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::SetColourAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    CPointSet_Section& section = m_pointSet.GetSection(section_index);
    const int n = section.GetNumPts();
    // Colour storage must be requested before set_Col writes to it.
    section.CheckSpace(n, PTS_DATA_COL);
    for (int i = 0; i < n; ++i)
        section.set_Col(i, colour);
    VUZ_FRAME_END
}

void CPointSet_Modify::SetColour(CPoint3f colour)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet_Modify::SetColour")
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        SetColourAtSection(colour, s);
    VUZ_FRAME_END
}

} // namespace VUZ
