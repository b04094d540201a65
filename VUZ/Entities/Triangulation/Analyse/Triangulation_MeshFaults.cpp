// Counting by sorting: corners welded by sorting the points by position, edges and corner triples
// sorted as keys, so that a mesh of millions of triangles is counted in a few of its own sizes.
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_MeshFaults.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <tuple>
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

namespace {

// One id per position of the mesh's points: points at the same place share it.
std::vector<int> WeldedIds(const CTriangulation& mesh)
{
    const int np = mesh.GetNumPts();
    const CPoint3f* pts = mesh.get_Pts();
    std::vector<int> order(static_cast<std::size_t>(np));
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&](int i) { return std::make_tuple(pts[i].x, pts[i].y, pts[i].z); };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<int> id(static_cast<std::size_t>(np));
    int next = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == 0 || key(order[k]) != key(order[k - 1]))
            ++next;
        id[static_cast<std::size_t>(order[k])] = next;
    }
    return id;
}

} // namespace

sMeshFaults CountMeshFaults(const CTriangulation& mesh)
{
    sMeshFaults f;
    const int nt = mesh.GetNumTris();
    const CPoint3f* pts = mesh.get_Pts();
    const std::vector<int> id = WeldedIds(mesh);
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    for (int i = 0; i < mesh.GetNumPts(); ++i)
        for (int k = 0; k < 3; ++k) {
            const double v = pts[i].v(k);
            lo[k] = i == 0 ? v : std::min(lo[k], v);
            hi[k] = i == 0 ? v : std::max(hi[k], v);
        }
    const double diagonal2 = (hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                             (hi[2] - lo[2]) * (hi[2] - lo[2]);
    const double leastArea = 1e-12 * diagonal2;
    // Edge keys: the lower id in the high bits, then the higher, then whether it runs upwards.
    std::vector<uint64_t> edges;
    std::vector<std::array<int, 3>> triples;
    edges.reserve(static_cast<std::size_t>(nt) * 3);
    triples.reserve(static_cast<std::size_t>(nt));
    for (int t = 0; t < nt; ++t) {
        const CTriangle& tri = mesh.get_Tris(t);
        std::array<int, 3> c{};
        bool whole = true;
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* p = tri.get_pt(k);
            whole = whole && p != nullptr;
            c[k] = p ? id[static_cast<std::size_t>(p - pts)] : -1;
        }
        if (!whole || c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
            ++f.degenerateTriangles;
            continue;
        }
        const CPoint3f &a = *tri.get_pt(0), &b = *tri.get_pt(1), &d = *tri.get_pt(2);
        const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
        const double vx = double(d.x) - a.x, vy = double(d.y) - a.y, vz = double(d.z) - a.z;
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        if (std::sqrt(nx * nx + ny * ny + nz * nz) / 2 <= leastArea)
            ++f.degenerateTriangles;
        for (int k = 0; k < 3; ++k) {
            const uint64_t u = static_cast<uint32_t>(c[k]), v = static_cast<uint32_t>(c[(k + 1) % 3]);
            edges.push_back((std::min(u, v) << 33) | (std::max(u, v) << 1) | (u < v ? 1u : 0u));
        }
        std::sort(c.begin(), c.end());
        triples.push_back(c);
    }
    std::sort(edges.begin(), edges.end());
    for (std::size_t a = 0; a < edges.size();) {
        std::size_t b = a + 1;
        while (b < edges.size() && (edges[b] >> 1) == (edges[a] >> 1))
            ++b;
        if (b - a > 2)
            ++f.nonManifoldEdges;
        else if (b - a == 2 && (edges[a] & 1) == (edges[a + 1] & 1))
            ++f.misorientedEdges;
        a = b;
    }
    std::sort(triples.begin(), triples.end());
    for (std::size_t k = 1; k < triples.size(); ++k)
        if (triples[k] == triples[k - 1])
            ++f.duplicateTriangles;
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
