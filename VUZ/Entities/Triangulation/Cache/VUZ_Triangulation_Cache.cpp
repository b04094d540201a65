#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cstdint>
#include <type_traits>
#include <stdexcept>

template class VUZ::CZPK_Array_Base<VUZ::CPoint3f*>;
template class VUZ::CZPK_Array<VUZ::CPoint3f*>;
template class VUZ::CZPK_Array_Base<VUZ::CTriangle*>;
template class VUZ::CZPK_Array<VUZ::CTriangle*>;
template class VUZ::CZPK_Array_Base<VUZ::CPtsToPts_Element>;
template class VUZ::CZPK_Array<VUZ::CPtsToPts_Element>;
template class VUZ::CZPK_Array_Base<VUZ::CPtsToTris_Element>;
template class VUZ::CZPK_Array<VUZ::CPtsToTris_Element>;

namespace VUZ {

namespace {

using Callback = CCallBack_Void<CTriangulation_Cache>;

template <class T>
T* AsIndex(intptr_t i)
{
    return reinterpret_cast<T*>(i);
}

// Turns address-form rows into indices through indexOf (which raises for an address outside the
// mesh). Every entry is checked before any is converted: on a failure the table is emptied through
// clear (it refills from the triangles on its next access), so no row is left half converted.
template <class Rows, class IndexOf, class Clear>
void RowsToIndices(Rows& rows, IndexOf&& indexOf, Clear&& clear)
{
    using T = std::remove_pointer_t<std::remove_cvref_t<decltype(rows[0][0])>>;
    try {
        for (int r = 0; r < rows.Count(); ++r) {
            const auto& row = rows[r];
            for (int k = 0; k < row.Count(); ++k)
                indexOf(row[k]);
        }
    } catch (...) {
        clear();
        throw;
    }
    for (int r = 0; r < rows.Count(); ++r) {
        auto& row = rows[r];
        for (int k = 0; k < row.Count(); ++k)
            row[k] = AsIndex<T>(indexOf(row[k]));
    }
}

// Turns index-form rows back into addresses into base[0 .. n). Every entry is checked first: one
// out of range empties the table through clear (it refills on demand), so no row is left in index
// form, and the failure is raised with text.
template <class Rows, class T, class Clear>
void RowsToPointers(Rows& rows, T* base, int n, const char* text, Clear&& clear)
{
    for (int r = 0; r < rows.Count(); ++r) {
        const auto& row = rows[r];
        for (int k = 0; k < row.Count(); ++k) {
            const intptr_t i = reinterpret_cast<intptr_t>(row[k]);
            if (i < 0 || i >= n) {
                clear();
                Output.Error(text);
                throw std::out_of_range(text);
            }
        }
    }
    for (int r = 0; r < rows.Count(); ++r) {
        auto& row = rows[r];
        for (int k = 0; k < row.Count(); ++k)
            row[k] = base + reinterpret_cast<intptr_t>(row[k]);
    }
}

// Element i from triangle i.
template <class Array>
void FillPerTriangle(Array& values, const CTriangulation& t, CPoint3f (CTriangle::*compute)() const)
{
    if (values.Count() != 0)
        return;
    const int n = t.GetNumTris();
    values.CheckSpace(n);
    const CTriangle* tris = t.get_Tris();
    for (int i = 0; i < n; ++i)
        values[i].RawSet((tris[i].*compute)());
}

template <class Rows>
void SwapRows(Rows& rows, int i, int j)
{
    const auto aside(rows[i]);
    rows[i] = rows[j];
    rows[j] = aside;
}

} // namespace

// ---- the cache ----

CTriangulation_Cache::CTriangulation_Cache(CTriangulation& triangulation) : CTriangulation_Support(triangulation)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::CTriangulation_Cache")
    Init();
    CTriangulation_Base& data = m_triangulation;
    data.m_Pts.SetOnModifiedCallback(new Callback(this, &CTriangulation_Cache::OnPtsModify));
    data.m_Pts.SetOnCheckSpaceCallback(new Callback(this, &CTriangulation_Cache::OnPtsCheckSpace));
    data.m_Tris.SetOnModifiedCallback(new Callback(this, &CTriangulation_Cache::OnTrisModify));
    data.m_Tris.SetOnCheckSpaceCallback(new Callback(this, &CTriangulation_Cache::OnTrisModify));
    data.m_Error.SetOnModifiedCallback(new Callback(this, &CTriangulation_Cache::OnErrorsModify));
    data.m_Error.SetOnCheckSpaceCallback(new Callback(this, &CTriangulation_Cache::OnErrorsModify));
    VUZ_FRAME_END
}

CTriangulation_Cache::~CTriangulation_Cache()
{
    // The arrays are emptied after the cache has gone, and the error array calls its space
    // callback then: nothing may call into this object any more.
    CTriangulation_Base& data = m_triangulation;
    data.m_Pts.SetOnModifiedCallback(nullptr);
    data.m_Pts.SetOnCheckSpaceCallback(nullptr);
    data.m_Tris.SetOnModifiedCallback(nullptr);
    data.m_Tris.SetOnCheckSpaceCallback(nullptr);
    data.m_Error.SetOnModifiedCallback(nullptr);
    data.m_Error.SetOnCheckSpaceCallback(nullptr);
    Free();
}

void CTriangulation_Cache::Init() { m_pErrorStats = nullptr; }

void CTriangulation_Cache::Free()
{
    delete m_pErrorStats;
    m_pErrorStats = nullptr;
}

void CTriangulation_Cache::Reset()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::Reset")
    Free();
    Init();
    SetModified();
    m_triangulation.PtsToPts.Clear();
    m_triangulation.PtsToTris.Clear();
    m_triangulation.TrisCoM.Clear();
    m_triangulation.TrisNms.Clear();
    VUZ_FRAME_END
}

void CTriangulation_Cache::OnPtsModify()
{
    SetModified();
    m_triangulation.TrisCoM.Clear();
    m_triangulation.TrisNms.Clear();
}

void CTriangulation_Cache::OnPtsCheckSpace()
{
    SetModified();
    m_triangulation.PtsToPts.Clear();
    m_triangulation.PtsToTris.Clear();
}

void CTriangulation_Cache::OnTrisModify()
{
    SetModified();
    m_triangulation.PtsToPts.Clear();
    m_triangulation.PtsToTris.Clear();
    m_triangulation.TrisCoM.Clear();
    m_triangulation.TrisNms.Clear();
}

void CTriangulation_Cache::OnErrorsModify() { Free(); }

CErrorStats* CTriangulation_Cache::GetErrorStats()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::GetErrorStats")
    if (!m_pErrorStats) {
        const CTriangulation& t = m_triangulation;
        if (!t.get_Error())
            return nullptr;
        // One value per point; a shorter error array fails in the checked access.
        m_pErrorStats = ComputeErrorStats(t.GetNumPts(), [&t](int i) { return t.get_Error(i); });
    }
    return m_pErrorStats;
    VUZ_FRAME_END
}

void CTriangulation_Cache::ComputeCentreOfMass(CPoint3f* centre)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::ComputeCentreOfMass")
    CHaltUpdate halt;
    const CTriangulation& t = m_triangulation;
    const int n = t.GetNumPts();
    const CPoint3f* pts = t.get_Pts();
    float sx = 0.0f, sy = 0.0f, sz = 0.0f;
    for (int i = 0; i < n; ++i) {
        sx += pts[i].x;
        sy += pts[i].y;
        sz += pts[i].z;
    }
    CPoint3f c(sx, sy, sz);
    c /= static_cast<float>(n); // no points: the division message and a centre that is not a number
    *centre = c;
    VUZ_FRAME_END
}

void CTriangulation_Cache::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::ComputeMinMaxBox")
    const CTriangulation& t = m_triangulation;
    if (t.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_INVALID_OPERATION, "VUZ::CTriangulation_Cache::ComputeMinMaxBox", "",
                    "Error: No points in the triangulation.");
    float lo[3] = {1.0e9f, 1.0e9f, 1.0e9f};
    float hi[3] = {-1.0e9f, -1.0e9f, -1.0e9f};
    bool any = false;
    const int n = t.GetNumTris();
    const CTriangle* tris = t.get_Tris();
    for (int i = 0; i < n; ++i) {
        const CTriangle& tri = tris[i];
        if (!tri.get_flag())
            continue;
        const CPoint3f* corner[3] = {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()};
        for (const CPoint3f* p : corner) {
            if (!p) // a record not yet given its corners
                continue;
            any = true;
            for (int c = 0; c < 3; ++c) {
                const float v = p->v(c);
                if (lo[c] > v)
                    lo[c] = v;
                if (hi[c] < v)
                    hi[c] = v;
            }
        }
    }
    if (any) {
        *min = CPoint3f(lo[0], lo[1], lo[2]);
        *max = CPoint3f(hi[0], hi[1], hi[2]);
    } else {
        const CPoint3f c = GetCenMass();
        *min = c;
        *max = c;
    }
    VUZ_FRAME_END
}

// ---- point-to-points ----

CPtsToPts::CPtsToPts(const CTriangulation& triangulation) : m_bIndexForm(false), m_triangulation(triangulation) {}

CPtsToPts::~CPtsToPts() = default;

void CPtsToPts::Populate()
{
    if (m_Array.Count() != 0)
        return;
    const CTriangulation& t = m_triangulation;
    CPoint3f* pts = const_cast<CPoint3f*>(t.get_Pts());
    const auto entry = [&](int index) { return m_bIndexForm ? AsIndex<CPoint3f>(index) : pts + index; };
    try {
        m_Array.CheckSpace(t.GetNumPts());
        const int n = t.GetNumTris();
        const CTriangle* tris = t.get_Tris();
        for (int i = 0; i < n; ++i) {
            const CTriangle& tri = tris[i];
            const int a = t.Analyse.GetPointIndex(tri.get_pt1());
            const int b = t.Analyse.GetPointIndex(tri.get_pt2());
            const int c = t.Analyse.GetPointIndex(tri.get_pt3());
            m_Array[a].PushBack(entry(b));
            m_Array[b].PushBack(entry(c));
            m_Array[c].PushBack(entry(a));
            if (!tri.get_t1())
                m_Array[b].PushBack(entry(a));
            if (!tri.get_t2())
                m_Array[c].PushBack(entry(b));
            if (!tri.get_t3())
                m_Array[a].PushBack(entry(c));
        }
    } catch (...) {
        Clear(); // a half-filled table would pass for a complete one
        throw;
    }
}

void CPtsToPts::ConvertPointersToIndex()
{
    m_bIndexForm = true;
    const CTriangulation& t = m_triangulation;
    if (m_Array.Count() == 0 || t.GetNumPts() == 0)
        return;
    RowsToIndices(m_Array, [&t](const CPoint3f* p) { return t.Analyse.GetPointIndex(p); }, [this] { Clear(); });
}

void CPtsToPts::ConvertIndexToPointers()
{
    m_bIndexForm = false;
    const CTriangulation& t = m_triangulation;
    const int n = t.GetNumPts();
    if (m_Array.Count() == 0 || n == 0)
        return;
    RowsToPointers(m_Array, const_cast<CPoint3f*>(t.get_Pts()), n, "Internal point pointer is out of range.",
                   [this] { Clear(); });
}

void CPtsToPts::Swap(int i, int j) { SwapRows(m_Array, i, j); }

// ---- point-to-triangles ----

CPtsToTris::CPtsToTris(const CTriangulation& triangulation) : m_bIndexForm(false), m_triangulation(triangulation) {}

CPtsToTris::~CPtsToTris() = default;

void CPtsToTris::Populate()
{
    if (m_Array.Count() != 0)
        return;
    const CTriangulation& t = m_triangulation;
    CTriangle* tris = const_cast<CTriangle*>(t.get_Tris());
    try {
        m_Array.CheckSpace(t.GetNumPts());
        const int n = t.GetNumTris();
        for (int i = 0; i < n; ++i) {
            CTriangle* tri = tris + i;
            CTriangle* entry = m_bIndexForm ? AsIndex<CTriangle>(i) : tri;
            m_Array[t.Analyse.GetPointIndex(tri->get_pt1())].PushBack(entry);
            m_Array[t.Analyse.GetPointIndex(tri->get_pt2())].PushBack(entry);
            m_Array[t.Analyse.GetPointIndex(tri->get_pt3())].PushBack(entry);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void CPtsToTris::ConvertPointersToIndex()
{
    m_bIndexForm = true;
    const CTriangulation& t = m_triangulation;
    if (m_Array.Count() == 0 || t.GetNumPts() == 0)
        return;
    RowsToIndices(m_Array, [&t](const CTriangle* tri) { return t.Analyse.GetTriangleIndex(tri); }, [this] { Clear(); });
}

void CPtsToTris::ConvertIndexToPointers()
{
    m_bIndexForm = false;
    const CTriangulation& t = m_triangulation;
    const int n = t.GetNumTris();
    if (m_Array.Count() == 0 || t.GetNumPts() == 0)
        return;
    RowsToPointers(m_Array, const_cast<CTriangle*>(t.get_Tris()), n, "Internal triangle pointer is out of range.",
                   [this] { Clear(); });
}

void CPtsToTris::Swap(int i, int j) { SwapRows(m_Array, i, j); }

// ---- per-triangle centres and normals ----

CTrisCoM::CTrisCoM(const CTriangulation& triangulation) : m_triangulation(triangulation) {}

CTrisCoM::~CTrisCoM() = default;

void CTrisCoM::Populate() { FillPerTriangle(m_Array, m_triangulation, &CTriangle::ComputeCentreOfMass); }

CPoint3f CTrisCoM::operator[](int i) { return CZPK_Array_AutoPopulate<CPoint3f>::operator[](i); }

CPoint3f CTrisCoM::operator[](const CTriangle* tri) { return (*this)[m_triangulation.Analyse.GetTriangleIndex(tri)]; }

CTrisNms::CTrisNms(const CTriangulation& triangulation) : m_triangulation(triangulation) {}

CTrisNms::~CTrisNms() = default;

void CTrisNms::Populate() { FillPerTriangle(m_Array, m_triangulation, &CTriangle::ComputeNormal); }

CPoint3f CTrisNms::operator[](int i) { return CZPK_Array_AutoPopulate<CPoint3f>::operator[](i); }

CPoint3f CTrisNms::operator[](const CTriangle* tri) { return (*this)[m_triangulation.Analyse.GetTriangleIndex(tri)]; }

} // namespace VUZ
