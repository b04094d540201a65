// The creation family of the triangulation entity: meshes zipped from ordered point sections, from
// a regular grid of points, and from points with corner indices.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "VUZ/Types/VUZ_Points.h"

namespace VUZ {

class CPointSet;
class CTriangulation;

class VUZ_API CTriangulation_Create {
public:
    explicit CTriangulation_Create(CTriangulation& triangulation) : m_triangulation(triangulation) {}

    // Zips consecutive sections into bands, taking the shorter diagonal (a tie advances the upper
    // section). When every section is closed (at least 4 points, last equal to first) each band is
    // a closed ring and the closing points are dropped. Every input check runs before the mesh is
    // emptied; never returns false.
    bool FromOrderedPointSections(const CPointSet& orderedPts);
    // A grid of equal sections, each cell split along its second and third corner.
    bool FromRegularPointsSet(const CPointSet& regularPts);
    // numPts points and numTris triangles of three point indices each; neighbours rebuilt from the
    // shared sides. Counts and indices are checked before the mesh is emptied.
    void FromPointsAndIndices(int numPts, int numTris, CPoint3f* pts, int* indices);
    // Zips consecutive sections through their mutually closest point pairs, every pair a rung.
    // Works on a copy; all-closed sections are first turned to start and run like the first one,
    // and each ring's seam is closed (closing points stay in the point array). Mixed sections only
    // print a message. Expects an empty mesh; every check runs before the mesh changes.
    void FromOrderedPointSectionsUsingAnchorPoints(const CPointSet& orderedPtsOrig);

    // This mesh becomes tris moved along its averaged normals by offset_distance ([1e-6, 1e9],
    // else reason 5). An empty tris: reason 14 with this mesh unchanged.
    void UsingOffsetFromTris(const CTriangulation& tris, float offset_distance);
    // The original, rows of join triangles from its first open loop to the same loop of the
    // offset, then the offset; both inputs must match in counts. Rows 1 to 1e9. Returns false.
    bool FromOriginalAndOffsetted(const CTriangulation& originalTris, const CTriangulation& offsetTris,
                                  int number_of_tri_rows_in_join);

private:
    CTriangulation& m_triangulation;
};

} // namespace VUZ
