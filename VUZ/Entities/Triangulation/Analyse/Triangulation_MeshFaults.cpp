#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <array>
#include <vector>

namespace VUZ {

sMeshFaults& sMeshFaults::operator+=(const sMeshFaults& o)
{
    nonManifoldEdges += o.nonManifoldEdges;
    misorientedEdges += o.misorientedEdges;
    duplicateTriangles += o.duplicateTriangles;
    degenerateTriangles += o.degenerateTriangles;
    crossingPairs += o.crossingPairs;
    return *this;
}

bool sMeshFaults::Exceeds(const sMeshFaults& allowed) const { return !Added(allowed).empty(); }

std::string sMeshFaults::Added(const sMeshFaults& allowed) const
{
    const struct {
        int now, was;
        const char* what;
    } counts[] = {{nonManifoldEdges, allowed.nonManifoldEdges, " edges shared by more than two triangles"},
                  {misorientedEdges, allowed.misorientedEdges, " edges where two triangles face opposite ways"},
                  {duplicateTriangles, allowed.duplicateTriangles, " triangles lying on another"},
                  {degenerateTriangles, allowed.degenerateTriangles, " triangles without area"},
                  {crossingPairs, allowed.crossingPairs, " pairs of triangles that cross"}};
    std::string words;
    for (const auto& c : counts)
        if (c.now > c.was)
            words += (words.empty() ? "" : ", ") + std::to_string(c.now - c.was) + c.what;
    return words;
}

sMeshFaults CountMeshFaults(const CTriangulation& mesh)
{
    // One count of a mesh's faults for every operation: the surface's, without its crossing search.
    const sSurfaceFaults s = SurfaceFaultsOf(mesh, false);
    sMeshFaults f;
    f.nonManifoldEdges = s.overusedEdges;
    f.misorientedEdges = s.misorientedEdges;
    f.duplicateTriangles = s.duplicates;
    f.degenerateTriangles = s.withoutArea;
    return f;
}

int CountCrossingPairs(const CTriangulation& mesh, const std::function<bool(const CTriangle&)>& tested)
{
    const CPoint3f* pts = mesh.get_Pts();
    std::vector<std::array<int, 3>> corners(static_cast<std::size_t>(mesh.GetNumTris()));
    for (int t = 0; t < mesh.GetNumTris(); ++t)
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* c = mesh.get_Tris(t).get_pt(k);
            corners[static_cast<std::size_t>(t)][k] = c ? static_cast<int>(c - pts) : -1;
        }
    return static_cast<int>(CrossingPairs(
                                corners, [pts](int i) -> const CPoint3f& { return pts[i]; },
                                [&](int t) { return tested(mesh.get_Tris(t)); })
                                .size());
}

} // namespace VUZ
