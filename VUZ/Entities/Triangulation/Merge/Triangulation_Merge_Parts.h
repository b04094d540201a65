// Collects triangles from any number of sources (whole triangulations, single triangles, point
// triples) and builds one triangulation in which corners at bitwise equal positions become one
// point and triangles meeting along a side become neighbours. Welding is exact: no tolerance.
//
// Only vertices on open sides of their source (and every vertex of a single triangle) take part in
// the weld: they are sorted by position and linked within runs of equal positions, so a merge costs
// the sort of the boundary vertices plus one pass over all vertices. Links inside a source are
// carried over as they are.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

class CTriangle;
class CTriangulation;

class VUZ_API CTriangulation_Merge_Parts {
public:
    // One corner of a collected triangle; m_corner -1 when the source listed the triangle at a
    // point it does not use.
    struct sTriPtIndex {
        int32_t m_tri;
        int32_t m_corner;
    };
    // One collected vertex and its consecutive corner records.
    struct sVert {
        CPoint3f m_pt;
        int32_t m_numCorners;
        int32_t m_firstCorner;
        bool m_isFirstOfRun; // set by ConstructTriangulation

        sVert() : m_pt(), m_numCorners(0), m_firstCorner(0), m_isFirstOfRun(false) {}
        sVert(const sVert&) = default;
        // A working copy of a position: no modification notice.
        sVert& operator=(const sVert& other)
        {
            m_pt.RawSet(other.m_pt);
            m_numCorners = other.m_numCorners;
            m_firstCorner = other.m_firstCorner;
            m_isFirstOfRun = other.m_isFirstOfRun;
            return *this;
        }
        bool operator<(const sVert& other) const { return m_pt < other.m_pt; }
    };

    CTriangulation_Merge_Parts();
    // A step of 1 or more becomes the memory step.
    explicit CTriangulation_Merge_Parts(int memStep);
    CTriangulation_Merge_Parts(const CTriangulation_Merge_Parts& other);
    CTriangulation_Merge_Parts& operator=(const CTriangulation_Merge_Parts& other);
    ~CTriangulation_Merge_Parts();

    // Growth step of the triangle and vertex arrays (corner records three times it); values of 0
    // or less are ignored.
    void SetMemStep(int memStep);

    // Every triangle of the source with its links inside the source. The source's point-to-
    // triangles table is rebuilt from its triangles; its geometry is not changed.
    void Add(const CTriangulation& source);
    // One triangle by the positions of its corners; a null corner gives ZPK_NULL_PARAMETER "Null Pointer".
    void Add(const CTriangle& tri);
    void Add(CPoint3f p0, CPoint3f p1, CPoint3f p2);

    // Replaces the output's content (its render type stays) by the merged mesh: the inner vertices
    // first, in collection order, then one point per run of equal boundary positions in ascending
    // order; triangles in collection order, with the marks of new triangles. Empties the collector.
    // A corner record of -1 gives ZPK_PARAMETER_OUT_OF_RANGE "ind" before the output is touched. Null output: ZPK_NULL_PARAMETER.
    void ConstructTriangulation(CTriangulation* pOutput);

    int GetNumTris() const { return m_triNeighbours.Count() / 3; }

protected:
    void ApplyMemStep();

    // Protected for collectors that build on this one.
    CZPK_Array<sTriPtIndex> m_triPtIndices;
    // Three neighbour indices per collected triangle (-1: none). The triangles themselves carry no
    // data of their own until they are built: every one becomes a new triangle.
    CZPK_Array<int32_t> m_triNeighbours;
    CZPK_Array<sVert> m_innerVerts;
    CZPK_Array<sVert> m_edgeVerts;
    int m_memStep;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Merge_Parts::sTriPtIndex,
                      "struct VUZ::CTriangulation_Merge_Parts::sTriPtIndex")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Merge_Parts::sVert, "struct VUZ::CTriangulation_Merge_Parts::sVert")
