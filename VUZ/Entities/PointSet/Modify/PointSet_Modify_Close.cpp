/*
 * Closes sections by repeating their first point at the end. Both entry points share CloseSection,
 * which leaves an already closed section alone, so closing twice adds nothing the second time.
 */
#include "VUZ/Entities/PointSet/Modify/PointSet_Modify.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

namespace {

void CloseSection(CPointSet_Section& section)
{
    // With n = 1 the last point is the first, so nothing is added.
    const int n = section.GetNumPts();
    const CPoint3f first = section.get_Pts(0); // empty section: ZPK_INDEX_OUT_OF_RANGE from the access
    // Closed means bit-for-bit equal.
    if (section.get_Pts(n - 1) == first)
        return;
    // Asking for the section's own data kinds keeps them through the growth; 4 points become 5,
    // with element 0 copied to index 4.
    section.CheckSpace(n + 1, section.FindFlags());
    section.CopyElement(n, 0, nullptr);
}

} // namespace

void CPointSet_Modify::CloseProfileAtSection(int section_index)
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::CloseProfileAtSection";
    VUZ_FRAME_BEGIN(kFunc)
    CheckSectionIndex(section_index, kFunc);
    CloseSection(m_pointSet.GetSection(section_index));
    VUZ_FRAME_END
}

void CPointSet_Modify::CloseProfile()
{
    static constexpr const char* kFunc = "VUZ::CPointSet_Modify::CloseProfile";
    VUZ_FRAME_BEGIN(kFunc)
    // An empty section refuses before any section is closed.
    CheckSectionsHoldPoints(1, kFunc);
    for (int s = 0; s < m_pointSet.GetNumSec(); ++s)
        CloseSection(m_pointSet.GetSection(s));
    VUZ_FRAME_END
}

} // namespace VUZ
