// Derived data of a triangulation: the cache (centre of mass, extent, error statistics) and the
// four tables filled on first access (neighbouring points and triangles of each point, centre and
// normal of each triangle). The cache's callbacks on the triangulation's arrays empty exactly
// what a change affects:
//
//   change                       centre, extent  pts->pts, pts->tris  tri centres, normals  errors
//   point moved in place         cleared         kept                 cleared               kept
//   number of points changed     cleared         cleared              kept                  kept
//   triangle or their number     cleared         cleared              cleared               kept
//   error value or error array   kept            kept                 kept                  cleared
#pragma once

#include "VUZ/Entities/Triangulation/Cache/VUZ_Cache_Base.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_ValueArrays.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_AutoPopulate.h"

namespace VUZ {

class CTriangulation;

// The reference of a triangulation helper to its triangulation.
class VUZ_API CTriangulation_Support {
public:
    explicit CTriangulation_Support(CTriangulation& triangulation) : m_triangulation(triangulation) {}

protected:
    CTriangulation& m_triangulation;
};

class VUZ_API CTriangulation_Cache : public CTriangulation_Support, public CCache_Base {
public:
    // Installs its six callbacks on the triangulation's point, triangle and error arrays.
    explicit CTriangulation_Cache(CTriangulation& triangulation);
    // Takes its callbacks off the arrays, which outlive it.
    ~CTriangulation_Cache();

    // Statistics, centre, extent and the four tables all computed again on demand.
    void Reset();

    void OnPtsModify();
    void OnPtsCheckSpace();
    void OnTrisModify();
    void OnTrisCheckSpace() { OnTrisModify(); }
    void OnErrorsModify();
    void OnErrorsCheckSpace() { OnErrorsModify(); }

    // Computed on first use and shown; null without an error array. The cache owns it.
    CErrorStats* GetErrorStats();
    bool HasErrorStats() const { return m_pErrorStats != nullptr; }

    // The corners of the flagged triangles; both corners at the centre when none is flagged.
    // Without points: reason 25.
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) override;
    // The mean of all points in single precision.
    void ComputeCentreOfMass(CPoint3f* centre) override;

private:
    void Init();
    void Free();

    CErrorStats* m_pErrorStats;
};

// The two row classes and the two pairs of tables are twins that differ only in what they hold:
// each twin is declared once here and stamped out for both.
#define VUZ_TRIANGULATION_TABLE_ROW(Class, Entry)                                                  \
    class VUZ_API Class : public CZPK_Array<Entry> {                                               \
    public:                                                                                        \
        Class() { SetMemStep(10); }                                                                \
        Class(const Class& other) : CZPK_Array<Entry>(other) {}                                    \
        Class& operator=(const Class& other)                                                       \
        {                                                                                          \
            CZPK_Array<Entry>::operator=(other);                                                   \
            return *this;                                                                          \
        }                                                                                          \
        ~Class() override {}                                                                       \
    };

// One row of the point-to-points table.
VUZ_TRIANGULATION_TABLE_ROW(CPtsToPts_Element, CPoint3f*)
// One row of the point-to-triangles table.
VUZ_TRIANGULATION_TABLE_ROW(CPtsToTris_Element, CTriangle*)

#undef VUZ_TRIANGULATION_TABLE_ROW

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPtsToPts_Element, "class VUZ::CPtsToPts_Element")
VUZ_DECLARE_TYPE_NAME(VUZ::CPtsToTris_Element, "class VUZ::CPtsToTris_Element")

VUZ_EXTERN_ARRAY(VUZ::CPoint3f*)
VUZ_EXTERN_ARRAY(VUZ::CTriangle*)
VUZ_EXTERN_ARRAY(VUZ::CPtsToPts_Element)
VUZ_EXTERN_ARRAY(VUZ::CPtsToTris_Element)

namespace VUZ {

// Rows between point addresses and point indices (ConvertPointersToIndex, ConvertIndexToPointers):
// every entry is checked before any is converted; an entry outside the points (triangles) empties
// the table, which refills from the triangles, and the index direction also writes "Internal
// point pointer is out of range." ("Internal triangle pointer is out of range.") to the error
// output; then the failure is raised. Swap exchanges two rows of the filled table (reason 4
// outside it) and does not fill.
#define VUZ_TRIANGULATION_ROW_TABLE(Class, Row)                                                    \
    class VUZ_API Class : public CZPK_Array_AutoPopulate<Row> {                                    \
    public:                                                                                        \
        explicit Class(const CTriangulation& triangulation);                                      \
        ~Class();                                                                                  \
        Class(const Class&) = delete;                                                              \
        Class& operator=(const Class&) = delete;                                                   \
                                                                                                   \
        void ConvertPointersToIndex();                                                             \
        void ConvertIndexToPointers();                                                             \
        bool IsIndexForm() const { return m_bIndexForm; }                                          \
        void Swap(int i, int j);                                                                   \
        int Count() const { return m_Array.Count(); }                                              \
                                                                                                   \
    private:                                                                                       \
        void Populate() override;                                                                  \
                                                                                                   \
        bool m_bIndexForm;                                                                         \
        const CTriangulation& m_triangulation;                                                     \
    };

// Element by index or by triangle (reason 5 for a triangle of another mesh, before anything is
// filled).
#define VUZ_TRIANGULATION_TRIANGLE_TABLE(Class)                                                    \
    class VUZ_API Class : public CZPK_Array_AutoPopulate<CPoint3f> {                               \
    public:                                                                                        \
        explicit Class(const CTriangulation& triangulation);                                      \
        ~Class();                                                                                  \
        Class(const Class&) = delete;                                                              \
        Class& operator=(const Class&) = delete;                                                   \
                                                                                                   \
        CPoint3f operator[](int i);                                                                \
        CPoint3f operator[](const CTriangle* t);                                                   \
        int Count() const { return m_Array.Count(); }                                              \
                                                                                                   \
    private:                                                                                       \
        void Populate() override;                                                                  \
                                                                                                   \
        const CTriangulation& m_triangulation;                                                     \
    };

// Row i: the points joined to point i by a triangle edge, in triangle order.
VUZ_TRIANGULATION_ROW_TABLE(CPtsToPts, CPtsToPts_Element)
// Row i: the triangles that use point i, in triangle order.
VUZ_TRIANGULATION_ROW_TABLE(CPtsToTris, CPtsToTris_Element)
// Element i: the centre of triangle i.
VUZ_TRIANGULATION_TRIANGLE_TABLE(CTrisCoM)
// Element i: the unit normal of triangle i.
VUZ_TRIANGULATION_TRIANGLE_TABLE(CTrisNms)

#undef VUZ_TRIANGULATION_ROW_TABLE
#undef VUZ_TRIANGULATION_TRIANGLE_TABLE

} // namespace VUZ
