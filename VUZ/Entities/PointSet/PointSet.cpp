#include "VUZ/Entities/PointSet/PointSet.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Types/VUZ_Matrix4.h"

#include <cmath>

namespace VUZ {

template class CParallelLinkListHeader<CPointSet>;
template class CParallelLinkListElement<CPointSet>;
template class CRenderCallbacks<CPointSet>;

namespace {
using ListPart = CParallelLinkListElement<CPointSet>;
} // namespace

CPointSet::CPointSet() : CPointSet_Base(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{}), Cache(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    CZPK_String name;
    name.Format("Points-%.3d", ListPart::GetNextEntityNumber());
    SetDefaultName(name);
    Init();
    ListPart::LinkToList();
    VUZ_FRAME_END
}

CPointSet::CPointSet(CParallelLinkListHeader<CPointSet>* header)
    : CPointSet_Base(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), Cache(*this)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    Init();
    ListPart::LinkToList();
    VUZ_FRAME_END
}

CPointSet::CPointSet(int n, const CPoint3f* pts) : CPointSet()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    if (!pts && n > 0)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CPointSet::CPointSet", "pts", "Null Pointer");
    CPointSet_Base::CheckSpace(1, n, PTS_DATA_PTS);
    {
        CHaltUpdate halt;
        CPointSet_Section& s = GetSection(0);
        for (int i = 0; i < n; ++i)
            s.set_Pts(i, pts[i]);
    }
    Cache.OnModify();
    VUZ_FRAME_END
}

CPointSet::CPointSet(const CPointSet& other) : CPointSet()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::CPointSet")
    Copy(other);
    VUZ_FRAME_END
}

CPointSet& CPointSet::operator=(const CPointSet& other)
{
    if (&other != this)
        Copy(other);
    return *this;
}

CPointSet::~CPointSet() = default;

void CPointSet::Init() { SetRenderType(RENDER_POINTS); }

void CPointSet::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Reset")
    CPointSet_Base::Reset();
    // The data reset dropped the cache's callbacks; the cache stays connected to the points.
    Cache.InstallCallbacks();
    Cache.OnModify();
    Init();
    VUZ_FRAME_END
}

void CPointSet::Copy(const CPointSet& other)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Copy")
    if (&other == this)
        return;
    CPointSet_Base::Copy(other);
    Cache.InstallCallbacks();
    Cache.OnModify();
    VUZ_FRAME_END
}

CRealEntity* CPointSet::Copy()
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Copy")
    CPointSet* copy = new CPointSet();
    try {
        copy->Copy(*this);
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
    VUZ_FRAME_END
}

void CPointSet::Transform(const CMatrix4& m)
{
    VUZ_FRAME_BEGIN("VUZ::CPointSet::Transform")
    {
        CHaltUpdate halt;
        // The directional part of the matrix turns the normals.
        const CPoint3f origin = CPoint3f(0.0f, 0.0f, 0.0f) * m;
        for (int s = 0; s < GetNumSec(); ++s) {
            CPointSet_Section& section = GetSection(s);
            const int n = section.GetNumPts();
            CPoint3f* p = section.get_Pts();
            CPoint3f* nm = section.get_Nms();
            for (int i = 0; i < n; ++i) {
                p[i] = p[i] * m;
                if (nm) {
                    CPoint3f d = nm[i] * m - origin;
                    d.Normalise();
                    nm[i] = d;
                }
            }
        }
    }
    Cache.SetModified();
    VUZ_FRAME_END
}

CErrorStats* CPointSet::GetErrorStats() const { return const_cast<CPointSet*>(this)->Cache.GetErrorStats(); }

void CPointSet::ImportVUV(std::istream&, sVUV_IndexBlock&, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CPointSet::ImportVUV");
}

void CPointSet::ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CPointSet::ExportVUV");
}

bool CPointSet::SetRenderType(ERenderType type)
{
    if (type != RENDER_POINTS && type != RENDER_POLYLINES && type != RENDER_POLYLINES_AND_FIRST_POINTS)
        return false;
    return CRealEntity::SetRenderType(type);
}

} // namespace VUZ
