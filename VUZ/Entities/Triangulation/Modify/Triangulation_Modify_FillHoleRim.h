// The hole filler's work on the neighbourhood of one hole: the rim of the hole (checked to be an
// open loop of the mesh), the triangles and points near it, a patch in index form that shares the
// rim's points, the checks that the patch closes the hole edge-manifold and consistently
// oriented, and its merge into the mesh in place. Nothing here reads or copies the whole mesh.
#pragma once

#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"
#include "VUZ/Types/VUZ_Points.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace VUZ {

class CTriangulation;

namespace fill_hole {

// The loop of a hole, its points without the closing repeat, each edge k (pts[k], pts[k + 1])
// with the mesh triangle and side that leave it open.
struct Rim {
    std::vector<int> pts;
    std::vector<int> tris;
    std::vector<int> sides;
    // The mesh's triangles run edge k from pts[k] to pts[k + 1]; the patch runs it the other way.
    bool meshAlongLoop = true;
};

// Checks the loop against the mesh; empty when it is a hole's rim, else why not. A point index
// outside the mesh throws the range error of the point array (ZPK_INDEX_OUT_OF_RANGE) before anything is read.
std::string ReadRim(const CTriangulation& tri, const CTriangulation_Extract::sOrderedEdge& loop, Rim* rim);

// Triangles near the rim (reached over shared sides) and the points they join.
struct Neighbourhood {
    std::vector<int> tris;
    std::unordered_map<int, std::vector<int>> adjacency; // point -> neighbouring points
};
Neighbourhood Gather(const CTriangulation& tri, const Rim& rim, int sideSteps);
// The rim points followed by the points within rings rings of them, breadth first, each once.
std::vector<int> Rings(const Neighbourhood& around, const Rim& rim, int rings);

// A patch in index form: indices below the mesh's point count are mesh points, the others the
// new points in order.
struct Patch {
    std::vector<CPoint3f> newPts;
    std::vector<std::array<int, 3>> tris;
};

// The patch made from a working triangulation: its open-edge points that lie on rim points become
// those points. Empty with the reason when the result would not close the hole edge-manifold.
std::string FromTriangulation(const CTriangulation& tri, const Rim& rim, const CTriangulation& patchMesh,
                              Patch* patch);
// Concentric rings from the rim to its centre, triangle sizes about spacing; always closes the hole.
Patch RingPatch(const CTriangulation& tri, const Rim& rim, double spacing);
// Empty when the patch uses every rim edge once against the mesh and each of its other sides
// once each way, with no side between two rim points other than the rim's own.
std::string CheckPatch(const CTriangulation& tri, const Rim& rim, const Patch& patch);

// Appends the patch's points and triangles and links them with each other and with the rim's
// triangles. Returns the index of the first new point.
int Merge(CTriangulation& tri, const Rim& rim, const Patch& patch);
// Umbrella smoothing of the listed points over the listed triangles, iterations times.
void SmoothPoints(CTriangulation& tri, const std::vector<int>& tris, const std::vector<int>& movable, int iterations);
// The same smoothing of the patch's new points over its own triangles, before it is merged.
void RelaxPatch(const CTriangulation& tri, Patch* patch, int iterations);

} // namespace fill_hole
} // namespace VUZ
