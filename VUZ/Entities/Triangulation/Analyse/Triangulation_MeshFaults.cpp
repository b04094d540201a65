/*
 * Puts the faults a join has added into words and counts the pairs of triangles in a mesh that
 * cross. The two functions share no state. The crossing count turns the mesh into corner indices,
 * has CrossingPairs find the pairs the predicate lets in, and on request thins that set with
 * ClearlyCrossing.
 */
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <array>
#include <set>
#include <utility>
#include <vector>

namespace VUZ {

std::string FaultsAddedInWords(const sSurfaceFaults& made, const sSurfaceFaults& allowed)
{
    // Three overused edges against one allowed read as "2 edges shared by more than two
    // triangles".
    const sSurfaceFaults added = made.Beyond(allowed);
    const std::pair<int, const char*> counts[] = {
        {added.overusedEdges, " edges shared by more than two triangles"},
        {added.misorientedEdges, " edges where two triangles face opposite ways"},
        {added.duplicates, " triangles lying on another"},
        {added.withoutArea, " triangles without area"},
        {added.crossings, " pairs of triangles that cross"}};
    std::string words;
    for (const auto& [count, what] : counts)
        if (count > 0)
            words += (words.empty() ? "" : ", ") + std::to_string(count) + what;
    return words;
}

int CountCrossingPairs(const CTriangulation& mesh, const std::function<bool(const CTriangle&)>& tested,
                       bool beyondTouch)
{
    const CPoint3f* pts = mesh.get_Pts();
    std::vector<std::array<int, 3>> corners(static_cast<std::size_t>(mesh.GetNumTris()));
    for (int t = 0; t < mesh.GetNumTris(); ++t)
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* c = mesh.get_Tris(t).get_pt(k);
            // A triangle with a missing corner keeps its place with -1, so that an index into
            // corners stays the mesh's own triangle number, which the predicate below is asked
            // with.
            corners[static_cast<std::size_t>(t)][k] = c ? static_cast<int>(c - pts) : -1;
        }
    const auto at = [pts](int i) -> const CPoint3f& { return pts[i]; };
    const std::set<std::pair<int, int>> pairs = CrossingPairs(corners, at,
                                                              [&](int t) { return tested(mesh.get_Tris(t)); });
    if (!beyondTouch)
        return static_cast<int>(pairs.size());
    // The limit grows with the mesh's size, and only the pairs already found are looked at again.
    return static_cast<int>(
        ClearlyCrossing(corners, at, pairs, kTouchOfSize * BoxDiagonal(pts, mesh.GetNumPts())).size());
}

} // namespace VUZ
