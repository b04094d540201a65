// The judgement of a result against the mesh it came from, and the facts of a mesh, shared by the
// sweep's cells and its peers.
#include "testing/sweep/sweep_judge.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

namespace sweep {

sMeshFacts FactsOf(const vuz_test::IndexedMesh& m)
{
    // Three passes fill this: the points give the box, the faces give the mean edge and the uses
    // of each edge, and the edges used once give the boundary loops.
    sMeshFacts f;
    f.triangles = int(m.faces.size());
    // The triangle count is set before this return, so a mesh with no points still reports it; the
    // rest keeps its defaults.
    if (m.points.empty())
        return f;
    // The box starts at a point of the mesh, not at zero: x from 5 to 7 gives 5 and 7, where a
    // start at zero would give 0 and 7.
    f.lo = f.hi = m.points[0];
    for (const auto& p : m.points)
        for (int k = 0; k < 3; ++k) {
            f.lo[k] = std::min(f.lo[k], p[k]);
            f.hi[k] = std::max(f.hi[k], p[k]);
        }
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
        f.centre[k] = (f.lo[k] + f.hi[k]) / 2;
        d2 += (f.hi[k] - f.lo[k]) * (f.hi[k] - f.lo[k]);
    }
    f.diagonal = std::sqrt(d2);
    // Boundary edges run once; the longest loop's corners give its centre.
    std::map<std::pair<int, int>, int> uses;
    // Edges are summed face by face, so an edge two faces share counts twice: a unit square cut by
    // its diagonal gives (4 + 2 * 1.414) / 6 = 1.138.
    double edges = 0;
    int counted = 0;
    for (const auto& t : m.faces)
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            if (a < 0 || b < 0)
                continue;
            // The smaller index goes first, so the two directions of a shared edge fall on one
            // entry.
            ++uses[{std::min(a, b), std::max(a, b)}];
            double l2 = 0;
            for (int c = 0; c < 3; ++c)
                l2 += (m.points[a][c] - m.points[b][c]) * (m.points[a][c] - m.points[b][c]);
            edges += std::sqrt(l2);
            ++counted;
        }
    f.meanEdge = counted ? edges / counted : 0;
    // Each boundary edge is entered from both its ends, so the walk below can start at either; a
    // multimap, as a corner where loops touch has more than two.
    std::multimap<int, int> next;
    for (const auto& [e, n] : uses)
        if (n == 1) {
            ++f.boundaryEdges;
            next.emplace(e.first, e.second);
            next.emplace(e.second, e.first);
        }
    // A closed mesh has no loop to walk and keeps the centre of its box.
    f.loopCentre = f.centre;
    std::set<int> seen;
    std::size_t longest = 0;
    for (const auto& [start, unused] : next) {
        if (seen.count(start))
            continue;
        std::vector<int> loop;
        std::vector<int> stack{start};
        while (!stack.empty()) {
            const int v = stack.back();
            stack.pop_back();
            // A corner can be pushed from several neighbours; the first visit takes it and the
            // others stop here, which ends the walk round a loop.
            if (!seen.insert(v).second)
                continue;
            loop.push_back(v);
            const auto range = next.equal_range(v);
            for (auto it = range.first; it != range.second; ++it)
                stack.push_back(it->second);
        }
        // Longest means most corners, not greatest length. On a tie the loop found first stays,
        // the one with the lowest corner index.
        if (loop.size() > longest) {
            longest = loop.size();
            std::array<double, 3> c{};
            for (int v : loop)
                for (int k = 0; k < 3; ++k)
                    c[k] += m.points[v][k] / double(loop.size());
            f.loopCentre = c;
        }
    }
    return f;
}

std::string Percent(double fraction)
{
    std::ostringstream s;
    s.precision(3);
    // Three significant figures, not three decimals: 0.012345 gives "1.23%", 0.0000001 gives
    // "1e-05%".
    s << 100 * fraction << "%";
    return s.str();
}

std::string BrokenPromise(const sSweepRow& row, const vuz_test::IndexedMesh& m, bool sameTriangles,
                          const sBefore& before)
{
    const vuz_test::Soundness s = vuz_test::CheckSoundness(m, true);
    // Where a count rose, the faults the input had already (a cut or a refinement splits them
    // into more) are told from new ones; a result with the input's triangles, its points moved,
    // keeps the crossings of faces that met in the input.
    std::optional<vuz_test::NewFaults> fresh;
    // Runs the costly search when a count has first risen and keeps its answer for the other
    // counts; the member pointer picks which one to return.
    const auto newOnes = [&](int vuz_test::NewFaults::*count) {
        if (!fresh) {
            if (!before.faults)
                before.faults.emplace(before.had);
            // Measured for moved points alone; the next line reads it under the same condition.
            if (sameTriangles && !before.within)
                before.within = vuz_test::ReferenceFaults::Within(before.reference, 1e-6);
            const vuz_test::MovedFrom moved{before.reference, sameTriangles ? *before.within : 0};
            fresh = vuz_test::FaultsNotIn(m, *before.faults, sameTriangles ? &moved : nullptr);
        }
        return (*fresh).*count;
    };
    const auto surface = [&]() -> const vuz_test::SurfaceIndex& {
        if (!before.surface)
            before.surface.emplace(before.reference);
        return *before.surface;
    };
    const vuz_test::Soundness& allowed = before.allowed;
    const struct {
        int now, was;
        int vuz_test::NewFaults::*fresh;
        const char* what;
    } counts[] = {
        {s.nonManifoldEdges, allowed.nonManifoldEdges, &vuz_test::NewFaults::nonManifoldEdges, "non-manifold edges"},
        {s.misorientedEdges, allowed.misorientedEdges, &vuz_test::NewFaults::misorientedEdges, "misoriented edges"},
        {s.duplicateFaces, allowed.duplicateFaces, &vuz_test::NewFaults::duplicateFaces, "duplicate triangles"},
        {s.degenerateFaces, allowed.degenerateFaces, &vuz_test::NewFaults::degenerateFaces, "degenerate triangles"},
        {s.selfIntersectingPairs, allowed.selfIntersectingPairs, &vuz_test::NewFaults::crossingPairs,
         "crossing pairs"}};
    for (const auto& c : counts) {
        // A count that has not risen passes without any index being built.
        if (c.now <= c.was)
            continue;
        const int added = newOnes(c.fresh);
        // The figure is the number of new faults, not the rise: 3 that became 7 by splitting give
        // 0 and pass.
        if (added > 0)
            return "+" + std::to_string(added) + " " + c.what + " (" + std::to_string(s.faces) + " triangles)";
    }
    if (row.promise == ePromise::Surface && !m.faces.empty()) {
        const vuz_test::Deviation d = vuz_test::DeviationFrom(m, surface());
        if (d.relative > row.tolerance)
            return "a corner " + Percent(d.relative) + " of the diagonal off the surface";
    }
    if ((row.promise == ePromise::NoTurning || row.promise == ePromise::KeepsSides) && !m.faces.empty()) {
        // Comparing with the reference's own triangles needs the result to have the same ones; a
        // NoTurning row goes by the surface even then.
        const int turned = row.promise == ePromise::KeepsSides && sameTriangles
                               ? vuz_test::TurnedAgainstOwn(m, before.reference)
                               : vuz_test::DeviationFrom(m, surface()).flippedFaces;
        if (turned > 0)
            return std::to_string(turned) + " triangles turned over";
    }
    return "";
}

} // namespace sweep
