/*
 * Computes the centre and extent of a line set when asked and ties their validity to the segment
 * array. The constructor hands the array a callback to OnModify, which marks the stored values
 * stale through SetModified. Init and Free are empty, so the Reset that follows has no effect of
 * its own.
 */
#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Extent.h"
#include "VUZ/Misc/VUZ_Frame.h"

namespace VUZ {

CLineSet_Cache::CLineSet_Cache(CLineSet& lineSet) : CLineSet_Support(lineSet), CCache_Base()
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Cache::CLineSet_Cache")
    m_lineSet.GetLineArray().SetOnModifiedCallback(new CCallBack_Void<CLineSet_Cache>(this, &CLineSet_Cache::OnModify));
    Init();
    VUZ_FRAME_END
}

CLineSet_Cache::~CLineSet_Cache()
{
    // The callback holds a plain pointer to this cache, so it has to go first; a later change of
    // the array would otherwise call into a destroyed object.
    m_lineSet.GetLineArray().SetOnModifiedCallback(nullptr);
    Free();
}

void CLineSet_Cache::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Cache::Reset")
    Free();
    Init();
    VUZ_FRAME_END
}

void CLineSet_Cache::OnModify()
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Cache::OnModify")
    SetModified();
    Reset();
    VUZ_FRAME_END
}

void CLineSet_Cache::ComputeCentreOfMass(CPoint3f* centre)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Cache::ComputeCentreOfMass")
    const CZPK_Array<CLineSegment3f>& lines = m_lineSet.GetLineArray();
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    // Each segment counts once, whatever its length: (0,0,0)-(2,0,0) and (2,0,0)-(2,0,8) have the
    // mid points (1,0,0) and (2,0,4), so the centre is (1.5, 0, 2).
    for (int i = 0; i < lines.Count(); ++i) {
        const CLineSegment3f& l = lines[i];
        const CPoint3f mid = (l.start + l.end) / 2.0f;
        sx += mid.x;
        sy += mid.y;
        sz += mid.z;
    }
    CPoint3f c(sx, sy, sz);
    c /= static_cast<float>(lines.Count());
    centre->RawSet(c);
    VUZ_FRAME_END
}

void CLineSet_Cache::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet_Cache::ComputeMinMaxBox")
    const CZPK_Array<CLineSegment3f>& lines = m_lineSet.GetLineArray();
    detail::CExtentBox box(lines[0].start);
    for (int i = 0; i < lines.Count(); ++i)
        box.Add(lines[i].end);
    box.Store(min, max);
    VUZ_FRAME_END
}

} // namespace VUZ
