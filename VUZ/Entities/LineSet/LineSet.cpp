/*
 * Sets up, copies, transforms, imports and exports the line-set entity and keeps its cache in step
 * with its lines. Construction runs through the constructor that takes a list header. Operations
 * on the lines go through the member families, which refer back to this object.
 */
#include "VUZ/Entities/LineSet/LineSet.h"

#include "VUZ/Entities/LineSet/Parser/LineSet_Parser.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CLineSet);
template class CRenderCallbacks<CLineSet>;

namespace {
using ListPart = CParallelLinkListElement<CLineSet>;
} // namespace

CLineSet::CLineSet() : CLineSet(&ListPart::m_GlobalListHeader) {}

// The base with the arrays is built before the members, which matters because the Cache
// constructor already installs its callback on the segment array. Linking is deferred until Init
// has run and the name is set, so the list receives a finished line set.
CLineSet::CLineSet(CParallelLinkListHeader<CLineSet>* header)
    : CLineSet_Base(), ListPart(header, ListPart::DeferLink{}), Cache(*this), Create(*this), Debug(*this),
      Extract(*this), Merge(*this), Modify(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::CLineSet")
    Init();
    SetDefaultName(detail::NumberedName("Lines-%.3d", ListPart::GetNextEntityNumber()));
    ListPart::LinkToList();
    VUZ_FRAME_END
}

VUZ_ENTITY_COPY_CONSTRUCTOR(CLineSet)

CLineSet& CLineSet::operator=(const CLineSet& other) { return detail::AssignByCopy(*this, other); }

// The body runs before any member or base is destroyed, so the line set leaves the drawn list
// while still whole.
CLineSet::~CLineSet() { LeaveDrawnList(); }

void CLineSet::Init() { SetRenderType(RENDER_SOLID); }

void CLineSet::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::Reset")
    CLineSet_Base::Reset();
    // The emptied arrays send no notices.
    Cache.OnModify();
    Init();
    VUZ_FRAME_END
}

// A copy onto itself returns before Reset, which would otherwise empty the source.
void CLineSet::Copy(const CLineSet& other)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::Copy")
    if (&other == this)
        return;
    Reset();
    const int n = other.GetNumLines();
    CheckSpace(n);
    for (int i = 0; i < n; ++i)
        set_Lines(i, other.get_Lines(i));
    VUZ_FRAME_END
}

void CLineSet::Transform(const CMatrix4& m)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::Transform")
    {
        // The halt lasts for the inner block only; the cache is marked once after it has ended,
        // not per point.
        CHaltUpdate halt;
        for (int i = 0; i < GetNumLines(); ++i) {
            CLineSegment3f& l = get_Lines(i);
            l.start *= m;
            l.end *= m;
        }
    }
    Cache.SetModified();
    VUZ_FRAME_END
}

void CLineSet::ImportVUV(std::istream& in, sVUV_IndexBlock& block, int)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::ImportVUV")
    CLineSet_Parser parser(*this);
    parser.ReadVUV(in, block);
    VUZ_FRAME_END
}

VUZ_ENTITY_EXPORT_VUV(CLineSet, CLineSet_Parser)

void CLineSet::SetColour(int index, float r, float g, float b)
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::SetColour")
    CZPK_Colour& c = get_Lines(index).colour;
    // Centre and extent depend on the end points alone, so a colour change needs no explicit mark
    // on the cache.
    c.set_r(r);
    c.set_g(g);
    c.set_b(b);
    VUZ_FRAME_END
}

void CLineSet::Properties(bool full) const
{
    VUZ_FRAME_BEGIN("VUZ::CLineSet::Properties")
    Output.ShowText("Lineset properties:-");
    CRealEntity::Properties(full);
    VUZ_FRAME_END
}

bool CLineSet::SetRenderType(ERenderType type)
{
    // Another type is refused before the base class sees it, so the present one stays. Init passes
    // RENDER_SOLID and gets through.
    if (type != RENDER_SOLID)
        return false;
    return CRealEntity::SetRenderType(type);
}

} // namespace VUZ
