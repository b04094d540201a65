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

private:
    CTriangulation& m_triangulation;
};

} // namespace VUZ
