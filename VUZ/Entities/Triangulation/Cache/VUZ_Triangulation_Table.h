// What the triangulation's four derived tables share. A table is bound to its triangulation for
// life, never copied, and filled on first access. The two neighbourhood tables keep one row per
// point, of point or triangle addresses (or indices while the triangulation is in index form); the
// per-triangle tables keep one value per triangle. Each table itself says what fills it, which
// lookup turns its entries into indices and which text a bad index raises.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_AutoPopulate.h"

namespace VUZ {

class CTriangulation;
class CTriangulation_Analyse;

// One row of a neighbourhood table: addresses of the triangulation's Entry elements, grown ten
// at a time. Copy and assignment copy the row's array.
template <class E>
class VUZ_API CTriangulation_Row : public CZPK_Array<E*> {
public:
    using Entry = E;

    CTriangulation_Row() { this->SetMemStep(10); }
    CTriangulation_Row(const CTriangulation_Row& other) = default;
    CTriangulation_Row& operator=(const CTriangulation_Row& other) = default;
    ~CTriangulation_Row() override = default;
};

} // namespace VUZ

VUZ_EXTERN_ARRAY(VUZ::CPoint3f*)
VUZ_EXTERN_ARRAY(VUZ::CTriangle*)
extern template class VUZ::CTriangulation_Row<VUZ::CPoint3f>;
extern template class VUZ::CTriangulation_Row<VUZ::CTriangle>;

namespace VUZ {

// A table with one Row per point of the triangulation.
template <class Row>
class VUZ_API CTriangulation_PointRows : public CZPK_Array_AutoPopulate<Row> {
public:
    CTriangulation_PointRows(const CTriangulation_PointRows&) = delete;
    CTriangulation_PointRows& operator=(const CTriangulation_PointRows&) = delete;

    bool IsIndexForm() const { return m_bIndexForm; }
    // Exchanges two rows of the filled table (ZPK_INDEX_OUT_OF_RANGE outside it); does not fill.
    void Swap(int i, int j);
    int Count() const { return this->m_Array.Count(); }

protected:
    using Entry = typename Row::Entry;

    explicit CTriangulation_PointRows(const CTriangulation& triangulation)
        : m_bIndexForm(false), m_triangulation(triangulation)
    {}
    ~CTriangulation_PointRows() = default;

    // Populate's frame: when empty, one empty row per point, then fill(add), where add(row, e)
    // appends element e of base to the row (e itself in index form). A failure empties the
    // table, as a half-filled one would pass for complete, and is raised.
    template <class Fill>
    void FillRows(Entry* base, Fill fill);
    // Both set the index flag (respectively clear it), then, when the table is filled and the
    // triangulation has points, rewrite every entry. Every entry is checked before any is
    // rewritten: one that fails empties the table (it refills from the triangles on its next
    // access), so no row is left half converted.
    // To indices through the lookup, whose own failure is raised.
    void ToIndices(int (CTriangulation_Analyse::*indexOf)(const Entry*) const);
    // To addresses in base[0 .. n); an index outside writes text to the error output and raises
    // it as std::out_of_range.
    void ToPointers(Entry* base, int n, const char* text);

    bool m_bIndexForm;
    const CTriangulation& m_triangulation;
};

// A table with one value per triangle of the triangulation.
class VUZ_API CTriangulation_PerTriangle : public CZPK_Array_AutoPopulate<CPoint3f> {
public:
    CTriangulation_PerTriangle(const CTriangulation_PerTriangle&) = delete;
    CTriangulation_PerTriangle& operator=(const CTriangulation_PerTriangle&) = delete;

    CPoint3f operator[](int i);
    // ZPK_PARAMETER_OUT_OF_RANGE for a triangle of another mesh, before anything is filled.
    CPoint3f operator[](const CTriangle* t);
    int Count() const { return m_Array.Count(); }

protected:
    explicit CTriangulation_PerTriangle(const CTriangulation& triangulation) : m_triangulation(triangulation) {}
    ~CTriangulation_PerTriangle() = default;

    // Populate's work: when empty, element i becomes (triangle i.*compute)().
    void Fill(CPoint3f (CTriangle::*compute)() const);

    const CTriangulation& m_triangulation;
};

} // namespace VUZ
