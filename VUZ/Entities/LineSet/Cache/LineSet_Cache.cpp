#include "VUZ/Entities/LineSet/Cache/LineSet_Cache.h"

#include "VUZ/Entities/LineSet/LineSet.h"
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
    const CPoint3f first = lines[0].start;
    float lo[3] = {first.x, first.y, first.z};
    float hi[3] = {first.x, first.y, first.z};
    for (int i = 0; i < lines.Count(); ++i) {
        const CPoint3f& e = lines[i].end;
        const float c[3] = {e.x, e.y, e.z};
        for (int k = 0; k < 3; ++k) {
            if (lo[k] > c[k])
                lo[k] = c[k];
            else if (hi[k] < c[k])
                hi[k] = c[k];
        }
    }
    min->RawSet(CPoint3f(lo[0], lo[1], lo[2]));
    max->RawSet(CPoint3f(hi[0], hi[1], hi[2]));
    VUZ_FRAME_END
}

} // namespace VUZ
