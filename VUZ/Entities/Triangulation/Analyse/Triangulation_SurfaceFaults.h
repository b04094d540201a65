// How far a mesh falls short of sound, counted kind by kind with its points taken by position (two
// points at one place are one corner): edges run by more than two triangles, edges two triangles
// run the same way, triangles on the corners of another, triangles with a repeated corner or no
// area against the square of the mesh's size, and pairs of triangles that share no corner and pass
// through each other. An operation that builds or reshapes a surface keeps its result only when no
// count rose against the mesh it started from; otherwise it refuses in words, naming what broke.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <string>
#include <vector>

namespace VUZ {

class CTriangulation;
class CPoint3f;

struct VUZ_API sSurfaceFaults {
    int overusedEdges = 0;
    int misorientedEdges = 0;
    int duplicates = 0;
    int withoutArea = 0;
    int crossings = 0;

    // Kind by kind, the faults of two meshes together.
    sSurfaceFaults& operator+=(const sSurfaceFaults& o);
    // The kinds in which this count exceeds `start`, each by how much.
    sSurfaceFaults Beyond(const sSurfaceFaults& start) const;
    bool None() const;
    // The counts that are not zero in words ("12 pairs of triangles through each other, 2 edges of
    // more than two triangles"); empty when there are none.
    std::string Words() const;
};

// Each of the points as the first of them at its position: the corners the counts take.
VUZ_API std::vector<int> WeldedByPosition(const CPoint3f* pts, int count);

// The faults of the mesh; crossings only when asked (the search costs the most).
VUZ_API sSurfaceFaults SurfaceFaultsOf(const CTriangulation& mesh, bool crossings = true);
// The faults of the two meshes taken as one (the first's points and the second's welded where
// they meet, and pairs of one's triangles and the other's that cross counted).
VUZ_API sSurfaceFaults SurfaceFaultsOf(const CTriangulation& first, const CTriangulation& second,
                                       bool crossings = true);
// What a mesh whose points moved broke against the mesh it was (the same triangles, corner for
// corner): the counts that rose, and the pairs of triangles that pass through each other now and
// did not, the pairs that only touched (by a thousand-millionth of the mesh's size) taken as not
// crossing; for meshes of other sizes, the counts that rose.
VUZ_API sSurfaceFaults NewSurfaceFaults(const CTriangulation& moved, const CTriangulation& was);

// How many triangles of a mesh whose points moved (the same triangles as `was`, corner for corner)
// came to lie nearer a triangle that faces against them than any other: the triangle of the mesh
// as it was nearest a moved triangle's centre faces the other way. A surface moved across a thin
// wall, or along normals that lean far from its own, lands on the wrong side of the part so.
VUZ_API int FacesAgainstNearest(const CTriangulation& moved, const CTriangulation& was);

} // namespace VUZ
