// The faults no operation that builds or joins a mesh may add: edges of three or more triangles,
// edges that two triangles run the same way, triangles on the same three corners, triangles with
// a repeated corner or without area against the mesh's size, and, where asked, triangles that
// pass through others. Corners count as one where they
// lie at the same position, so pieces that were merged without a rebuild count as joined. An
// operation compares the counts of what it made with those of what it was given, and refuses
// where they grew. The counts are SurfaceFaultsOf's (one count for every operation); this form
// names them as the stitcher reports them and counts crossings only among the triangles asked.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"

#include <functional>
#include <string>

namespace VUZ {

class CTriangle;
class CTriangulation;

struct VUZ_API sMeshFaults {
    int nonManifoldEdges = 0;
    int misorientedEdges = 0;
    int duplicateTriangles = 0;
    int degenerateTriangles = 0;
    int crossingPairs = 0; // counted apart, where an operation asks (CountCrossingPairs)

    sMeshFaults& operator+=(const sMeshFaults& o);
    // Whether any count is above the one given.
    bool Exceeds(const sMeshFaults& allowed) const;
    // The counts above the allowed ones, in words ("3 edges shared by more than two triangles"),
    // joined by ", "; empty when none is.
    std::string Added(const sMeshFaults& allowed) const;
};

// The faults of the mesh; a triangle without area is one of at most 1e-12 of the square of the
// mesh's box diagonal.
VUZ_API sMeshFaults CountMeshFaults(const CTriangulation& mesh);

// The pairs of triangles that share no corner and pass through each other, of which one at least
// is one the predicate names.
VUZ_API int CountCrossingPairs(const CTriangulation& mesh, const std::function<bool(const CTriangle&)>& tested);

} // namespace VUZ
