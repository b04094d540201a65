// An exact checker of a triangle mesh's soundness, for tests on real meshes: corners welded by
// their exact coordinates, then non-manifold edges (three or more faces), misoriented edges (two
// faces that run an edge the same way), duplicate faces (the same three corners), degenerate
// faces (a repeated corner, or no area against the mesh's size), boundary edges, and, where asked,
// pairs of faces that share no corner and still cross. Beside a reference surface it measures how
// far the mesh's corners lie from it, how many faces turned over against the nearest reference
// face, and which faults of the mesh the reference had already, cut into pieces; beside the mesh
// it came from by moving points only, how many faces turned over against the face each was; and
// how many faces are folded back onto a neighbour.
// Tolerances are relative to the mesh's bounding-box diagonal.
#pragma once

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vuz_test {

struct IndexedMesh {
    std::vector<std::array<double, 3>> points;
    std::vector<std::array<int, 3>> faces;
};

// The mesh's corners as an indexed mesh, welded by exact coordinates.
inline IndexedMesh ToIndexed(const VUZ::CTriangulation& mesh)
{
    IndexedMesh out;
    std::map<std::array<float, 3>, int> index;
    const int n = mesh.GetNumTris();
    out.faces.reserve(n);
    for (int i = 0; i < n; ++i) {
        const VUZ::CTriangle& t = mesh.get_Tris(i);
        std::array<int, 3> f{};
        for (int k = 0; k < 3; ++k) {
            const VUZ::CPoint3f* p = t.get_pt(k);
            if (p == nullptr) {
                f[k] = -1;
                continue;
            }
            const std::array<float, 3> key{p->x, p->y, p->z};
            auto it = index.find(key);
            if (it == index.end()) {
                it = index.emplace(key, static_cast<int>(out.points.size())).first;
                out.points.push_back({p->x, p->y, p->z});
            }
            f[k] = it->second;
        }
        out.faces.push_back(f);
    }
    return out;
}

struct Soundness {
    int faces = 0;
    int nonManifoldEdges = 0;
    int misorientedEdges = 0;
    int duplicateFaces = 0;
    int degenerateFaces = 0;
    int boundaryEdges = 0;
    int selfIntersectingPairs = -1; // -1: not checked
    double diagonal = 0;
    double area = 0;
    double volume = 0;

    // Nothing broken: the counts that no sound operation may raise are zero.
    bool Sound() const
    {
        return nonManifoldEdges == 0 && misorientedEdges == 0 && duplicateFaces == 0 && degenerateFaces == 0 &&
               selfIntersectingPairs <= 0;
    }
    friend std::ostream& operator<<(std::ostream& os, const Soundness& s)
    {
        return os << s.faces << " faces: " << s.nonManifoldEdges << " non-manifold, " << s.misorientedEdges
                  << " misoriented, " << s.boundaryEdges << " boundary edges, " << s.duplicateFaces << " duplicate, "
                  << s.degenerateFaces << " degenerate faces, " << s.selfIntersectingPairs << " crossing pairs, area "
                  << s.area << ", volume " << s.volume;
    }
};

namespace soundness_detail {

using V = std::array<double, 3>;
inline V Sub(const V& a, const V& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V Cross(const V& a, const V& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Dot(const V& a, const V& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline double Norm(const V& a) { return std::sqrt(Dot(a, a)); }

inline double Diagonal(const IndexedMesh& m)
{
    if (m.points.empty())
        return 0;
    V lo = m.points[0], hi = m.points[0];
    for (const V& p : m.points)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], p[k]);
            hi[k] = std::max(hi[k], p[k]);
        }
    return Norm(Sub(hi, lo));
}

// Whether segment pq crosses triangle abc (not merely touching it within tol).
inline bool SegmentCrosses(const V& p, const V& q, const V& a, const V& b, const V& c, double tol)
{
    const V n = Cross(Sub(b, a), Sub(c, a));
    const double len = Norm(n);
    if (len == 0)
        return false;
    const double dp = Dot(n, Sub(p, a)) / len, dq = Dot(n, Sub(q, a)) / len;
    if ((dp > tol && dq > tol) || (dp < -tol && dq < -tol) || std::fabs(dp - dq) <= tol)
        return false;
    if (std::fabs(dp) <= tol || std::fabs(dq) <= tol)
        return false; // an end on the plane: touching, not crossing
    const double s = dp / (dp - dq);
    const V x{p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])};
    const double e = tol * len;
    return Dot(Cross(Sub(b, a), Sub(x, a)), n) > e && Dot(Cross(Sub(c, b), Sub(x, b)), n) > e &&
           Dot(Cross(Sub(a, c), Sub(x, c)), n) > e;
}

// Faces bucketed by a uniform grid over their boxes.
struct FaceGrid {
    V lo{};
    double cell = 1;
    std::array<int, 3> dims{1, 1, 1};
    std::unordered_map<int64_t, std::vector<int>> cells;

    int64_t Key(int x, int y, int z) const { return (int64_t(x) * dims[1] + y) * dims[2] + z; }
    std::array<int, 3> Cell(const V& p) const
    {
        std::array<int, 3> c{};
        for (int k = 0; k < 3; ++k)
            c[k] = std::clamp(int((p[k] - lo[k]) / cell), 0, dims[k] - 1);
        return c;
    }
    // The lowest and the highest cell of the face's box grown by grow.
    std::array<std::array<int, 3>, 2> Span(const IndexedMesh& m, int i, double grow) const
    {
        const auto& f = m.faces[i];
        V flo = m.points[f[0]], fhi = flo;
        for (int j = 1; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                flo[k] = std::min(flo[k], m.points[f[j]][k]);
                fhi[k] = std::max(fhi[k], m.points[f[j]][k]);
            }
        for (int k = 0; k < 3; ++k) {
            flo[k] -= grow;
            fhi[k] += grow;
        }
        return {Cell(flo), Cell(fhi)};
    }
    // `bucket` false: the cells' size and bounds only, for a mesh of a few faces whose spans are
    // weighed pair by pair.
    FaceGrid(const IndexedMesh& m, double grow, bool bucket = true)
    {
        V hi = m.points.empty() ? V{} : m.points[0];
        lo = hi;
        for (const V& p : m.points)
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        double edge = 0;
        int counted = 0;
        for (const auto& f : m.faces)
            if (f[0] >= 0 && f[1] >= 0 && f[2] >= 0) {
                edge += Norm(Sub(m.points[f[0]], m.points[f[1]]));
                ++counted;
            }
        cell = std::max(counted ? 2 * edge / counted : 1.0, 1e-12);
        const double diag = Norm(Sub(hi, lo));
        cell = std::max(cell, diag / 200);
        for (int k = 0; k < 3; ++k) {
            lo[k] -= grow;
            dims[k] = std::max(1, int((hi[k] + grow - lo[k]) / cell) + 1);
        }
        for (int i = 0; bucket && i < int(m.faces.size()); ++i) {
            const auto& f = m.faces[i];
            if (f[0] < 0 || f[1] < 0 || f[2] < 0)
                continue;
            const auto [a, b] = Span(m, i, grow);
            for (int x = a[0]; x <= b[0]; ++x)
                for (int y = a[1]; y <= b[1]; ++y)
                    for (int z = a[2]; z <= b[2]; ++z)
                        cells[Key(x, y, z)].push_back(i);
        }
    }
};

inline double PointTriangleDistance(const V& p, const V& a, const V& b, const V& c)
{
    // Ericson's closest point on a triangle.
    const V ab = Sub(b, a), ac = Sub(c, a), ap = Sub(p, a);
    const double d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    auto at = [&](const V& q) { return Norm(Sub(p, q)); };
    if (d1 <= 0 && d2 <= 0)
        return at(a);
    const V bp = Sub(p, b);
    const double d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return at(b);
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        const double v = d1 / (d1 - d3);
        return at({a[0] + v * ab[0], a[1] + v * ab[1], a[2] + v * ab[2]});
    }
    const V cp = Sub(p, c);
    const double d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return at(c);
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        const double w = d2 / (d2 - d6);
        return at({a[0] + w * ac[0], a[1] + w * ac[1], a[2] + w * ac[2]});
    }
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
        const double w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return at({b[0] + w * (c[0] - b[0]), b[1] + w * (c[1] - b[1]), b[2] + w * (c[2] - b[2])});
    }
    const double denom = 1 / (va + vb + vc);
    const double v = vb * denom, w = vc * denom;
    return at({a[0] + ab[0] * v + ac[0] * w, a[1] + ab[1] * v + ac[1] * w, a[2] + ab[2] * v + ac[2] * w});
}

// Per undirected edge (lower, higher corner) of the faces with three distinct corners, how many
// faces run it from the lower corner and how many from the higher.
inline std::map<std::pair<int, int>, std::array<int, 2>> EdgeUses(const IndexedMesh& m)
{
    std::map<std::pair<int, int>, std::array<int, 2>> edges;
    for (const auto& f : m.faces) {
        if (f[0] < 0 || f[1] < 0 || f[2] < 0 || f[0] == f[1] || f[1] == f[2] || f[0] == f[2])
            continue;
        for (int k = 0; k < 3; ++k) {
            const int u = f[k], v = f[(k + 1) % 3];
            ++edges[{std::min(u, v), std::max(u, v)}][u < v ? 0 : 1];
        }
    }
    return edges;
}

enum class EdgeKind { Sound, Boundary, NonManifold, Misoriented };
inline EdgeKind KindOf(const std::array<int, 2>& use)
{
    const int total = use[0] + use[1];
    return total > 2                    ? EdgeKind::NonManifold
           : total == 1                 ? EdgeKind::Boundary
           : use[0] == 2 || use[1] == 2 ? EdgeKind::Misoriented
                                        : EdgeKind::Sound;
}

} // namespace soundness_detail

// Calls onPair(f, g) once for each pair of faces that share no corner and cross.
template <class OnPair>
void ForEachCrossingPair(const IndexedMesh& m, OnPair onPair)
{
    using namespace soundness_detail;
    const double tol = 1e-9 * Diagonal(m);
    const auto test = [&](int fi, int gi) {
        const auto& f = m.faces[fi];
        const auto& g = m.faces[gi];
        for (int a : f)
            for (int b : g)
                if (a == b)
                    return;
        bool cross = false;
        for (int k = 0; k < 3 && !cross; ++k) {
            cross = SegmentCrosses(m.points[f[k]], m.points[f[(k + 1) % 3]], m.points[g[0]], m.points[g[1]],
                                   m.points[g[2]], tol) ||
                    SegmentCrosses(m.points[g[k]], m.points[g[(k + 1) % 3]], m.points[f[0]], m.points[f[1]],
                                   m.points[f[2]], tol);
        }
        if (cross)
            onPair(fi, gi);
    };
    // A few faces: the pairs whose spans of cells overlap, the pairs the buckets would hold, weighed
    // without filling the buckets (a long thin face spans thousands of cells).
    constexpr std::size_t kFewFaces = 32;
    if (m.faces.size() <= kFewFaces) {
        const FaceGrid grid(m, 0, false);
        std::vector<int> whole;
        std::vector<std::array<std::array<int, 3>, 2>> spans;
        for (int i = 0; i < int(m.faces.size()); ++i)
            if (m.faces[i][0] >= 0 && m.faces[i][1] >= 0 && m.faces[i][2] >= 0) {
                whole.push_back(i);
                spans.push_back(grid.Span(m, i, 0));
            }
        for (std::size_t i = 0; i < whole.size(); ++i)
            for (std::size_t j = i + 1; j < whole.size(); ++j) {
                bool overlap = true;
                for (int k = 0; k < 3; ++k)
                    overlap = overlap && spans[i][0][k] <= spans[j][1][k] && spans[j][0][k] <= spans[i][1][k];
                if (overlap)
                    test(whole[i], whole[j]);
            }
        return;
    }
    FaceGrid grid(m, 0);
    for (const auto& [key, list] : grid.cells) {
        for (size_t i = 0; i < list.size(); ++i)
            for (size_t j = i + 1; j < list.size(); ++j) {
                const auto& f = m.faces[list[i]];
                const auto& g = m.faces[list[j]];
                // Count the pair once: in the first cell both boxes share.
                V lo{};
                for (int k = 0; k < 3; ++k) {
                    double flo = 1e300, glo = 1e300;
                    for (int c = 0; c < 3; ++c) {
                        flo = std::min(flo, m.points[f[c]][k]);
                        glo = std::min(glo, m.points[g[c]][k]);
                    }
                    lo[k] = std::max(flo, glo);
                }
                const auto c = grid.Cell(lo);
                if (grid.Key(c[0], c[1], c[2]) == key)
                    test(list[i], list[j]);
            }
    }
}

inline Soundness CheckSoundness(const IndexedMesh& m, bool selfIntersections = true)
{
    using namespace soundness_detail;
    Soundness s;
    s.faces = int(m.faces.size());
    s.diagonal = Diagonal(m);
    const double areaTol = 1e-12 * s.diagonal * s.diagonal;
    std::map<std::array<int, 3>, int> seen;
    for (const auto& f : m.faces) {
        if (f[0] < 0 || f[1] < 0 || f[2] < 0 || f[0] == f[1] || f[1] == f[2] || f[0] == f[2]) {
            ++s.degenerateFaces;
            continue;
        }
        const V &a = m.points[f[0]], &b = m.points[f[1]], &c = m.points[f[2]];
        const V n = Cross(Sub(b, a), Sub(c, a));
        const double area2 = Norm(n);
        s.area += area2 / 2;
        s.volume += Dot(a, Cross(b, c)) / 6;
        if (area2 / 2 <= areaTol)
            ++s.degenerateFaces;
        std::array<int, 3> key = f;
        std::sort(key.begin(), key.end());
        if (seen[key]++ > 0)
            ++s.duplicateFaces;
    }
    for (const auto& [e, use] : EdgeUses(m))
        switch (KindOf(use)) {
        case EdgeKind::NonManifold: ++s.nonManifoldEdges; break;
        case EdgeKind::Boundary: ++s.boundaryEdges; break;
        case EdgeKind::Misoriented: ++s.misorientedEdges; break;
        case EdgeKind::Sound: break;
        }
    if (!selfIntersections)
        return s;
    s.selfIntersectingPairs = 0;
    ForEachCrossingPair(m, [&s](int, int) { ++s.selfIntersectingPairs; });
    return s;
}

inline Soundness CheckSoundness(const VUZ::CTriangulation& mesh, bool selfIntersections = true)
{
    return CheckSoundness(ToIndexed(mesh), selfIntersections);
}

// The sides between two faces whose normals turn from each other past the cosine (150 degrees by
// default): a face folded back onto its neighbour. A source's sharp creases count too, so a result
// is held to its source's count.
inline int FoldedSides(const IndexedMesh& m, double cosine = -0.866)
{
    using namespace soundness_detail;
    std::map<std::array<int, 2>, std::vector<V>> sides;
    for (const auto& f : m.faces) {
        if (f[0] < 0 || f[1] < 0 || f[2] < 0)
            continue;
        const V n = Cross(Sub(m.points[f[1]], m.points[f[0]]), Sub(m.points[f[2]], m.points[f[0]]));
        const double len = Norm(n);
        const V unit = len > 0 ? V{n[0] / len, n[1] / len, n[2] / len} : V{0, 0, 0};
        for (int k = 0; k < 3; ++k)
            sides[{std::min(f[k], f[(k + 1) % 3]), std::max(f[k], f[(k + 1) % 3])}].push_back(unit);
    }
    int folded = 0;
    for (const auto& [side, normals] : sides)
        folded += normals.size() == 2 && Dot(normals[0], normals[1]) < cosine;
    return folded;
}

// How a result lies against the surface it came from.
struct Deviation {
    double maxDistance = 0; // largest distance of a result corner from the reference surface
    double relative = 0;    // the same over the reference's diagonal
    int flippedFaces = 0;   // result faces whose normal opposes the nearest reference face's
};

// A reference surface with its faces bucketed once, for the judgement of many results against it
// (a segmentation leaves thousands of small ones).
struct SurfaceIndex {
    const IndexedMesh& reference;
    double diagonal;
    soundness_detail::FaceGrid grid;
    explicit SurfaceIndex(const IndexedMesh& surface)
        : reference(surface), diagonal(soundness_detail::Diagonal(surface)), grid(surface, 0)
    {}
};

inline Deviation DeviationFrom(const IndexedMesh& result, const SurfaceIndex& surface)
{
    using namespace soundness_detail;
    Deviation d;
    const IndexedMesh& reference = surface.reference;
    const double diag = surface.diagonal;
    if (reference.faces.empty() || diag == 0)
        return d;
    const FaceGrid& grid = surface.grid;
    auto nearest = [&](const V& p, int* face) {
        const auto c = grid.Cell(p);
        double best = 1e300;
        // Grow the search ring until a face is found and the next ring is beyond the best distance.
        for (int r = 0; r < std::max({grid.dims[0], grid.dims[1], grid.dims[2]}); ++r) {
            for (int x = c[0] - r; x <= c[0] + r; ++x)
                for (int y = c[1] - r; y <= c[1] + r; ++y) {
                    // Only the ring's shell: inside a column that is not on its side, its two ends.
                    const bool side = std::abs(x - c[0]) == r || std::abs(y - c[1]) == r;
                    for (int z = c[2] - r; z <= c[2] + r; z += side || r == 0 ? 1 : 2 * r) {
                        if (x < 0 || y < 0 || z < 0 || x >= grid.dims[0] || y >= grid.dims[1] || z >= grid.dims[2])
                            continue;
                        auto it = grid.cells.find(grid.Key(x, y, z));
                        if (it == grid.cells.end())
                            continue;
                        for (int fi : it->second) {
                            const auto& f = reference.faces[fi];
                            const double dist = PointTriangleDistance(p, reference.points[f[0]], reference.points[f[1]],
                                                                      reference.points[f[2]]);
                            if (dist < best) {
                                best = dist;
                                *face = fi;
                            }
                            if (best == 0) // on a face: none is nearer, and a later one as near is not taken
                                return best;
                        }
                    }
                }
            // A face beyond ring r lies at least r cells away; half a cell is left for the rounding
            // of the cells' bounds.
            if (best < (r - 0.5) * grid.cell)
                break;
        }
        return best;
    };
    for (const V& p : result.points) {
        int face = -1;
        d.maxDistance = std::max(d.maxDistance, nearest(p, &face));
    }
    for (const auto& f : result.faces) {
        if (f[0] < 0 || f[1] < 0 || f[2] < 0)
            continue;
        const V &a = result.points[f[0]], &b = result.points[f[1]], &c = result.points[f[2]];
        const V centre{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
        int face = -1;
        nearest(centre, &face);
        if (face < 0)
            continue;
        const auto& g = reference.faces[face];
        const V n = Cross(Sub(b, a), Sub(c, a));
        const V r = Cross(Sub(reference.points[g[1]], reference.points[g[0]]),
                          Sub(reference.points[g[2]], reference.points[g[0]]));
        if (Dot(n, r) < 0)
            ++d.flippedFaces;
    }
    d.relative = d.maxDistance / diag;
    return d;
}

inline Deviation DeviationFrom(const IndexedMesh& result, const IndexedMesh& reference)
{
    return DeviationFrom(result, SurfaceIndex(reference));
}

// Faces of a result made from the reference by moving points only (the same faces in the same
// order) whose normal opposes the one the face had: the face itself turned over, wherever it went.
// A reference face without area had no side and is not counted; -1 when the faces differ in number.
inline int TurnedAgainstOwn(const IndexedMesh& result, const IndexedMesh& reference)
{
    using namespace soundness_detail;
    if (result.faces.size() != reference.faces.size())
        return -1;
    const auto normal = [](const IndexedMesh& m, const std::array<int, 3>& f) {
        return Cross(Sub(m.points[f[1]], m.points[f[0]]), Sub(m.points[f[2]], m.points[f[0]]));
    };
    int turned = 0;
    for (std::size_t i = 0; i < result.faces.size(); ++i) {
        const auto &f = result.faces[i], &g = reference.faces[i];
        if (f[0] < 0 || f[1] < 0 || f[2] < 0 || g[0] < 0 || g[1] < 0 || g[2] < 0)
            continue;
        const V was = normal(reference, g);
        if (Dot(was, was) > 0 && Dot(normal(result, f), was) < 0)
            ++turned;
    }
    return turned;
}

namespace soundness_detail {

inline double PointSegmentDistance(const V& p, const V& a, const V& b)
{
    const V ab = Sub(b, a);
    const double len2 = Dot(ab, ab);
    const double t = len2 > 0 ? std::clamp(Dot(Sub(p, a), ab) / len2, 0.0, 1.0) : 0.0;
    return Norm(Sub(p, {a[0] + t * ab[0], a[1] + t * ab[1], a[2] + t * ab[2]}));
}

// The least distance between segments pq and rs (Ericson's closest points of two segments).
inline double SegmentSegmentDistance(const V& p, const V& q, const V& r, const V& s)
{
    const V d1 = Sub(q, p), d2 = Sub(s, r), w = Sub(p, r);
    const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, w);
    if (a <= 0 || e <= 0)
        return a <= 0 ? PointSegmentDistance(p, r, s) : PointSegmentDistance(r, p, q);
    const double c = Dot(d1, w), b = Dot(d1, d2), denom = a * e - b * b;
    double sc = denom > 0 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
    double tc = (b * sc + f) / e;
    if (tc < 0) {
        tc = 0;
        sc = std::clamp(-c / a, 0.0, 1.0);
    } else if (tc > 1) {
        tc = 1;
        sc = std::clamp((b - c) / a, 0.0, 1.0);
    }
    const V x{p[0] + sc * d1[0], p[1] + sc * d1[1], p[2] + sc * d1[2]};
    const V y{r[0] + tc * d2[0], r[1] + tc * d2[1], r[2] + tc * d2[2]};
    return Norm(Sub(x, y));
}

// Whether faces f and g of the mesh share a corner, cross, or come within tol of each other.
inline bool FacesMeet(const IndexedMesh& m, int f, int g, double tol)
{
    const auto& a = m.faces[f];
    const auto& b = m.faces[g];
    for (int i : a)
        for (int j : b)
            if (i == j)
                return true;
    const V* p[3] = {&m.points[a[0]], &m.points[a[1]], &m.points[a[2]]};
    const V* q[3] = {&m.points[b[0]], &m.points[b[1]], &m.points[b[2]]};
    for (int k = 0; k < 3; ++k) {
        if (SegmentCrosses(*p[k], *p[(k + 1) % 3], *q[0], *q[1], *q[2], 0) ||
            SegmentCrosses(*q[k], *q[(k + 1) % 3], *p[0], *p[1], *p[2], 0) ||
            PointTriangleDistance(*p[k], *q[0], *q[1], *q[2]) <= tol ||
            PointTriangleDistance(*q[k], *p[0], *p[1], *p[2]) <= tol)
            return true;
        for (int j = 0; j < 3; ++j)
            if (SegmentSegmentDistance(*p[k], *p[(k + 1) % 3], *q[j], *q[(j + 1) % 3]) <= tol)
                return true;
    }
    return false;
}

} // namespace soundness_detail

// The faults of a result that its reference did not have already. A refinement or a cut splits a
// fault of the reference into pieces (a non-manifold edge into two, a duplicated or degenerate
// face into pieces as duplicated or degenerate, a crossing pair into several pairs of its pieces,
// and a touching pair or one that shares a corner into pieces that no longer share it): a piece of
// an edge that runs along such an edge of the reference or lies within a duplicated or degenerate
// face of it, a duplicated or degenerate face within such a face, and a crossing pair whose two
// faces each lie within a face of the reference where those faces already meet, are the
// reference's own. So is a misoriented edge along a non-manifold one of the reference (a removal
// leaves two of its faces as they were, running one way), and an edge or a duplicated face of
// pieces of two faces that lie on each other in the reference, facing apart (cut into pieces, such
// faces share the pieces' sides and corners), and a duplicated face within a face of the reference
// without area (such faces lie on one line, and so do their pieces). So is an edge where the
// reference's faces met already: within a face of it, off its sides, and within another face too
// (a part's side laid on another's face: cut into pieces, the face's pieces come to run along it),
// or along sides of three faces of it or more (corners a rounding apart, that the exact weld keeps
// apart and the pieces' midpoints do not). A face without area only by its size, with three corners, within a face of the
// reference whose area is less than four times the least is that face's: a quarter of it, its
// shape kept, falls under the least; so is a face with a corner twice within a face of the
// reference narrower than four steps of a float where it lies (two of its sides a plane crosses
// meet the plane at one rounded point). Beside the mesh a result was made from by moving points
// only, a crossing pair whose faces met in that mesh already (one touched the other off their
// corners, or lay along it without area) and that moved as one body is that mesh's: moved and
// rounded to single precision, the corners that lay on a side or a line no longer do. Within tol (of the reference's diagonal)
// counts as along and within.
struct NewFaults {
    int nonManifoldEdges = 0;
    int misorientedEdges = 0;
    int duplicateFaces = 0;
    int degenerateFaces = 0;
    int crossingPairs = 0;
};

namespace soundness_detail {

// Per face, whether it has a repeated corner or no area against the square of the diagonal (and
// whether it repeats an earlier face's three corners), as the checker counts them; and, where
// asked, whether it has three corners and less than four times that area.
inline void FaceFaults(const IndexedMesh& m, std::vector<char>* degenerate, std::vector<char>* duplicate,
                       std::vector<char>* small = nullptr)
{
    const double diag = Diagonal(m);
    const double areaTol = 1e-12 * diag * diag;
    degenerate->assign(m.faces.size(), 0);
    duplicate->assign(m.faces.size(), 0);
    if (small)
        small->assign(m.faces.size(), 0);
    std::vector<std::pair<std::array<int, 3>, int>> keys; // sorted corners, face: a sort, not a map
    keys.reserve(m.faces.size());
    for (std::size_t i = 0; i < m.faces.size(); ++i) {
        const auto& f = m.faces[i];
        if (f[0] < 0 || f[1] < 0 || f[2] < 0 || f[0] == f[1] || f[1] == f[2] || f[0] == f[2]) {
            (*degenerate)[i] = 1;
            continue;
        }
        const double area = Norm(Cross(Sub(m.points[f[1]], m.points[f[0]]), Sub(m.points[f[2]], m.points[f[0]]))) / 2;
        (*degenerate)[i] = area <= areaTol;
        if (small)
            (*small)[i] = area < 4 * areaTol;
        std::array<int, 3> key = f;
        std::sort(key.begin(), key.end());
        keys.push_back({key, int(i)});
    }
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 1; k < keys.size(); ++k)
        (*duplicate)[keys[k].second] = keys[k].first == keys[k - 1].first;
}

// The non-manifold and the misoriented edges, as their corners' positions, from one count.
inline void FaultyEdges(const IndexedMesh& m, std::vector<std::array<V, 2>>* nonManifold,
                        std::vector<std::array<V, 2>>* misoriented)
{
    for (const auto& [e, use] : EdgeUses(m)) {
        const EdgeKind kind = KindOf(use);
        if (kind == EdgeKind::NonManifold)
            nonManifold->push_back({m.points[e.first], m.points[e.second]});
        else if (kind == EdgeKind::Misoriented)
            misoriented->push_back({m.points[e.first], m.points[e.second]});
    }
}

} // namespace soundness_detail

// A reference's faults and its faces bucketed, made once for the judgement of many results against
// it (a segmentation leaves thousands of small ones).
struct ReferenceFaults {
    const IndexedMesh& reference;
    double within; // what counts as along and within
    // Per face: degenerate or duplicated as the checker counts them (a duplicated face's twin too),
    // under four times the least area, and narrower than four steps of a float where it lies.
    std::vector<char> degenerate, duplicate, small, thin;
    std::vector<std::array<soundness_detail::V, 2>> nonManifold, misoriented;
    soundness_detail::FaceGrid grid;

    // Within tol of the diagonal, and never closer than the rounding of the points' coordinates to
    // single precision (a small part far from the origin: a midpoint is off its face by that).
    static double Within(const IndexedMesh& m, double tol)
    {
        double largest = 0;
        for (const auto& p : m.points)
            largest = std::max({largest, std::fabs(p[0]), std::fabs(p[1]), std::fabs(p[2])});
        return std::max(tol * soundness_detail::Diagonal(m), 8 * 1.2e-7 * largest);
    }

    explicit ReferenceFaults(const IndexedMesh& m, double tol = 1e-6)
        : reference(m), within(Within(m, tol)), grid(m, within)
    {
        using namespace soundness_detail;
        FaceFaults(m, &degenerate, &duplicate, &small);
        std::vector<std::pair<std::array<int, 3>, int>> keys;
        for (std::size_t i = 0; i < m.faces.size(); ++i) {
            std::array<int, 3> key = m.faces[i];
            std::sort(key.begin(), key.end());
            keys.push_back({key, int(i)});
        }
        std::sort(keys.begin(), keys.end());
        for (std::size_t k = 1; k < keys.size(); ++k)
            if (keys[k].first == keys[k - 1].first)
                duplicate[keys[k].second] = duplicate[keys[k - 1].second] = 1;
        // No point on the sides of a face that narrow can be placed true to it in single precision:
        // two sides a plane crosses may meet it at one rounded point.
        thin.assign(m.faces.size(), 0);
        for (std::size_t i = 0; i < m.faces.size(); ++i) {
            const auto& f = m.faces[i];
            if (f[0] < 0 || f[1] < 0 || f[2] < 0 || f[0] == f[1] || f[1] == f[2] || f[0] == f[2])
                continue;
            double side = 0, reach = 0;
            for (int k = 0; k < 3; ++k) {
                const V &a = m.points[f[k]], &b = m.points[f[(k + 1) % 3]];
                side = std::max(side, Norm(Sub(b, a)));
                reach = std::max({reach, std::fabs(a[0]), std::fabs(a[1]), std::fabs(a[2])});
            }
            const double twiceArea = Norm(
                Cross(Sub(m.points[f[1]], m.points[f[0]]), Sub(m.points[f[2]], m.points[f[0]])));
            thin[i] = side > 0 && twiceArea / side <= 4 * reach * 1.1920929e-7;
        }
        FaultyEdges(m, &nonManifold, &misoriented);
    }
};

// The mesh a result was made from by moving points only: the result's face i was its face i.
struct MovedFrom {
    const IndexedMesh& mesh;
    double within; // as ReferenceFaults measures on it
};

inline NewFaults FaultsNotIn(const IndexedMesh& result, const ReferenceFaults& had, const MovedFrom* moved = nullptr)
{
    using namespace soundness_detail;
    NewFaults n;
    const IndexedMesh& reference = had.reference;
    const double within = had.within;
    const std::vector<char>&refDegenerate = had.degenerate, &refDuplicate = had.duplicate, &refSmall = had.small;
    std::vector<char> degenerate, duplicate, small;
    FaceFaults(result, &degenerate, &duplicate, &small);
    const FaceGrid& grid = had.grid;
    const auto distance = [&](const V& p, int g) {
        const auto& r = reference.faces[g];
        const V &a = reference.points[r[0]], &b = reference.points[r[1]], &c = reference.points[r[2]];
        if (refDegenerate[g]) // no plane to project on: its sides
            return std::min(
                {PointSegmentDistance(p, a, b), PointSegmentDistance(p, b, c), PointSegmentDistance(p, c, a)});
        return PointTriangleDistance(p, a, b, c);
    };
    // The reference faces that hold all the points.
    const auto holders = [&](std::initializer_list<const V*> points) {
        std::vector<int> in;
        const auto cell = grid.Cell(**points.begin());
        const auto it = grid.cells.find(grid.Key(cell[0], cell[1], cell[2]));
        if (it == grid.cells.end())
            return in;
        for (const int g : it->second) {
            bool holds = true;
            for (const V* p : points)
                holds = holds && distance(*p, g) <= within;
            if (holds)
                in.push_back(g);
        }
        return in;
    };
    const auto heldBy = [](const std::vector<int>& faces, const std::vector<char>& marked) {
        return std::any_of(faces.begin(), faces.end(), [&](int g) { return marked[g] != 0; });
    };
    // Two of the faces that hold it lie on each other in the reference, facing apart (a part made
    // twice, or folded flat): cut into pieces, such faces share the pieces' sides and corners.
    const auto unitNormal = [&](int g) {
        const auto& r = reference.faces[g];
        const V n = Cross(Sub(reference.points[r[1]], reference.points[r[0]]),
                          Sub(reference.points[r[2]], reference.points[r[0]]));
        const double length = Norm(n);
        return length > 0 ? V{n[0] / length, n[1] / length, n[2] / length} : V{0, 0, 0};
    };
    const auto foldedIn = [&](const std::vector<int>& faces) {
        for (std::size_t i = 0; i < faces.size(); ++i)
            for (std::size_t j = i + 1; j < faces.size(); ++j)
                if (Dot(unitNormal(faces[i]), unitNormal(faces[j])) < -0.999)
                    return true;
        return false;
    };
    // Where the reference met along the edge already: it lies within one of the faces that hold it
    // off that face's sides and within another (the two touch or cross along it), or along a side
    // of three faces or more that have width off that side (a non-manifold edge within tol, where
    // the exact weld of the corners sees none: its corners a rounding apart).
    const auto metAlong = [&](const std::vector<int>& faces, const std::array<V, 2>& e) {
        int sides = 0;
        for (const int g : faces) {
            if (refDegenerate[g])
                continue;
            const auto& r = reference.faces[g];
            bool onSide = false;
            for (int k = 0; k < 3 && !onSide; ++k) {
                const V &a = reference.points[r[k]], &b = reference.points[r[(k + 1) % 3]];
                const V& c = reference.points[r[(k + 2) % 3]];
                onSide = PointSegmentDistance(e[0], a, b) <= within && PointSegmentDistance(e[1], a, b) <= within;
                if (onSide && Norm(Cross(Sub(b, a), Sub(c, a))) > within * Norm(Sub(b, a)))
                    ++sides;
            }
            if (!onSide && faces.size() >= 2)
                return true;
        }
        return sides >= 3;
    };
    const std::vector<std::array<V, 2>>&hadNonManifold = had.nonManifold, &hadMisoriented = had.misoriented;
    std::vector<std::array<V, 2>> nonManifold, misoriented;
    FaultyEdges(result, &nonManifold, &misoriented);
    const auto along = [&](const std::vector<std::array<V, 2>>& edges, const std::vector<std::array<V, 2>>& had) {
        int fresh = 0;
        for (const auto& e : edges) {
            bool old = false;
            for (std::size_t k = 0; k < had.size() && !old; ++k)
                old = PointSegmentDistance(e[0], had[k][0], had[k][1]) <= within &&
                      PointSegmentDistance(e[1], had[k][0], had[k][1]) <= within;
            if (!old && !reference.faces.empty()) {
                const std::vector<int> in = holders({&e[0], &e[1]});
                old = heldBy(in, refDuplicate) || heldBy(in, refDegenerate) || foldedIn(in) || metAlong(in, e);
            }
            fresh += old ? 0 : 1;
        }
        return fresh;
    };
    n.nonManifoldEdges = along(nonManifold, hadNonManifold);
    // Faces taken away from a non-manifold edge of the reference can leave two that run one way:
    // the reference's faces as they were, so its fault.
    std::vector<std::array<V, 2>> hadFaulty = hadMisoriented;
    hadFaulty.insert(hadFaulty.end(), hadNonManifold.begin(), hadNonManifold.end());
    n.misorientedEdges = along(misoriented, hadFaulty);
    const auto corners = [&](int f) {
        const auto& c = result.faces[f];
        return std::array<const V*, 3>{&result.points[c[0]], &result.points[c[1]], &result.points[c[2]]};
    };
    const auto whole = [&](int f) {
        return result.faces[f][0] >= 0 && result.faces[f][1] >= 0 && result.faces[f][2] >= 0;
    };
    for (int f = 0; f < int(result.faces.size()); ++f) {
        if (!degenerate[f] && !duplicate[f])
            continue;
        std::vector<int> in;
        if (whole(f) && !reference.faces.empty()) {
            const auto c = corners(f);
            in = holders({c[0], c[1], c[2]});
        }
        const auto& at = result.faces[f];
        const bool twice = whole(f) && (at[0] == at[1] || at[1] == at[2] || at[0] == at[2]);
        n.degenerateFaces += degenerate[f] && !heldBy(in, refDegenerate) && !(small[f] && heldBy(in, refSmall)) &&
                             !(twice && heldBy(in, had.thin));
        n.duplicateFaces += duplicate[f] && !heldBy(in, refDuplicate) && !heldBy(in, refDegenerate) && !foldedIn(in);
    }
    if (reference.faces.empty()) {
        ForEachCrossingPair(result, [&n](int, int) { ++n.crossingPairs; });
        return n;
    }
    // The two faces moved as one body: every distance between their corners kept to rounding. A
    // command that moves one face against the other makes the crossing its own.
    const auto movedTogether = [&](int f, int g) {
        const auto& was = moved->mesh;
        const int now[6] = {result.faces[f][0], result.faces[f][1], result.faces[f][2],
                            result.faces[g][0], result.faces[g][1], result.faces[g][2]};
        const int then[6] = {was.faces[f][0], was.faces[f][1], was.faces[f][2],
                             was.faces[g][0], was.faces[g][1], was.faces[g][2]};
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j)
                if (std::fabs(Norm(Sub(result.points[now[i]], result.points[now[j]])) -
                              Norm(Sub(was.points[then[i]], was.points[then[j]]))) > 2 * moved->within)
                    return false;
        return true;
    };
    ForEachCrossingPair(result, [&](int f, int g) {
        bool old = moved && moved->mesh.faces.size() == result.faces.size() &&
                   FacesMeet(moved->mesh, f, g, moved->within) && movedTogether(f, g);
        const auto cf = corners(f), cg = corners(g);
        const std::vector<int> a = holders({cf[0], cf[1], cf[2]}), b = holders({cg[0], cg[1], cg[2]});
        for (std::size_t i = 0; i < a.size() && !old; ++i)
            for (std::size_t j = 0; j < b.size() && !old; ++j)
                old = a[i] == b[j] || FacesMeet(reference, a[i], b[j], within);
        n.crossingPairs += old ? 0 : 1;
    });
    return n;
}

inline NewFaults FaultsNotIn(const IndexedMesh& result, const IndexedMesh& reference, double tol = 1e-6)
{
    return FaultsNotIn(result, ReferenceFaults(reference, tol));
}

} // namespace vuz_test
