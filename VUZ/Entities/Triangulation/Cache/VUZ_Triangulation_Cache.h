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

// One row of the point-to-points table.
class VUZ_API CPtsToPts_Element : public CZPK_Array<CPoint3f*> {
public:
    CPtsToPts_Element() { SetMemStep(10); }
    CPtsToPts_Element(const CPtsToPts_Element& other) : CZPK_Array<CPoint3f*>(other) {}
    CPtsToPts_Element& operator=(const CPtsToPts_Element& other)
    {
        CZPK_Array<CPoint3f*>::operator=(other);
        return *this;
    }
    ~CPtsToPts_Element() override {}
};

// One row of the point-to-triangles table.
class VUZ_API CPtsToTris_Element : public CZPK_Array<CTriangle*> {
public:
    CPtsToTris_Element() { SetMemStep(10); }
    CPtsToTris_Element(const CPtsToTris_Element& other) : CZPK_Array<CTriangle*>(other) {}
    CPtsToTris_Element& operator=(const CPtsToTris_Element& other)
    {
        CZPK_Array<CTriangle*>::operator=(other);
        return *this;
    }
    ~CPtsToTris_Element() override {}
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPtsToPts_Element, "class VUZ::CPtsToPts_Element")
VUZ_DECLARE_TYPE_NAME(VUZ::CPtsToTris_Element, "class VUZ::CPtsToTris_Element")

VUZ_EXTERN_ARRAY(VUZ::CPoint3f*)
VUZ_EXTERN_ARRAY(VUZ::CTriangle*)
VUZ_EXTERN_ARRAY(VUZ::CPtsToPts_Element)
VUZ_EXTERN_ARRAY(VUZ::CPtsToTris_Element)

namespace VUZ {

// Row i: the points joined to point i by a triangle edge, in triangle order.
class VUZ_API CPtsToPts : public CZPK_Array_AutoPopulate<CPtsToPts_Element> {
public:
    explicit CPtsToPts(const CTriangulation& triangulation);
    ~CPtsToPts();
    CPtsToPts(const CPtsToPts&) = delete;
    CPtsToPts& operator=(const CPtsToPts&) = delete;

    // Rows between point addresses and point indices. Every entry is checked before any is
    // converted: an entry outside the points empties the table (it refills from the triangles),
    // and the index direction also writes "Internal point pointer is out of range." to the error
    // output; then the failure is raised.
    void ConvertPointersToIndex();
    void ConvertIndexToPointers();
    bool IsIndexForm() const { return m_bIndexForm; }
    // Exchanges two rows of the filled table (reason 4 outside it); does not fill.
    void Swap(int i, int j);
    int Count() const { return m_Array.Count(); }

private:
    void Populate() override;

    bool m_bIndexForm;
    const CTriangulation& m_triangulation;
};

// Row i: the triangles that use point i, in triangle order.
class VUZ_API CPtsToTris : public CZPK_Array_AutoPopulate<CPtsToTris_Element> {
public:
    explicit CPtsToTris(const CTriangulation& triangulation);
    ~CPtsToTris();
    CPtsToTris(const CPtsToTris&) = delete;
    CPtsToTris& operator=(const CPtsToTris&) = delete;

    // As for the point-to-points table; the text is "Internal triangle pointer is out of range.".
    void ConvertPointersToIndex();
    void ConvertIndexToPointers();
    bool IsIndexForm() const { return m_bIndexForm; }
    void Swap(int i, int j);
    int Count() const { return m_Array.Count(); }

private:
    void Populate() override;

    bool m_bIndexForm;
    const CTriangulation& m_triangulation;
};

// Element i: the centre of triangle i.
class VUZ_API CTrisCoM : public CZPK_Array_AutoPopulate<CPoint3f> {
public:
    explicit CTrisCoM(const CTriangulation& triangulation);
    ~CTrisCoM();
    CTrisCoM(const CTrisCoM&) = delete;
    CTrisCoM& operator=(const CTrisCoM&) = delete;

    CPoint3f operator[](int i);
    // Reason 5 for a triangle of another mesh, before anything is filled.
    CPoint3f operator[](const CTriangle* t);
    int Count() const { return m_Array.Count(); }

private:
    void Populate() override;

    const CTriangulation& m_triangulation;
};

// Element i: the unit normal of triangle i.
class VUZ_API CTrisNms : public CZPK_Array_AutoPopulate<CPoint3f> {
public:
    explicit CTrisNms(const CTriangulation& triangulation);
    ~CTrisNms();
    CTrisNms(const CTrisNms&) = delete;
    CTrisNms& operator=(const CTrisNms&) = delete;

    CPoint3f operator[](int i);
    CPoint3f operator[](const CTriangle* t);
    int Count() const { return m_Array.Count(); }

private:
    void Populate() override;

    const CTriangulation& m_triangulation;
};

} // namespace VUZ
