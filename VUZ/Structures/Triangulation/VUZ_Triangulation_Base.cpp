#include "VUZ/Structures/Triangulation/VUZ_Triangulation_Base.h"

#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

namespace VUZ {

namespace {

constexpr int kGrowthStep = 2000;

// The address in `to` of what `p` names in the block of `from`; other addresses stay.
template <class T>
T* Rebase(T* p, const CZPK_Array<T>& from, CZPK_Array<T>& to)
{
    if (!p || !from.IsInRange(p) || to.Count() == 0)
        return p;
    const intptr_t index = (reinterpret_cast<intptr_t>(p) - from.GetMinPtr()) / static_cast<intptr_t>(sizeof(T)) -
                           from.GetStartOffset();
    if (index < 0 || index >= to.Count())
        return p;
    return &to[static_cast<int>(index)];
}

// The copied records still name the other mesh's points and triangles: point them at our own,
// the corners with their notices (assignment) or without (construction).
template <class TriArray, class PtArray>
void RebaseRecords(TriArray& tris, const TriArray& fromTris, PtArray& pts, const PtArray& fromPts, bool notices)
{
    for (int i = 0; i < tris.Count(); ++i) {
        CTriangle& t = tris[i];
        if (notices) {
            t.set_pt1(Rebase(t.get_pt1(), fromPts, pts));
            t.set_pt2(Rebase(t.get_pt2(), fromPts, pts));
            t.set_pt3(Rebase(t.get_pt3(), fromPts, pts));
        } else {
            t.RawSetPt1(Rebase(t.get_pt1(), fromPts, pts));
            t.RawSetPt2(Rebase(t.get_pt2(), fromPts, pts));
            t.RawSetPt3(Rebase(t.get_pt3(), fromPts, pts));
        }
        for (int k = 0; k < 3; ++k)
            t.set_t(k, Rebase(t.get_t(k), fromTris, tris));
    }
}

} // namespace

CTriangulation_Base::CTriangulation_Base() : CRealEntity() { Init(); }

CTriangulation_Base::CTriangulation_Base(void* p) : CRealEntity(p) { Init(); }

CTriangulation_Base::CTriangulation_Base(const CTriangulation_Base& other)
    : CRealEntity(other), m_Pts(other.m_Pts), m_Ptx(other.m_Ptx), m_Tris(other.m_Tris), m_Error(other.m_Error),
      m_bTransparent(other.m_bTransparent), m_bSignedErrors(other.m_bSignedErrors),
      m_bTriangleColours(other.m_bTriangleColours)
{
    RebaseRecords(m_Tris, other.m_Tris, m_Pts, other.m_Pts, false);
}

CTriangulation_Base& CTriangulation_Base::operator=(const CTriangulation_Base& other)
{
    if (this == &other)
        return *this;
    CRealEntity::operator=(other);
    m_Pts = other.m_Pts;
    m_Ptx = other.m_Ptx;
    m_Tris = other.m_Tris;
    m_Error = other.m_Error;
    m_bTransparent = other.m_bTransparent;
    m_bSignedErrors = other.m_bSignedErrors;
    m_bTriangleColours = other.m_bTriangleColours;
    RebaseRecords(m_Tris, other.m_Tris, m_Pts, other.m_Pts, true);
    return *this;
}

CTriangulation_Base::~CTriangulation_Base() { Free(); }

void CTriangulation_Base::SetExactGrowth(bool exact)
{
    const int step = exact ? 1 : kGrowthStep;
    m_Pts.SetMemStep(step);
    m_Ptx.SetMemStep(step);
    m_Tris.SetMemStep(step);
    m_Error.SetMemStep(step);
}

void CTriangulation_Base::Init()
{
    SetExactGrowth(false);
    m_bTransparent = false;
    m_bSignedErrors = false;
    m_bTriangleColours = false;
}

void CTriangulation_Base::Free()
{
    m_Pts.Reset();
    m_Ptx.Reset();
    m_Tris.Reset();
    m_Error.Reset();
}

void CTriangulation_Base::Reset()
{
    Free();
    CRealEntity::Reset();
    Init();
}

void CTriangulation_Base::CheckSpace(int p, int t) { ResizeArrays(p, t, true); }

void CTriangulation_Base::CheckSpaceForOverwrite(int p, int t) { ResizeArrays(p, t, false); }

void CTriangulation_Base::ConstructFrom(int fromPoint, int fromTri)
{
    for (int i = std::max(fromPoint, 0); i < m_Pts.Count(); ++i)
        ::new (static_cast<void*>(&m_Pts[i])) CPoint3f();
    for (int i = std::max(fromTri, 0); i < m_Tris.Count(); ++i)
        ::new (static_cast<void*>(&m_Tris[i])) CTriangle();
}

void CTriangulation_Base::SwapArrays(CTriangulation_Base& other)
{
    if (&other == this)
        return;
    m_Pts.SwapStorage(other.m_Pts);
    m_Ptx.SwapStorage(other.m_Ptx);
    m_Tris.SwapStorage(other.m_Tris);
    m_Error.CZPK_Array<double>::SwapStorage(other.m_Error);
}

void CTriangulation_Base::ResizeArrays(int p, int t, bool construct)
{
    // Both counts first: a refused count must not leave the arrays half resized or in index form.
    if (p < 0 || t < 0)
        VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CTriangulation_Base::CheckSpace");
    // A block that must move takes an eighth of its count as room beyond it (the usual step at
    // least; none with exact growth): a patch appended to a large mesh then seldom moves it, and
    // with it the corner and neighbour of every triangle.
    const auto room = [](auto& array, int count) {
        if (array.GetMemStep() > 1 && array.RequiresAllocation(count))
            array.SetMemStep(std::max(kGrowthStep, count / 8));
    };
    room(m_Pts, p);
    room(m_Ptx, p);
    room(m_Error, p);
    room(m_Tris, t);
    const auto resize = [construct](auto& array, int count) {
        if (construct)
            array.CheckSpace(count);
        else
            array.CheckSpaceForOverwrite(count);
    };
    if (!m_Pts.RequiresAllocation(p) && !m_Tris.RequiresAllocation(t)) {
        resize(m_Pts, p);
        resize(m_Tris, t);
        ResizePerPoint(p);
        return;
    }
    ConvertPointersToIndex();
    try {
        resize(m_Pts, p);
        ResizePerPoint(p);
        resize(m_Tris, t);
    } catch (...) {
        ConvertIndexToPointers(); // against whatever blocks the arrays hold now
        throw;
    }
    ConvertIndexToPointers();
}

void CTriangulation_Base::ResizePerPoint(int p)
{
    if (m_Ptx.Count() && m_Ptx.Count() != p)
        m_Ptx.CheckSpace(p);
    // The error array tells its owner of every resize; one that keeps the size changes no value.
    if (m_Error.Count() && m_Error.Count() != p)
        m_Error.CheckSpace(p);
}

void CTriangulation_Base::AllocPtx()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Base::AllocPtx")
    if (m_Ptx.Count() == 0)
        m_Ptx.CheckSpace(GetNumPts());
    VUZ_FRAME_END
}

void CTriangulation_Base::AllocErr()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Base::AllocErr")
    if (m_Error.Count() == 0)
        m_Error.CheckSpace(GetNumPts());
    VUZ_FRAME_END
}

void CTriangulation_Base::FreePtx()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Base::FreePtx")
    m_Ptx.Reset();
    VUZ_FRAME_END
}

void CTriangulation_Base::FreeErr()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Base::FreeErr")
    m_Error.Reset();
    VUZ_FRAME_END
}

void CTriangulation_Base::MakeBasic()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Base::MakeBasic")
    m_Ptx.Reset();
    m_Error.Reset();
    const CZPK_Colour grey; // 0.8, 0.8, 0.8
    const int n = m_Tris.Count();
    for (int i = 0; i < n; ++i) {
        CTriangle& t = m_Tris[i];
        t.set_type(0);
        t.set_flag(true);
        t.set_status(0);
        t.SetColour(grey);
    }
    m_bTriangleColours = false;
    VUZ_FRAME_END
}

int CTriangulation_Base::GetApproxSize() const
{
    // Large meshes pass the range of the result: it stops at the largest int.
    const int64_t size = static_cast<int64_t>(CEntity::GetApproxSize()) + m_Pts.GetAllocatedSize() +
                         m_Ptx.GetAllocatedSize() + m_Tris.GetAllocatedSize() + m_Error.GetAllocatedSize();
    return size > INT_MAX ? INT_MAX : static_cast<int>(size);
}

double& CTriangulation_Base::set_Error(int i, const double& e)
{
    double& slot = m_Error[i];
    slot = e;
    m_Error.SetModified();
    return slot;
}

} // namespace VUZ
