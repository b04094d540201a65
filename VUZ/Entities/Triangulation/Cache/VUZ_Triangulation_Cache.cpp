/*
 * Keeps values derived from a triangulation until the data they came from change. The constructor
 * hooks the cache to the point, triangle and error arrays, whose callbacks then discard what each
 * kind of change outdates. The tables further down fill themselves only while empty, so clearing
 * one is how it gets rebuilt. Per-point rows hold either addresses into the triangulation's arrays
 * or plain indices; converting to indices and back carries them over a change of base address.
 * That conversion to indices has to happen while the stored addresses still match the arrays.
 */
#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Cache.h"

#include "VUZ/Entities/Triangulation/TriangleWalk.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <cstdint>
#include <stdexcept>

// Explicit instantiation generates the members of these array classes here, for the element types
// that the tables use.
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

// Puts an element number into a pointer-typed slot, so that one row type serves both forms. Such a
// value must not be dereferenced; casting it back to intptr_t gives the number again.
template <class T>
T* AsIndex(intptr_t i)
{
    return reinterpret_cast<T*>(i);
}

} // namespace

// ---- the cache ----

CTriangulation_Cache::CTriangulation_Cache(CTriangulation& triangulation) : CTriangulation_Support(triangulation)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::CTriangulation_Cache")
    Init();
    CTriangulation_Base& data = m_triangulation;
    // Each callback object passes to the array it is installed in, so the cache keeps no pointer
    // to it. Both triangle events lead to one handler, and so do both error events; only the
    // points tell a changed value from changed space.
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

// Has to come before anything that can reach Free, which deletes whatever the pointer holds.
void CTriangulation_Cache::Init() { m_pErrorStats = nullptr; }

// The pointer is nulled after the delete, so a second call does nothing and GetErrorStats knows to
// compute again.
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

// Moved points leave the connections between points and triangles as they were, so both row tables
// stay; only values computed from coordinates are dropped.
void CTriangulation_Cache::OnPtsModify()
{
    SetModified();
    m_triangulation.TrisCoM.Clear();
    m_triangulation.TrisNms.Clear();
}

// Both row tables have one row per point, and PtsToPts also stores point addresses, so neither
// outlives a change of the point array's space. The centres and normals are values per triangle
// and are kept.
void CTriangulation_Cache::OnPtsCheckSpace()
{
    SetModified();
    m_triangulation.PtsToPts.Clear();
    m_triangulation.PtsToTris.Clear();
}

// Everything except the error statistics depends on which corners the triangles have, so all of it
// goes.
void CTriangulation_Cache::OnTrisModify()
{
    SetModified();
    m_triangulation.PtsToPts.Clear();
    m_triangulation.PtsToTris.Clear();
    m_triangulation.TrisCoM.Clear();
    m_triangulation.TrisNms.Clear();
}

void CTriangulation_Cache::OnErrorsModify() { Free(); }

// The result stays owned by the cache and is deleted on the next error change or Reset, so a
// caller must neither delete it nor hold on to it. Since computing also shows the statistics, a
// repeated call that finds them kept shows nothing.
CErrorStats* CTriangulation_Cache::GetErrorStats()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::GetErrorStats")
    if (!m_pErrorStats) {
        const CTriangulation& t = m_triangulation;
        // Without an error array nothing is stored, so a later call looks again.
        if (!t.get_Error())
            return nullptr;
        // One value per point; a shorter error array fails in the checked access.
        m_pErrorStats = ComputeErrorStats(t.GetNumPts(), [&t](int i) { return t.get_Error(i); });
    }
    return m_pErrorStats;
    VUZ_FRAME_END
}

// The plain mean of all points, whether or not a triangle uses them: (0,0,0), (3,0,0) and (0,3,0)
// give (1,1,0). The sums are in single precision and run in point order, so another order may
// round differently.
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

// Unlike the centre of mass, the box covers only corners of triangles whose flag is set; a point
// that no such triangle uses does not widen it.
void CTriangulation_Cache::ComputeMinMaxBox(CPoint3f* min, CPoint3f* max)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Cache::ComputeMinMaxBox")
    const CTriangulation& t = m_triangulation;
    if (t.GetNumPts() == 0)
        VUZ_THROW_P(ZPK_INVALID_OPERATION, vuz_frame_name_, "", "Error: No points in the triangulation.");
    // Plain values, kept in registers: the smaller (larger) only where strictly so, so that of
    // equal extremes (+0 and -0) the one met first in triangle order stays, and a NaN never enters.
    float lo[3] = {1.0e9f, 1.0e9f, 1.0e9f};
    float hi[3] = {-1.0e9f, -1.0e9f, -1.0e9f};
    // Tells a box that met a corner from one still at its starting bounds, which are inverted and
    // must not be handed out.
    bool any = false;
    tri_walk::EachTriangle(t.get_Tris(), t.GetNumTris(), [&](int, const CTriangle& tri) {
        if (!tri.get_flag())
            return;
        const CPoint3f* corner[3] = {tri.get_pt1(), tri.get_pt2(), tri.get_pt3()};
        float l0 = lo[0], l1 = lo[1], l2 = lo[2], h0 = hi[0], h1 = hi[1], h2 = hi[2];
        for (const CPoint3f* p : corner) {
            if (!p) // a record not yet given its corners
                continue;
            any = true;
            const float x = p->x, y = p->y, z = p->z;
            l0 = l0 > x ? x : l0;
            l1 = l1 > y ? y : l1;
            l2 = l2 > z ? z : l2;
            h0 = h0 < x ? x : h0;
            h1 = h1 < y ? y : h1;
            h2 = h2 < z ? z : h2;
        }
        lo[0] = l0, lo[1] = l1, lo[2] = l2, hi[0] = h0, hi[1] = h1, hi[2] = h2;
    });
    if (any) {
        *min = CPoint3f(lo[0], lo[1], lo[2]);
        *max = CPoint3f(hi[0], hi[1], hi[2]);
    } else {
        // No flagged triangle had a corner, so the box shrinks to the centre of mass. GetCenMass
        // takes the value lock itself; this works because BoxCorner releases that lock before it
        // computes.
        const CPoint3f c = GetCenMass();
        *min = c;
        *max = c;
    }
    VUZ_FRAME_END
}

// ---- what the tables share ----

template <class Row>
void CTriangulation_PointRows<Row>::Swap(int i, int j)
{
    // Only the two rows change places; entries in other rows that name element i or j are left
    // alone.
    auto& rows = this->m_Array;
    const Row aside(rows[i]);
    rows[i] = rows[j];
    rows[j] = aside;
}

// Element 5 is stored as base + 5, or as the bare number 5 in index form. The caller's fill
// receives add and decides which entries go into which row, and in what order.
template <class Row>
template <class Fill>
void CTriangulation_PointRows<Row>::FillRows(Entry* base, Fill fill)
{
    auto& rows = this->m_Array;
    if (rows.Count() != 0)
        return;
    const auto add = [&](int row, int e) { rows[row].PushBack(m_bIndexForm ? AsIndex<Entry>(e) : base + e); };
    try {
        rows.CheckSpace(m_triangulation.GetNumPts());
        fill(add);
    } catch (...) {
        // A table with rows counts as filled, so a partly filled one would be taken as complete on
        // the next use.
        this->Clear();
        throw;
    }
}

template <class Row>
void CTriangulation_PointRows<Row>::ToIndices(int (CTriangulation_Analyse::*indexOf)(const Entry*) const)
{
    // Set even when there are no rows to convert, so that a later FillRows stores entries in the
    // matching form.
    m_bIndexForm = true;
    const CTriangulation& t = m_triangulation;
    auto& rows = this->m_Array;
    if (rows.Count() == 0 || t.GetNumPts() == 0)
        return;
    // The first pass only looks each entry up and discards the result. If a lookup throws, no row
    // has yet been rewritten, so the two forms are never mixed.
    const auto index = [&t, indexOf](const Entry* e) { return (t.Analyse.*indexOf)(e); };
    try {
        for (int r = 0; r < rows.Count(); ++r) {
            const Row& row = rows[r];
            for (int k = 0; k < row.Count(); ++k)
                index(row[k]);
        }
    } catch (...) {
        this->Clear();
        throw;
    }
    for (int r = 0; r < rows.Count(); ++r) {
        Row& row = rows[r];
        for (int k = 0; k < row.Count(); ++k)
            row[k] = AsIndex<Entry>(index(row[k]));
    }
}

// Expects rows in index form and a base that is current at the time of the call.
template <class Row>
void CTriangulation_PointRows<Row>::ToPointers(Entry* base, int n, const char* text)
{
    m_bIndexForm = false;
    auto& rows = this->m_Array;
    if (rows.Count() == 0 || m_triangulation.GetNumPts() == 0)
        return;
    for (int r = 0; r < rows.Count(); ++r) {
        const Row& row = rows[r];
        for (int k = 0; k < row.Count(); ++k) {
            // Every entry is checked before the first is rewritten. Valid numbers run from 0 to n
            // - 1: with n = 4, an entry of 4 clears the table and throws.
            const intptr_t i = reinterpret_cast<intptr_t>(row[k]);
            if (i < 0 || i >= n) {
                this->Clear();
                Output.Error(text);
                throw std::out_of_range(text);
            }
        }
    }
    for (int r = 0; r < rows.Count(); ++r) {
        Row& row = rows[r];
        for (int k = 0; k < row.Count(); ++k)
            row[k] = base + reinterpret_cast<intptr_t>(row[k]);
    }
}

CPoint3f CTriangulation_PerTriangle::operator[](int i) { return CZPK_Array_AutoPopulate<CPoint3f>::operator[](i); }

CPoint3f CTriangulation_PerTriangle::operator[](const CTriangle* tri)
{
    return (*this)[m_triangulation.Analyse.GetTriangleIndex(tri)];
}

void CTriangulation_PerTriangle::Fill(CPoint3f (CTriangle::*compute)() const)
{
    if (m_Array.Count() != 0)
        return;
    const int n = m_triangulation.GetNumTris();
    m_Array.CheckSpace(n);
    // With no triangles the array is not asked for its storage. Otherwise each result goes
    // straight to the slot of its triangle's number, so the space must be made first.
    CPoint3f* out = n > 0 ? m_Array.GetArray() : nullptr;
    tri_walk::EachTriangle(m_triangulation.get_Tris(), n,
                           [out, compute](int i, const CTriangle& t) { out[i].RawSet((t.*compute)()); });
}

// ---- point-to-points ----

CPtsToPts::CPtsToPts(const CTriangulation& triangulation) : CTriangulation_PointRows(triangulation) {}

CPtsToPts::~CPtsToPts() = default;

// Each triangle adds its sides in its own turning direction and leaves the reverse to the
// neighbour, which runs along the shared side the other way. A side with no neighbour gets its
// reverse here. A lone triangle 0, 1, 2 thus gives row 0 the points 1, 2, row 1 the points 2, 0
// and row 2 the points 0, 1.
void CPtsToPts::Populate()
{
    const CTriangulation& t = m_triangulation;
    FillRows(const_cast<CPoint3f*>(t.get_Pts()), [&t](auto add) {
        const int n = t.GetNumTris();
        const CTriangle* tris = t.get_Tris();
        for (int i = 0; i < n; ++i) {
            const CTriangle& tri = tris[i];
            const int a = t.Analyse.GetPointIndex(tri.get_pt1());
            const int b = t.Analyse.GetPointIndex(tri.get_pt2());
            const int c = t.Analyse.GetPointIndex(tri.get_pt3());
            add(a, b);
            add(b, c);
            add(c, a);
            if (!tri.get_t1())
                add(b, a);
            if (!tri.get_t2())
                add(c, b);
            if (!tri.get_t3())
                add(a, c);
        }
    });
}

void CPtsToPts::ConvertPointersToIndex() { ToIndices(&CTriangulation_Analyse::GetPointIndex); }

void CPtsToPts::ConvertIndexToPointers()
{
    const CTriangulation& t = m_triangulation;
    ToPointers(const_cast<CPoint3f*>(t.get_Pts()), t.GetNumPts(), "Internal point pointer is out of range.");
}

// ---- point-to-triangles ----

CPtsToTris::CPtsToTris(const CTriangulation& triangulation) : CTriangulation_PointRows(triangulation) {}

CPtsToTris::~CPtsToTris() = default;

// Rows list triangles in ascending order. A triangle with corners 5, 5, 6 appears twice in row 5,
// and the triangle's flag is not consulted.
void CPtsToTris::Populate()
{
    const CTriangulation& t = m_triangulation;
    FillRows(const_cast<CTriangle*>(t.get_Tris()), [&t](auto add) {
        const int n = t.GetNumTris();
        const CTriangle* tris = t.get_Tris();
        for (int i = 0; i < n; ++i) {
            add(t.Analyse.GetPointIndex(tris[i].get_pt1()), i);
            add(t.Analyse.GetPointIndex(tris[i].get_pt2()), i);
            add(t.Analyse.GetPointIndex(tris[i].get_pt3()), i);
        }
    });
}

void CPtsToTris::ConvertPointersToIndex() { ToIndices(&CTriangulation_Analyse::GetTriangleIndex); }

void CPtsToTris::ConvertIndexToPointers()
{
    const CTriangulation& t = m_triangulation;
    ToPointers(const_cast<CTriangle*>(t.get_Tris()), t.GetNumTris(), "Internal triangle pointer is out of range.");
}

// ---- per-triangle centres and normals ----

CTrisCoM::CTrisCoM(const CTriangulation& triangulation) : CTriangulation_PerTriangle(triangulation) {}

CTrisCoM::~CTrisCoM() = default;

void CTrisCoM::Populate() { Fill(&CTriangle::ComputeCentreOfMass); }

CTrisNms::CTrisNms(const CTriangulation& triangulation) : CTriangulation_PerTriangle(triangulation) {}

CTrisNms::~CTrisNms() = default;

void CTrisNms::Populate() { Fill(&CTriangle::ComputeNormal); }

} // namespace VUZ

// These stand at the end because an explicit instantiation covers only members already defined at
// that point, and the PointRows members are defined above in this source.
template class VUZ::CTriangulation_Row<VUZ::CPoint3f>;
template class VUZ::CTriangulation_Row<VUZ::CTriangle>;
template class VUZ::CTriangulation_PointRows<VUZ::CPtsToPts_Element>;
template class VUZ::CTriangulation_PointRows<VUZ::CPtsToTris_Element>;
