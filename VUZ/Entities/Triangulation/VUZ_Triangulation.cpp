#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "platform/win/win_thread.h"

#include <cstdint>

namespace VUZ {

template class CParallelLinkListHeader<CTriangulation>;
template class CParallelLinkListElement<CTriangulation>;
template class CRenderCallbacks<CTriangulation>;

namespace {

using ListPart = CParallelLinkListElement<CTriangulation>;

// Whether changes made now reach the arrays' owners (no CHaltUpdate on this thread).
bool NoticesFlow() { return !CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()); }

template <class T>
int IndexIn(const T* p, const T* start, int count, const char* function, long line)
{
    const intptr_t diff = reinterpret_cast<intptr_t>(p) - reinterpret_cast<intptr_t>(start);
    if (!p || !start || diff < 0 || diff % static_cast<intptr_t>(sizeof(T)) != 0 ||
        diff / static_cast<intptr_t>(sizeof(T)) >= count)
        detail::ThrowParam(ZPK_PARAMETER_OUT_OF_RANGE, function, "index", "Parameter out of range", VUZ_SOURCE_FILE,
                           line, VUZ_SOURCE_STAMP);
    return static_cast<int>(diff / static_cast<intptr_t>(sizeof(T)));
}

} // namespace

CTriangulation::CTriangulation()
    : CTriangulation_Base(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{}), Cache(*this),
      PtsToPts(*this), PtsToTris(*this), TrisCoM(*this), TrisNms(*this), m_iIndexFormTris(-1)
{
    CZPK_String name;
    name.Format("Triangulation-%.3d", ListPart::GetNextEntityNumber());
    SetDefaultName(name);
    Init();
    ListPart::LinkToList();
}

CTriangulation::CTriangulation(CParallelLinkListHeader<CTriangulation>* header)
    : CTriangulation_Base(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), Cache(*this),
      PtsToPts(*this), PtsToTris(*this), TrisCoM(*this), TrisNms(*this), m_iIndexFormTris(-1)
{
    Init();
    ListPart::LinkToList();
}

CTriangulation::~CTriangulation() = default;

void CTriangulation::Init() { SetRenderType(RENDER_SOLID); }

void CTriangulation::Reset()
{
    CTriangulation_Base::Reset();
    // Emptied arrays send no notices.
    Cache.Reset();
    Init();
}

void CTriangulation::Transform(const CMatrix4& m)
{
    const int n = GetNumPts();
    CPoint3f* pts = get_Pts();
    for (int i = 0; i < n; ++i)
        pts[i].RawSet(pts[i] * m);
    // What the point notices would clear, once.
    Cache.OnPtsModify();
}

CErrorStats* CTriangulation::GetErrorStats() const { return const_cast<CTriangulation*>(this)->Cache.GetErrorStats(); }

void CTriangulation::ImportVUV(std::istream&, sVUV_IndexBlock&, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CTriangulation::ImportVUV");
}

void CTriangulation::ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int)
{
    VUZ_THROW(ZPK_INVALID_OPERATION, "VUZ::CTriangulation::ExportVUV");
}

bool CTriangulation::SetRenderType(ERenderType type)
{
    if (type != RENDER_WIREFRAME && type != RENDER_SOLID && type != RENDER_SOLID_WIREFRAME)
        return false;
    return CRealEntity::SetRenderType(type);
}

void CTriangulation::Properties(bool) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation::Properties")
    Output.ShowText("Triangulation properties:-");
    CTriangulation_Base::Properties(false);
    Output.ShowText("  Number of points = %d", GetNumPts());
    Output.ShowText("  Number of triangles = %d", GetNumTris());
    VUZ_FRAME_END
}

void CTriangulation::ConvertPointersToIndex() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation::ConvertPointersToIndex")
    CTriangulation& self = const_cast<CTriangulation&>(*this);
    CPoint3f* pts = self.get_Pts();
    CTriangle* tris = self.get_Tris();
    const int n = GetNumTris();
    for (int i = 0; i < n; ++i)
        tris[i].RawConvertPointersToIndex(pts, tris);
    m_iIndexFormTris = n;
    // The corner writes changed every triangle: one notice for all of them.
    if (n > 0 && NoticesFlow())
        self.Cache.OnTrisModify();
    self.PtsToPts.ConvertPointersToIndex();
    self.PtsToTris.ConvertPointersToIndex();
    VUZ_FRAME_END
}

void CTriangulation::ConvertIndexToPointers() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation::ConvertIndexToPointers")
    CTriangulation& self = const_cast<CTriangulation&>(*this);
    CPoint3f* pts = self.get_Pts();
    CTriangle* tris = self.get_Tris();
    const int total = GetNumTris();
    // Records appended while in index form are fresh (null) and stay so.
    const int n = m_iIndexFormTris >= 0 && m_iIndexFormTris < total ? m_iIndexFormTris : total;
    for (int i = 0; i < n; ++i)
        tris[i].RawConvertIndexToPointers(pts, tris);
    m_iIndexFormTris = -1;
    if (n > 0 && NoticesFlow())
        self.Cache.OnTrisModify();
    self.PtsToPts.ConvertIndexToPointers();
    self.PtsToTris.ConvertIndexToPointers();
    VUZ_FRAME_END
}

int CTriangulation::PointIndexOf(const CPoint3f* p) const
{
    return IndexIn(p, get_Pts(), GetNumPts(), "VUZ::CTriangulation::PointIndexOf", __LINE__);
}

int CTriangulation::TriangleIndexOf(const CTriangle* t) const
{
    return IndexIn(t, get_Tris(), GetNumTris(), "VUZ::CTriangulation::TriangleIndexOf", __LINE__);
}

} // namespace VUZ
