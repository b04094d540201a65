#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/Parser/Triangulation_Parser.h"
#include "VUZ/Entities/VUZ_EntitySteps.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Types/VUZ_Matrix4.h"
#include "platform/win/win_thread.h"

#include <cstdint>
#include <exception>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CTriangulation);
template class CRenderCallbacks<CTriangulation>;

namespace {

using ListPart = CParallelLinkListElement<CTriangulation>;

// Whether changes made now reach the arrays' owners (no CHaltUpdate on this thread).
bool NoticesFlow() { return !CHaltUpdate::HaltUpdate(platform::win::GetCurrentThreadId()); }

} // namespace

CTriangulation::CTriangulation()
    : CTriangulation_Base(), ListPart(&ListPart::m_GlobalListHeader, ListPart::DeferLink{}), Cache(*this),
      PtsToPts(*this), PtsToTris(*this), TrisCoM(*this), TrisNms(*this), Analyse(*this), Create(*this), Extract(*this),
      Modify(*this), Merge(*this), Segment(*this), Debug(*this), m_iIndexFormTris(-1)
{
    SetDefaultName(detail::NumberedName("Triangulation-%.3d", ListPart::GetNextEntityNumber()));
    Init();
    ListPart::LinkToList();
}

CTriangulation::CTriangulation(CParallelLinkListHeader<CTriangulation>* header)
    : CTriangulation_Base(static_cast<void*>(nullptr)), ListPart(header, ListPart::DeferLink{}), Cache(*this),
      PtsToPts(*this), PtsToTris(*this), TrisCoM(*this), TrisNms(*this), Analyse(*this), Create(*this), Extract(*this),
      Modify(*this), Merge(*this), Segment(*this), Debug(*this), m_iIndexFormTris(-1)
{
    Init();
    ListPart::LinkToList();
}

VUZ_ENTITY_COPY_CONSTRUCTOR(CTriangulation)

CTriangulation& CTriangulation::operator=(const CTriangulation& other) { return detail::AssignByCopy(*this, other); }

CTriangulation::~CTriangulation() { LeaveDrawnList(); }

void CTriangulation::Init() { SetRenderType(RENDER_SOLID); }

void CTriangulation::Reset()
{
    CTriangulation_Base::Reset();
    // Emptied arrays send no notices.
    Cache.Reset();
    Init();
}

void CTriangulation::CheckCopySource() const
{
    const int np = GetNumPts();
    const int nt = GetNumTris();
    if (np == 0 || nt == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, "VUZ::CTriangulation::Copy", "pOther",
                    "Attempting to copy an empty triangulation.");
    const CTriangle* src = get_Tris();
    const CPoint3f* srcPoints = get_Pts();
    const auto pointAt = [this](const CPoint3f* p) { return Analyse.GetPointIndex(p); };
    const auto triAt = [this](const CTriangle* t) { return Analyse.GetTriangleIndex(t); };
    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = src[i];
        detail::IndexInBlock(t.get_pt1(), srcPoints, np, pointAt);
        detail::IndexInBlock(t.get_pt2(), srcPoints, np, pointAt);
        detail::IndexInBlock(t.get_pt3(), srcPoints, np, pointAt);
        for (int k = 0; k < 3; ++k)
            if (const CTriangle* n = t.get_t(k))
                detail::IndexInBlock(n, src, nt, triAt);
    }
}

void CTriangulation::Copy(const CTriangulation& other)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation::Copy")
    if (&other == this)
        return;
    // Every reference is checked before anything here changes: a bad one must not leave this
    // mesh half copied.
    other.CheckCopySource();
    const int np = other.GetNumPts();
    const int nt = other.GetNumTris();
    const CTriangulation_Analyse& an = other.Analyse;
    const CTriangle* src = other.get_Tris();
    const CPoint3f* srcPoints = other.get_Pts();
    const auto pointAt = [&an](const CPoint3f* p) { return an.GetPointIndex(p); };
    const auto triAt = [&an](const CTriangle* t) { return an.GetTriangleIndex(t); };

    CTriangulation_Base::Reset();
    Cache.Reset();
    Init();
    // Every point and triangle is written below, and nothing there throws once the per-point
    // arrays are made.
    CheckSpaceForOverwrite(np, nt);
    try {
        if (other.get_Ptx())
            AllocPtx();
        if (other.get_Error())
            AllocErr();
    } catch (...) {
        ConstructFrom(0, 0);
        throw;
    }
    {
        // One invalidation at the end instead of a notice per element.
        CHaltUpdate halt;
        CPoint3f* pts = get_Pts();
        const CPoint3f* srcPts = other.get_Pts();
        for (int i = 0; i < np; ++i)
            pts[i].RawSet(srcPts[i]);
        if (const CPointEx* srcPtx = other.get_Ptx()) {
            CPointEx* ptx = get_Ptx();
            // One record per point; a shorter source array is not read past its end.
            const int n = other.m_Ptx.Count() < np ? other.m_Ptx.Count() : np;
            for (int i = 0; i < n; ++i) {
                const CPointEx& s = srcPtx[i];
                CPointEx& d = ptx[i];
                d.f1 = s.f1;
                d.f2 = s.f2;
                d.i1 = s.i1;
                d.i2 = s.i2;
                d.i3 = s.i3;
                d.p1.RawSet(s.p1);
                d.p2.RawSet(s.p2);
                d.p3.RawSet(s.p3);
                d.i4 = s.i4;
            }
        }
        if (const double* srcErr = other.get_Error()) {
            double* err = get_Error();
            const int n = other.m_Error.Count() < np ? other.m_Error.Count() : np;
            for (int i = 0; i < n; ++i)
                err[i] = srcErr[i];
        }
        CTriangle* tris = get_Tris();
        for (int i = 0; i < nt; ++i) {
            const CTriangle& s = src[i];
            CTriangle& d = tris[i];
            d = s;
            d.RawSetPt1(pts + detail::IndexInBlock(s.get_pt1(), srcPoints, np, pointAt));
            d.RawSetPt2(pts + detail::IndexInBlock(s.get_pt2(), srcPoints, np, pointAt));
            d.RawSetPt3(pts + detail::IndexInBlock(s.get_pt3(), srcPoints, np, pointAt));
            for (int k = 0; k < 3; ++k) {
                const CTriangle* n = s.get_t(k);
                d.set_t(k, n ? tris + detail::IndexInBlock(n, src, nt, triAt) : nullptr);
            }
        }
    }
    Cache.Reset();
    SetRenderType(other.GetRenderType());
    VUZ_FRAME_END
}

void CTriangulation::SwapMesh(CTriangulation& other)
{
    if (&other == this)
        return;
    CTriangulation_Base::SwapArrays(other);
    Cache.Reset();
    other.Cache.Reset();
}

VUZ_ENTITY_COPY_INTO_NEW(CTriangulation)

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

void CTriangulation::ImportVUV(std::istream& in, sVUV_IndexBlock& block, int version)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation::ImportVUV")
    // The arrays take the object's counts, not the usual growth step: a container of many small
    // meshes stays small.
    auto clearMesh = [](CTriangulation& t) {
        t.CheckSpace(0, 0);
        t.FreePtx();
        t.FreeErr();
    };
    if (GetNumPts() > 0 || GetNumTris() > 0) {
        // The object replaces the held mesh; a trial read first, so that a refused one leaves it
        // as it was.
        const std::streampos at = in.tellg();
        sVUV_IndexBlock trial = block;
        {
            CTriangulation probe(kFreeEntity);
            CExactGrowth exact(probe);
            CTriangulation_Parser(probe).ReadVUV(in, trial, version);
        }
        in.clear();
        in.seekg(at);
        clearMesh(*this);
    }
    CExactGrowth exact(*this);
    try {
        CTriangulation_Parser(*this).ReadVUV(in, block, version);
    } catch (...) {
        clearMesh(*this); // nothing half read stays
        throw;
    }
    VUZ_FRAME_END
}

VUZ_ENTITY_EXPORT_VUV(CTriangulation, CTriangulation_Parser)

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
    try {
        self.PtsToPts.ConvertPointersToIndex();
        self.PtsToTris.ConvertPointersToIndex();
    } catch (...) {
        // The failing table is empty by now; the mesh goes back to addresses before the failure
        // reaches callers that would work on the index form.
        for (int i = 0; i < n; ++i)
            tris[i].RawConvertIndexToPointers(pts, tris);
        m_iIndexFormTris = -1;
        self.PtsToPts.Clear();
        self.PtsToTris.Clear();
        self.PtsToPts.ConvertIndexToPointers();
        self.PtsToTris.ConvertIndexToPointers();
        throw;
    }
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
    // Both tables leave the index form, also when the first one fails.
    std::exception_ptr failure;
    try {
        self.PtsToPts.ConvertIndexToPointers();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        self.PtsToTris.ConvertIndexToPointers();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
    VUZ_FRAME_END
}

} // namespace VUZ
