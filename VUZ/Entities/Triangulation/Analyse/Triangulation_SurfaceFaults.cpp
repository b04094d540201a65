/*
 * Counts the faults of one mesh, or of two taken as one surface, and compares a mesh with its
 * earlier state. Gather copies points and corners into plain lists, and FaultsOf welds the points
 * by position and derives the counts from sorted corner triples and sorted sides. Welding comes
 * first because meshes may hold the same position under several point numbers, and edges and
 * duplicates are recognised by number. The meshes themselves are only read.
 */
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Structures/Triangulation/VUZ_TriangleBoxTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace VUZ {

sSurfaceFaults& sSurfaceFaults::operator+=(const sSurfaceFaults& o)
{
    overusedEdges += o.overusedEdges;
    misorientedEdges += o.misorientedEdges;
    duplicates += o.duplicates;
    withoutArea += o.withoutArea;
    crossings += o.crossings;
    return *this;
}

// Each kind is held at zero by itself, so an improvement in one never hides a new fault in
// another: 5 against 3 gives 2, 1 against 4 gives 0.
sSurfaceFaults sSurfaceFaults::Beyond(const sSurfaceFaults& start) const
{
    const auto over = [](int now, int was) { return std::max(0, now - was); };
    return {over(overusedEdges, start.overusedEdges), over(misorientedEdges, start.misorientedEdges),
            over(duplicates, start.duplicates), over(withoutArea, start.withoutArea), over(crossings, start.crossings)};
}

bool sSurfaceFaults::None() const
{
    return overusedEdges == 0 && misorientedEdges == 0 && duplicates == 0 && withoutArea == 0 && crossings == 0;
}

std::string sSurfaceFaults::Words() const
{
    const std::pair<int, const char*> kinds[] = {{crossings, "pairs of triangles through each other"},
                                                 {overusedEdges, "edges of more than two triangles"},
                                                 {misorientedEdges, "edges run the same way by both triangles"},
                                                 {duplicates, "triangles on the corners of another"},
                                                 {withoutArea, "triangles without area"}};
    std::string words;
    for (const auto& [count, what] : kinds)
        if (count > 0)
            words += (words.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    return words;
}

namespace {

// The faults of the triangles (corners as indices into pts, -1 for none) with their points welded
// by position.
sSurfaceFaults FaultsOf(const std::vector<CPoint3f>& points, std::vector<std::array<int, 3>> corners, bool crossings,
                        sCrossings* pairs = nullptr)
{
    sSurfaceFaults f;
    const CPoint3f* pts = points.data();
    const std::vector<int> weld = WeldedByPosition(pts, static_cast<int>(points.size()));
    // The box starts inside out. If no triangle has a corner, hi stays below lo and the size comes
    // out as 0. Points that no triangle uses do not widen it.
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (std::array<int, 3>& c : corners)
        for (int& i : c) {
            if (i < 0)
                continue;
            for (int j = 0; j < 3; ++j) {
                lo[j] = std::min(lo[j], double(pts[i].v(j)));
                hi[j] = std::max(hi[j], double(pts[i].v(j)));
            }
            // From here on equal positions have equal numbers, so triangles that meet only by
            // position share corners and sides.
            i = weld[static_cast<std::size_t>(i)];
        }
    double diag2 = 0;
    for (int j = 0; j < 3; ++j)
        diag2 += hi[j] > lo[j] ? (hi[j] - lo[j]) * (hi[j] - lo[j]) : 0.0;
    // Grows with the square of the size, as an area does: a diagonal of 100 gives 2e-8.
    const double leastTwice = 2e-12 * diag2;

    std::vector<std::array<int, 3>> sorted;
    std::vector<std::tuple<int, int, int>> sides; // lower corner, higher corner, 1 when run low to high
    for (std::array<int, 3>& c : corners) {
        // A missing corner, or two corners welded into one, leaves no usable sides, so the
        // triangle is counted here once and enters none of the other counts.
        if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
            ++f.withoutArea;
            c = {-1, -1, -1}; // left out of the crossing search, as it has no side
            continue;
        }
        const CFoldGuard::Vec n = CFoldGuard::Normal(pts[c[0]], pts[c[1]], pts[c[2]]);
        // A sliver with three different corners is counted too, but goes on: its sides still join
        // it to its neighbours.
        if (std::sqrt(CFoldGuard::Dot(n, n)) <= leastTwice)
            ++f.withoutArea;
        // Sorted in a copy, so that neither the starting corner nor the winding matters: (5, 2, 9)
        // and (9, 5, 2) both become (2, 5, 9). The sides below need c in its own order.
        std::array<int, 3> s = c;
        std::sort(s.begin(), s.end());
        sorted.push_back(s);
        for (int k = 0; k < 3; ++k) {
            const int a = c[k], b = c[(k + 1) % 3];
            sides.emplace_back(std::min(a, b), std::max(a, b), a < b ? 1 : 0);
        }
    }
    std::sort(sorted.begin(), sorted.end());
    // Counts the extra ones: three triangles on the same corners give 2.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        f.duplicates += sorted[i] == sorted[i - 1] ? 1 : 0;
    std::sort(sides.begin(), sides.end());
    for (std::size_t a = 0; a < sides.size();) {
        std::size_t b = a;
        int forward = 0;
        while (b < sides.size() && std::get<0>(sides[b]) == std::get<0>(sides[a]) &&
               std::get<1>(sides[b]) == std::get<1>(sides[a]))
            forward += std::get<2>(sides[b++]);
        // Two triangles that agree run their side in opposite directions, such as (3, 7, 1) and
        // (3, 7, 0), and forward is 1; 0 or 2 means both run it the same way. A side used once is
        // a border and no fault, and one used more than twice is counted as overused only.
        const int uses = static_cast<int>(b - a);
        if (uses > 2)
            ++f.overusedEdges;
        else if (uses == 2 && forward != 1)
            ++f.misorientedEdges;
        a = b;
    }
    if (crossings) {
        sCrossings found = CrossingsOf(
            corners, [pts](int i) -> const CPoint3f& { return pts[i]; }, std::sqrt(diag2));
        f.crossings = static_cast<int>(found.all.size());
        if (pairs)
            *pairs = std::move(found);
    }
    return f;
}

// The triangles of the meshes as corners into one list of points.
void Gather(const CTriangulation& mesh, std::vector<CPoint3f>* points, std::vector<std::array<int, 3>>* corners)
{
    const CPoint3f* pts = mesh.get_Pts();
    // Taken before the points are added: after a first mesh of 100 points, corner 4 of the second
    // becomes 104.
    const int first = static_cast<int>(points->size());
    points->insert(points->end(), pts, pts + mesh.GetNumPts());
    for (int t = 0; t < mesh.GetNumTris(); ++t) {
        std::array<int, 3> c{};
        for (int k = 0; k < 3; ++k) {
            const CPoint3f* p = mesh.get_Tris(t).get_pt(k);
            c[k] = p ? first + static_cast<int>(p - pts) : -1;
        }
        corners->push_back(c);
    }
}

} // namespace

// Gives every point the number of one point at its exact position, with no tolerance. Sorting
// brings equal positions together, but in no fixed order among themselves, so the number chosen
// need not be the lowest of them.
std::vector<int> WeldedByPosition(const CPoint3f* pts, int count)
{
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const auto key = [pts](int i) { return std::make_tuple(pts[i].x, pts[i].y, pts[i].z); };
    std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<int> weld(static_cast<std::size_t>(count));
    // Walks in sorted order, so the entry before is already settled and a whole run of equal
    // positions takes over the number of its first.
    for (std::size_t k = 0; k < order.size(); ++k)
        weld[static_cast<std::size_t>(order[k])] = k > 0 && key(order[k]) == key(order[k - 1])
                                                       ? weld[static_cast<std::size_t>(order[k - 1])]
                                                       : order[k];
    return weld;
}

sSurfaceFaults SurfaceFaultsOf(const CTriangulation& mesh, bool crossings)
{
    std::vector<CPoint3f> points;
    std::vector<std::array<int, 3>> corners;
    Gather(mesh, &points, &corners);
    return FaultsOf(points, std::move(corners), crossings);
}

// With both meshes in one list, an edge along their seam is counted with the triangles of both
// sides.
sSurfaceFaults SurfaceFaultsOf(const CTriangulation& first, const CTriangulation& second, bool crossings)
{
    std::vector<CPoint3f> points;
    std::vector<std::array<int, 3>> corners;
    Gather(first, &points, &corners);
    Gather(second, &points, &corners);
    return FaultsOf(points, std::move(corners), crossings);
}

sSurfaceFaults NewSurfaceFaults(const CTriangulation& moved, const CTriangulation& was)
{
    // Triangles can be matched by number only between meshes of the same counts; otherwise just
    // the totals are compared.
    if (moved.GetNumPts() != was.GetNumPts() || moved.GetNumTris() != was.GetNumTris())
        return SurfaceFaultsOf(moved).Beyond(SurfaceFaultsOf(was));
    sCrossings now, before;
    const auto faultsOf = [](const CTriangulation& mesh, sCrossings* pairs) {
        std::vector<CPoint3f> points;
        std::vector<std::array<int, 3>> corners;
        Gather(mesh, &points, &corners);
        return FaultsOf(points, std::move(corners), true, pairs);
    };
    sSurfaceFaults f = faultsOf(moved, &now).Beyond(faultsOf(was, &before));
    // Replaces the difference of totals, which would be 0 when one pair came apart and another
    // began to cross.
    f.crossings = static_cast<int>(PushedThrough(before, now).size());
    return f;
}

// Counts the triangles of moved that face against the triangle of was nearest to their centre. The
// nearest one is searched for by position, so it need not have the same number.
int FacesAgainstNearest(const CTriangulation& moved, const CTriangulation& was)
{
    const CTriangleBoxTree nearest(was.get_Tris(), was.GetNumTris());
    int against = 0;
    for (int t = 0; t < moved.GetNumTris() && t < was.GetNumTris(); ++t) {
        const CTriangle& tri = moved.get_Tris(t);
        const CPoint3f *a = tri.get_pt1(), *b = tri.get_pt2(), *c = tri.get_pt3();
        if (!a || !b || !c)
            continue;
        const int near = nearest.FindNearest((*a + *b + *c) * (1.0f / 3.0f), nullptr);
        if (near < 0)
            continue;
        const CTriangle& n = was.get_Tris(near);
        // Only the sign matters, so the normals need no unit length; a right angle gives 0 and is
        // not counted.
        against += CFoldGuard::Dot(CFoldGuard::Normal(*a, *b, *c),
                                   CFoldGuard::Normal(*n.get_pt1(), *n.get_pt2(), *n.get_pt3())) < 0.0
                       ? 1
                       : 0;
    }
    return against;
}

} // namespace VUZ
