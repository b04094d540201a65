// Axis-parallel ray searches over triangulations. CTriIntersectOrtho sorts the flagged triangles of
// one or more meshes into 500 slabs per axis and answers a ray from the two slabs holding its
// fixed coordinates; CTriangulationIntersection sorts one mesh into a 300 x 300 XY grid and
// answers vertical rays. Both borrow the meshes, which must stay unchanged while they live.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_TypeName.h"

#include <cstdint>

namespace VUZ {

class CTriangle;
class CTriangulation;
template <class T>
class CZPK_Array;

struct VUZ_API sTriRef {
    CTriangle* triangle;
    CTriangulation* mesh;
};

// One bin or cell. Entries stay in the order added (mesh order, then triangle index).
struct VUZ_API sTriList {
    int32_t count;
    int32_t capacity;
    sTriRef* entries;
    // Over the corners of the bin's triangles in the two coordinates other than the bin's axis;
    // empty: minimum at the overall maximum, maximum at the overall minimum.
    CPoint3f boxMin;
    CPoint3f boxMax;
};

struct VUZ_API sIntersect {
    sTriRef* ref; // into the intersector's bins: valid while it lives
    CPoint3f point;
    float t; // ((point - origin) . d) / (d . d)
};

class VUZ_API CTriIntersectOrtho {
public:
    // Never throws for bad input: a null array or a count below 1 warns "NULL pointer passed to
    // CTriIntersectOrtho", a mesh below 25 triangles "Too few triangles for construction of
    // CTriIntersectOrtho"; either leaves an intersector that finds nothing.
    CTriIntersectOrtho(CTriangulation** meshes, int count);
    ~CTriIntersectOrtho();
    CTriIntersectOrtho(const CTriIntersectOrtho&) = delete;
    CTriIntersectOrtho& operator=(const CTriIntersectOrtho&) = delete;

    // Every hit strictly in front of the origin, in walk order; the direction must be parallel to
    // an axis (else a warning, 0 and the hits untouched). An origin outside the bounds across the
    // ray gives 0 with the hits untouched.
    int32_t GetAllIntersections(CPoint3f origin, CPoint3f direction, CZPK_Array<sIntersect>& hits);
    // The hit of least t (the first in walk order among equals); a null record makes no query.
    bool GetClosestIntersection(CPoint3f origin, CPoint3f direction, sIntersect* hit);
    int32_t IntersectionExists(CPoint3f origin, CPoint3f direction);
    // Queries since construction.
    int GetNumIntersections() const { return m_numQueries; }

private:
    void Init();
    void FreeBins();
    int32_t BinIndex(int axis, float value) const;
    // Position of a mesh in the caller's array.
    int32_t MeshOrder(const CTriangulation* mesh) const;
    bool Before(const sTriRef& a, const sTriRef& b) const;

    int32_t m_numQueries;
    int32_t m_numMeshes;
    CTriangulation** m_meshes;
    CPoint3f m_min;
    CPoint3f m_max;
    float m_binSize[3];
    int32_t m_numBins;
    int32_t m_growStep;
    sTriList* m_bins[3];
};

class VUZ_API CTriangulationIntersection {
public:
    explicit CTriangulationIntersection(CTriangulation* mesh);
    ~CTriangulationIntersection();
    CTriangulationIntersection(const CTriangulationIntersection&) = delete;
    CTriangulationIntersection& operator=(const CTriangulationIntersection&) = delete;

    void Init();
    // Whether the ray along +Z or -Z hits a flagged triangle strictly in front of the origin; any
    // other direction: ZPK_INVALID_PARAMETER "dir".
    bool IsIntersectionXY(CPoint3f origin, CPoint3f direction);
    // The nearest hit of the vertical ray from the origin's cell (as GetClosestIntersection); the
    // record is written only on a hit. Null arguments: false.
    bool GetTriangulationIntersection(CPoint3f* origin, CPoint3f* direction, sIntersect* hit);

private:
    // The cell of (x, y), or null outside the mesh's XY bounds.
    sTriList* Cell(const CPoint3f& p);
    static void CheckVertical(const CPoint3f& d, const char* function);

    CTriangulation* m_mesh;
    CPoint3f m_min;
    CPoint3f m_max;
    float m_cellX;
    float m_cellY;
    int32_t m_gridSize;
    int32_t m_growStep;
    sTriList** m_grid;
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sTriRef, "struct VUZ::sTriRef")
VUZ_DECLARE_TYPE_NAME(VUZ::sTriList, "struct VUZ::sTriList")
VUZ_DECLARE_TYPE_NAME(VUZ::sIntersect, "struct VUZ::sIntersect")
