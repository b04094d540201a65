// Division of a mesh along a line drawn on it. No triangle is cut: the walk marks the triangles
// the line crosses (status 2) and the points beside it (kinds 1 and 2 in the extra point data),
// pulls the kind-2 points onto the line and floods one side (status 3, flag clear), so that the
// caller extracts the two parts by the flags.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Structures/Triangulation/VUZ_Triangle.h"
#include "VUZ/Types/VUZ_Points.h"

#include <cstdint>

namespace VUZ {

class CPointSet;
class CTriangulation;

// One point of the line.
struct sSplitPt {
    CPoint3f pt;          // on the mesh, pulled towards the centre of its triangle
    CPoint3f normal;      // surface normal, smoothed along the line
    CPoint3f dir;         // unit direction to the next point
    CPoint3f planeNormal; // dir x normal: the cutting plane of the segment that starts here
    int32_t triIndex;     // the mesh triangle nearest the point
};

// One triangle of a walk: a copy of the mesh triangle with the crossings of its three sides
// (side k from corner k to corner k + 1) with the cutting plane.
class VUZ_API CSplitTriangle : public CTriangle {
public:
    explicit CSplitTriangle(CTriangulation* tris);

    // Copies the triangle and returns how many sides cross the plane.
    int Intersect(const CTriangle& tri, CPoint3f planePoint, CPoint3f planeNormal);
    // Corners, neighbours and crossings one place on: new corner 1 = old corner 2.
    void RotateForward();
    // The inverse: new corner 1 = old corner 3.
    void RotateBackward();
    // Marks the two ends of the second side, the end on the negative side of the plane as kind 2
    // with the crossing point stored, the other as kind 1.
    void MarkSplitPoints();

    int32_t GetCrossing(int side) const { return m_iCrossing[side]; }
    const CPoint3f& GetCrossingPoint(int side) const { return m_Crossing[side]; }

private:
    CTriangulation* m_pTris;
    int32_t m_iCrossing[3]; // 0 none, 1 from the negative side, -1 from the non-negative side
    CPoint3f m_Crossing[3];
};

class VUZ_API CTriangulationSplitter {
public:
    // Walks every segment of the first section of pPts over the mesh, floods from the first
    // triangle with an open side and sets the flags. Needs extra point data without kinds 1 and 2,
    // current smoothed normals and no status 2 or 3. Walk failures warn and give false, marks made
    // so far kept. Null pPts: ZPK_NULL_PARAMETER; not exactly a point set: ZPK_INVALID_POINTER.
    bool SplitSurface(CTriangulation* tris, CPointSet* pPts);
    bool SplitSurface_wip(CTriangulation* tris, CPointSet* pPts);
    // Follows the plane through start (normal planeNormal) along direction from first to last,
    // marking every triangle but last. Fails (warning, false) on a triangle the plane does not
    // cross twice, at an open side, and after as many steps as the mesh has triangles. With debug
    // the leaving points go into a new model point set, left unlocked.
    bool CreateSplitLine(CTriangulation* tris, CTriangle* first, CTriangle* last, CPoint3f& start, CPoint3f& direction,
                         CPoint3f& planeNormal, bool debug);
    bool CreateSplitLine_wip(CTriangulation* tris, CTriangle* first, CTriangle* last, CPoint3f& start,
                             CPoint3f& direction, CPoint3f& planeNormal, bool debug);
};

} // namespace VUZ

VUZ_DECLARE_TYPE_NAME(VUZ::sSplitPt, "struct VUZ::sSplitPt")
