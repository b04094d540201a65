// The integrity checker of triangulations: zero-area triangles, duplicates, neighbour links that
// lead outside the mesh, do not link back or link across other corners, open sides that should
// have been joined and unused points. Faults are recorded in a result record, never thrown.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

class CTriangle;
class CTriangulation;
template <class T>
class CZPK_ObjectList;

struct sInvalidNeighbour {
    int32_t tri;
    int32_t neighbour; // 0 .. 2
};

struct sDuplicateTriangle {
    int32_t first;
    int32_t second; // duplicates the first
};

struct sNonMatchNeighbour {
    int32_t tri;
    int32_t neighbour;      // 0 .. 2
    int32_t neighbourIndex; // the triangle that does not link back
};

struct sMisMatchNeighbourPoints {
    int32_t tri;
    int32_t neighbour;
};

struct sUnConnectedEdge {
    int32_t firstEdge;
    int32_t firstTri;
    int32_t secondEdge;
    int32_t secondTri;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sInvalidNeighbour, "struct VUZ::sInvalidNeighbour")
VUZ_DECLARE_TYPE_NAME(VUZ::sDuplicateTriangle, "struct VUZ::sDuplicateTriangle")
VUZ_DECLARE_TYPE_NAME(VUZ::sNonMatchNeighbour, "struct VUZ::sNonMatchNeighbour")
VUZ_DECLARE_TYPE_NAME(VUZ::sMisMatchNeighbourPoints, "struct VUZ::sMisMatchNeighbourPoints")
VUZ_DECLARE_TYPE_NAME(VUZ::sUnConnectedEdge, "struct VUZ::sUnConnectedEdge")

namespace VUZ {

// The findings for one triangulation. The checks only append and only clear the status (the
// unused-point check leaves it), so several checks may run into one record.
class VUZ_API CTriangleCheckerResults {
public:
    CTriangleCheckerResults();
    CTriangleCheckerResults(const CTriangleCheckerResults& other);
    CTriangleCheckerResults& operator=(const CTriangleCheckerResults& other);
    ~CTriangleCheckerResults();

    bool GetCheckStatus() const { return m_bStatus; }
    void SetTriangleCheckStatus(bool status) { m_bStatus = status; }
    void SetTriangleSet(const CTriangulation* tris) { m_pTris = tris; }
    const CTriangulation* GetTriangleSet() const { return m_pTris; }

    // Set by the duplicate searches: the report then names them among its checks.
    void SetDuplicatesSearched() { m_bDuplicatesSearched = true; }

    // Reports through ShowText; the two that mark places do so in a new, unlocked point set. The
    // full report says what was checked when it finds nothing, and ends its findings with one
    // warning of the run that counts them.
    void DisplayAllErrorsInTriangulation();
    void DisplayNonMatchingTriangles();
    void DisplayUnusedVertices();

    CZPK_Array<int> m_DegenerateTris;
    CZPK_Array<int> m_TrisWithoutNeighbours;
    CZPK_Array<int> m_UnusedVertices;
    CZPK_Array<sInvalidNeighbour> m_InvalidNeighbours;
    CZPK_Array<sDuplicateTriangle> m_DuplicateTris;
    CZPK_Array<sNonMatchNeighbour> m_NonMatchNeighbours;
    CZPK_Array<sMisMatchNeighbourPoints> m_MisMatchNeighbourPoints;
    CZPK_Array<sUnConnectedEdge> m_UnConnectedEdges;

private:
    bool m_bStatus;
    const CTriangulation* m_pTris;
    bool m_bDuplicatesSearched = false;
};

// One record per triangulation of a checked list.
class VUZ_API CTriangleCheckerResultsSet {
public:
    // For 0 writes "At least one triangulation must be selected" and holds no records.
    explicit CTriangleCheckerResultsSet(int count);
    ~CTriangleCheckerResultsSet();
    CTriangleCheckerResultsSet(const CTriangleCheckerResultsSet&) = delete;
    CTriangleCheckerResultsSet& operator=(const CTriangleCheckerResultsSet&) = delete;

    int GetCount() const { return m_count; }
    // Record i (ZPK_INDEX_OUT_OF_RANGE outside 0 .. count - 1).
    CTriangleCheckerResults& Get(int i);

private:
    CTriangleCheckerResults* m_pResults;
    int32_t m_count;
};

class VUZ_API CTriangulation_Analyse_Integrity {
public:
    // A triangle by its three corner positions in ascending order; the index takes no part in
    // comparisons. The geometric duplicate searches (here and in healing) sort these.
    struct VUZ_API SSortedVertices {
        int32_t m_tri = -1;
        CPoint3f m_pts[3];

        SSortedVertices() = default;
        SSortedVertices(const SSortedVertices&) = default;
        SSortedVertices(int tri, const CPoint3f& a, const CPoint3f& b, const CPoint3f& c);
        // Working copies: no modification notices.
        SSortedVertices& operator=(const SSortedVertices& o);
        bool operator==(const SSortedVertices& o) const;
        bool operator<(const SSortedVertices& o) const;
    };

    CTriangulation_Analyse_Integrity() : m_pTris(nullptr) {}

    // Connectivity checks of one triangulation (or of each of a list, into record i of the set).
    // A null record: ZPK_NULL_PARAMETER "pCheckResults"; a null set: ZPK_NULL_PARAMETER "pTriResultsSet".
    void CheckTriangle(const CTriangulation& tris, CTriangleCheckerResults* pCheckResults);
    void CheckTriangle(const CZPK_ObjectList<CTriangulation>& list, CTriangleCheckerResultsSet* pTriResultsSet);
    // Triangles with the same three corner positions (any order).
    void CheckForDuplicateTris(const CTriangulation& tris, CTriangleCheckerResults* pCheckResults);
    void CheckForDuplicates(const CZPK_ObjectList<CTriangulation>& list, CTriangleCheckerResultsSet* pTriResultsSet);
    // Triangles on the same three corner points; the lower index first in each pair.
    void CheckForDuplicates(const CTriangulation& tris, CTriangleCheckerResults* pCheckResults);

private:
    // 1, 2 or 3 when triangle j's t1, t2 or t3 is tri; 0 when none is.
    int FindNeighbourIndex(int j, const CTriangle* tri);
    // The last side of triangle j parallel to side k of triangle i, -1 for none.
    int FindNeighbourEdge(int i, int k, int j);

    const CTriangulation* m_pTris;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::CTriangulation_Analyse_Integrity::SSortedVertices,
                      "struct VUZ::CTriangulation_Analyse_Integrity::SSortedVertices")
VUZ_DECLARE_TYPE_NAME(VUZ::CTriangleCheckerResults, "class VUZ::CTriangleCheckerResults")
