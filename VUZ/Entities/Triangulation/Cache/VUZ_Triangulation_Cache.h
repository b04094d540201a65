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
#include "VUZ/Entities/Triangulation/Cache/VUZ_Triangulation_Table.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_ValueArrays.h"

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
    // Without points: ZPK_INVALID_OPERATION.
    void ComputeMinMaxBox(CPoint3f* min, CPoint3f* max) override;
    // The mean of all points in single precision.
    void ComputeCentreOfMass(CPoint3f* centre) override;

private:
    void Init();
    void Free();

    CErrorStats* m_pErrorStats;
};

// One row of the point-to-points table.
class VUZ_API CPtsToPts_Element : public CTriangulation_Row<CPoint3f> {};

// One row of the point-to-triangles table.
class VUZ_API CPtsToTris_Element : public CTriangulation_Row<CTriangle> {};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CPtsToPts_Element, "class VUZ::CPtsToPts_Element")
VUZ_DECLARE_TYPE_NAME(VUZ::CPtsToTris_Element, "class VUZ::CPtsToTris_Element")

VUZ_EXTERN_ARRAY(VUZ::CPtsToPts_Element)
VUZ_EXTERN_ARRAY(VUZ::CPtsToTris_Element)
extern template class VUZ::CTriangulation_PointRows<VUZ::CPtsToPts_Element>;
extern template class VUZ::CTriangulation_PointRows<VUZ::CPtsToTris_Element>;

namespace VUZ {

// Row i: the points joined to point i by a triangle edge, in triangle order.
class VUZ_API CPtsToPts : public CTriangulation_PointRows<CPtsToPts_Element> {
public:
    explicit CPtsToPts(const CTriangulation& triangulation);
    ~CPtsToPts();

    // Rows between point addresses and point indices. An entry outside the points empties the
    // table, and the index direction writes "Internal point pointer is out of range." to the
    // error output; then the failure is raised.
    void ConvertPointersToIndex();
    void ConvertIndexToPointers();

private:
    void Populate() override;
};

// Row i: the triangles that use point i, in triangle order.
class VUZ_API CPtsToTris : public CTriangulation_PointRows<CPtsToTris_Element> {
public:
    explicit CPtsToTris(const CTriangulation& triangulation);
    ~CPtsToTris();

    // As for the point-to-points table; the text is "Internal triangle pointer is out of range.".
    void ConvertPointersToIndex();
    void ConvertIndexToPointers();

private:
    void Populate() override;
};

// Element i: the centre of triangle i.
class VUZ_API CTrisCoM : public CTriangulation_PerTriangle {
public:
    explicit CTrisCoM(const CTriangulation& triangulation);
    ~CTrisCoM();

private:
    void Populate() override;
};

// Element i: the unit normal of triangle i.
class VUZ_API CTrisNms : public CTriangulation_PerTriangle {
public:
    explicit CTrisNms(const CTriangulation& triangulation);
    ~CTrisNms();

private:
    void Populate() override;
};

} // namespace VUZ
