// The offset tools: the offset calculator (where a ball moving along a line first touches a point
// set), moving a mesh onto its offset, and the pairing of two point arrays by mutual closeness
// (anchors), shared by the section zippers.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CTriangulation;
class CSurface;
struct CBoxes;

// Offset positions over one point set: the centre of a ball of radius r that starts at a point and
// moves along a direction, where it first touches a point. The point set must outlive the
// calculator and stay as it is; one query at a time.
class VUZ_API CPointSet_Analyse_Offset {
public:
    // Sorts the points into boxes sized for the radius.
    CPointSet_Analyse_Offset(const CPointSet& points, float radius);
    ~CPointSet_Analyse_Offset();
    CPointSet_Analyse_Offset(const CPointSet_Analyse_Offset&) = delete;
    CPointSet_Analyse_Offset& operator=(const CPointSet_Analyse_Offset&) = delete;

    // The first contact of the ball over the points not behind the start (it may lie behind the
    // start when the start is within r of a point ahead). With a start box the search climbs from it
    // through neighbouring boxes; without one it walks the boxes along the line. Returns the box the
    // contact was found in and writes the position; no contact: null and (0, 0, 0). A zero
    // direction: ZPK_INVALID_PARAMETER "direction"; a null result: ZPK_NULL_PARAMETER "result".
    CBoxes* CalcOffsetPoint(CPoint3f start, CPoint3f direction, float radius, CPoint3f* result, CBoxes* startBox) const;
    // The same, choosing the entry point from both crossings of each sphere.
    CBoxes* CalcOffsetPoin_(CPoint3f start, CPoint3f direction, float radius, CPoint3f* result, CBoxes* startBox) const;

    const CSurface* GetSubDivision() const { return m_pSurface; }

private:
    CBoxes* Search(CPoint3f start, CPoint3f direction, float radius, CPoint3f* result, CBoxes* startBox,
                   bool bothCrossings, const char* function) const;

    CSurface* m_pSurface = nullptr;
    const CPointSet* m_pPointSet;
};

// Moves the vertices of a mesh onto their offset over a point set along their vertex normals.
class VUZ_API CProjPtsAndOffset {
public:
    using OffsetCallback = int (*)(int, Point3f);

    CProjPtsAndOffset() {}
    void SetOffsetCallback(OffsetCallback callback) { m_fpOffsetCallback = callback; }
    OffsetCallback GetOffsetCallback() const { return m_fpOffsetCallback; }
    // Each vertex goes to where the ball moving along its unweighted, normalised vertex normal first
    // touches the points; a vertex without contact stays. Null mesh: ZPK_NULL_PARAMETER "mesh".
    void ProjectAndOffset(float radius, const CPointSet& points, CTriangulation* mesh);

private:
    OffsetCallback m_fpOffsetCallback = nullptr;
};

// A point of the first array and its mutually closest point of the second.
struct VUZ_API sAnchor {
    int32_t a;
    int32_t b;
};

class VUZ_API CAnchorPoints {
public:
    // For every point of each array the index of the closest point of the other. An array of more
    // than one point whose last point equals its first leaves that point out on both sides; its
    // entry is not written. A null index array for a count above 0: ZPK_NULL_PARAMETER "toB" / "toA".
    static void ComputeClosestIndices(const CPoint3f* a, int na, const CPoint3f* b, int nb, int* toB, int* toA);
    // Appends (i, toB[i]) for every i below count with toA[toB[i]] == i, in increasing i. A
    // negative toB[i] (an entry never written) is skipped. With a flag, tells whether the second
    // indices of consecutive anchors (the whole array) rise more often than not. Null index arrays
    // for a count above 0: ZPK_NULL_PARAMETER "toB" / "toA".
    static void ComputeAnchors(const int* toB, int count, const int* toA, CZPK_Array<sAnchor>* anchors,
                               bool* increasing);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sAnchor, "struct VUZ::sAnchor")
VUZ_EXTERN_ARRAY(VUZ::sAnchor)
