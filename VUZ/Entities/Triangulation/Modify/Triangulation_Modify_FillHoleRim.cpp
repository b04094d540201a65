/*
 * Turns a loop of point indices into a checked rim, and a patch into triangles appended to the
 * mesh and linked across that rim. ReadRim comes first, because the Rim it fills carries the
 * triangle, side and direction of each edge that the later steps rely on. A patch in index form
 * comes from FromTriangulation, which ends in CheckPatch, or from RingPatch; RelaxPatch can smooth
 * it before Merge writes it into the arrays. New points are numbered from the mesh's point count
 * upwards, so a Patch fits only a mesh whose point count is still the one it was built against.
 */
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHoleRim.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>
#include <utility>

namespace VUZ {
namespace fill_hole {

namespace {

using Side = std::pair<int, int>;

// Packs both indices into one 64-bit key, first in the high half and second in the low half. The
// cast to unsigned keeps a negative second index from spreading its sign bits over the first. The
// key keeps the direction: (3, 7) and (7, 3) are different sides.
struct SideHash {
    std::size_t operator()(const Side& s) const
    {
        return std::hash<long long>()((static_cast<long long>(s.first) << 32) ^ static_cast<unsigned>(s.second));
    }
};

// Valid only for a pointer into the point array of this same triangulation, since the index is a
// pointer difference.
int PointIndex(const CTriangulation& tri, const CPoint3f* p) { return static_cast<int>(p - tri.get_Pts()); }

// The side of triangle t that joins a and b (either way) with no neighbour; -1 when none.
int OpenSide(const CTriangulation& tri, int t, int a, int b, bool* alongAB)
{
    if (t < 0 || t >= tri.GetNumTris())
        return -1;
    const CTriangle& x = tri.get_Tris(t);
    for (int s = 0; s < 3; ++s) {
        // Side s runs from corner s to corner (s + 1) % 3 and its neighbour sits in slot s, so
        // side 2 runs from corner 2 back to corner 0. A side with a neighbour is not open and
        // cannot bound a hole.
        if (x.get_t(s) || !x.get_pt(s) || !x.get_pt((s + 1) % 3))
            continue;
        const int u = PointIndex(tri, x.get_pt(s)), v = PointIndex(tri, x.get_pt((s + 1) % 3));
        if ((u == a && v == b) || (u == b && v == a)) {
            *alongAB = u == a;
            return s;
        }
    }
    return -1;
}

// Widens to double so that sums over many points do not pile up float rounding.
CPoint3d D(const CPoint3f& p) { return CPoint3d(p.x, p.y, p.z); }

} // namespace

// Each loop edge must be an open side of some triangle, and the triangles must all run along the
// loop or all against it. The rim is reset only after the closure and length checks; a later
// refusal leaves it partly filled, so it may be used only when the returned text is empty.
std::string ReadRim(const CTriangulation& tri, const CTriangulation_Extract::sOrderedEdge& loop, Rim* rim)
{
    const int count = loop.ptIndices.Count();
    for (int k = 0; k < count; ++k)
        (void)tri.get_Pts(loop.ptIndices[k]); // the array's own range error
    if (loop.ptIndices[count - 1] != loop.ptIndices[0])
        return "the loop is not closed";
    const int n = count - 1;
    if (n < 3)
        return "the loop has fewer than 3 edges";
    *rim = Rim();
    CTriangulation& tables = const_cast<CTriangulation&>(tri); // its point-to-triangle table fills on demand
    int along = 0;
    for (int k = 0; k < n; ++k) {
        const int a = loop.ptIndices[k], b = loop.ptIndices[k + 1];
        bool ab = false;
        // The loop's own triangle index is only a hint: it may be absent, out of range or name a
        // triangle without this open side. In those cases the triangles around point a are
        // searched instead. An edge with two equal ends gets no search and is refused below.
        int t = k < loop.triIndices.Count() ? loop.triIndices[k] : -1;
        int side = a == b ? -1 : OpenSide(tri, t, a, b, &ab);
        if (side < 0 && a != b) {
            const CPtsToTris_Element& around = tables.PtsToTris[a];
            for (int r = 0; r < around.Count() && side < 0; ++r) {
                t = tables.Analyse.GetTriangleIndex(around[r]);
                side = OpenSide(tri, t, a, b, &ab);
            }
        }
        if (side < 0)
            return "the loop is not an open edge of the mesh";
        rim->pts.push_back(a);
        rim->tris.push_back(t);
        rim->sides.push_back(side);
        along += ab ? 1 : 0;
    }
    // With 6 edges, along must end at 6 (the mesh runs with the loop) or 0 (against it). A count
    // such as 4 would mean that no single orientation of a patch could match every neighbour.
    if (along != 0 && along != n)
        return "the triangles along the loop do not face the same way";
    rim->meshAlongLoop = along == n;
    return std::string();
}

// Walks outwards from the rim's triangles one shared side at a time; sideSteps 0 gives just the
// rim's triangles. The adjacency comes from the gathered triangles alone, so points at the outer
// border of the region lack their neighbours further out, and the region must reach beyond the
// points whose full neighbourhood matters.
Neighbourhood Gather(const CTriangulation& tri, const Rim& rim, int sideSteps)
{
    Neighbourhood around;
    std::unordered_set<int> seen(rim.tris.begin(), rim.tris.end());
    std::vector<int> front(seen.begin(), seen.end());
    // The order in which a hash set is walked is unspecified; sorting makes the result depend on
    // the mesh alone.
    std::sort(front.begin(), front.end());
    around.tris = front;
    const CTriangle* base = tri.get_Tris();
    for (int step = 0; step < sideSteps && !front.empty(); ++step) {
        std::vector<int> next;
        for (int t : front)
            for (int s = 0; s < 3; ++s) {
                const CTriangle* nb = tri.get_Tris(t).get_t(s);
                if (!nb)
                    continue;
                const int i = static_cast<int>(nb - base);
                if (seen.insert(i).second)
                    next.push_back(i);
            }
        around.tris.insert(around.tris.end(), next.begin(), next.end());
        front.swap(next);
    }
    for (int t : around.tris) {
        const CTriangle& x = tri.get_Tris(t);
        for (int s = 0; s < 3; ++s) {
            const int u = PointIndex(tri, x.get_pt(s)), v = PointIndex(tri, x.get_pt((s + 1) % 3));
            std::vector<int>& ru = around.adjacency[u];
            // A side shared by two gathered triangles is met twice, so the search keeps each
            // neighbour listed once.
            if (std::find(ru.begin(), ru.end(), v) == ru.end())
                ru.push_back(v);
            std::vector<int>& rv = around.adjacency[v];
            if (std::find(rv.begin(), rv.end(), u) == rv.end())
                rv.push_back(u);
        }
    }
    return around;
}

std::vector<int> Rings(const Neighbourhood& around, const Rim& rim, int rings)
{
    std::vector<int> order;
    std::unordered_set<int> seen;
    for (int p : rim.pts)
        if (seen.insert(p).second)
            order.push_back(p);
    std::size_t begin = 0;
    for (int r = 0; r < rings; ++r) {
        // The slice from begin to end holds exactly the points added by the previous ring. Fixing
        // end before the loop keeps points appended now out of this ring's expansion. With rings 0
        // only the rim points come back.
        const std::size_t end = order.size();
        for (std::size_t k = begin; k < end; ++k) {
            const auto it = around.adjacency.find(order[k]);
            if (it == around.adjacency.end())
                continue;
            for (int q : it->second)
                if (seen.insert(q).second)
                    order.push_back(q);
        }
        begin = end;
    }
    return order;
}

// Positions are matched exactly, without a tolerance, so the working mesh must still hold the
// rim's coordinates bit for bit (apart from the sign of a zero). A border point that has moved
// becomes a new point, and CheckPatch then finds a rim edge left open. The patch is filled even
// when that check refuses it, so the returned text decides whether it may be merged.
std::string FromTriangulation(const CTriangulation& tri, const Rim& rim, const CTriangulation& patchMesh,
                              Patch* patch)
{
    *patch = Patch();
    // Rim points by position; a position twice on the rim is one point passed twice.
    std::map<std::tuple<float, float, float>, int> onRim;
    for (int p : rim.pts) {
        const CPoint3f& q = tri.get_Pts(p);
        onRim.emplace(std::tuple{q.x, q.y, q.z}, p);
    }
    const int base = tri.GetNumPts();
    std::vector<int> map(static_cast<std::size_t>(patchMesh.GetNumPts()), -1);
    // Only the patch's open-edge points may land on the rim.
    std::vector<char> open(map.size(), 0);
    for (int t = 0; t < patchMesh.GetNumTris(); ++t) {
        const CTriangle& x = patchMesh.get_Tris(t);
        for (int s = 0; s < 3; ++s)
            if (!x.get_t(s)) {
                open[static_cast<std::size_t>(PointIndex(patchMesh, x.get_pt(s)))] = 1;
                open[static_cast<std::size_t>(PointIndex(patchMesh, x.get_pt((s + 1) % 3)))] = 1;
            }
    }
    for (int i = 0; i < patchMesh.GetNumPts(); ++i) {
        const CPoint3f& q = patchMesh.get_Pts(i);
        const auto it = onRim.find(std::tuple{q.x, q.y, q.z});
        if (it != onRim.end()) {
            // Welding an inner point to the rim would pinch the patch onto its own border.
            if (!open[static_cast<std::size_t>(i)])
                return "a point inside the patch lies on the rim";
            map[static_cast<std::size_t>(i)] = it->second;
        }
    }
    for (int t = 0; t < patchMesh.GetNumTris(); ++t) {
        const CTriangle& x = patchMesh.get_Tris(t);
        std::array<int, 3> c;
        for (int s = 0; s < 3; ++s) {
            const int i = PointIndex(patchMesh, x.get_pt(s));
            int& m = map[static_cast<std::size_t>(i)];
            // A point gets its number when a triangle first uses it, so points in no triangle are
            // dropped. With 100 mesh points the first two new ones become 100 and 101.
            if (m < 0) {
                m = base + static_cast<int>(patch->newPts.size());
                patch->newPts.push_back(patchMesh.get_Pts(i));
            }
            c[static_cast<std::size_t>(s)] = m;
        }
        patch->tris.push_back(c);
    }
    return CheckPatch(tri, rim, *patch);
}

Patch RingPatch(const CTriangulation& tri, const Rim& rim, double spacing)
{
    Patch patch;
    const int n = static_cast<int>(rim.pts.size());
    // The patch runs the rim against the mesh.
    std::vector<int> q(rim.pts);
    // Neighbouring triangles must run their shared side in opposite directions, so the row is
    // reversed when the mesh runs along the loop.
    if (rim.meshAlongLoop)
        std::reverse(q.begin(), q.end());
    // A single triangle closes a three-edged hole without a new point.
    if (n == 3) {
        patch.tris.push_back({q[0], q[1], q[2]});
        return patch;
    }
    CPoint3d centre(0.0, 0.0, 0.0);
    double perimeter = 0.0;
    for (int i = 0; i < n; ++i) {
        centre += D(tri.get_Pts(q[static_cast<std::size_t>(i)]));
        perimeter += PointDistance(tri.get_Pts(q[static_cast<std::size_t>(i)]),
                                   tri.get_Pts(q[static_cast<std::size_t>((i + 1) % n)]));
    }
    centre = centre / static_cast<double>(n);
    // Written as a negated test so that a NaN spacing also falls back to the mean rim edge length.
    if (!(spacing > 0.0))
        spacing = perimeter / n;
    // Rings a spacing apart from the rim inwards; each ring with as many points as its length takes.
    const double radius = perimeter / (2.0 * M_PI);
    // For a rim of 12 edges of length 1 and spacing 1, the radius is 12 / 6.283 = 1.91, which
    // rounds to 2 and leaves 1 ring between rim and centre. With 0 rings the rim is fanned
    // straight to the centre.
    const int rings = std::clamp(static_cast<int>(std::lround(radius / spacing)) - 1, 0, 200);
    const int base = tri.GetNumPts();
    const auto rimAt = [&](double u) { // the rim as a closed curve over [0, 1)
        // The parameter counts edges, not length: with n = 4, u = 0.625 gives x = 2.5, the middle
        // of the edge from q[2] to q[3]. The modulo keeps the index in range should rounding lift
        // x to n.
        const double x = u * n;
        const int i = static_cast<int>(std::floor(x)) % n;
        const double f = x - std::floor(x);
        const CPoint3d a = D(tri.get_Pts(q[static_cast<std::size_t>(i)]));
        const CPoint3d b = D(tri.get_Pts(q[static_cast<std::size_t>((i + 1) % n)]));
        return a + (b - a) * f;
    };
    std::vector<int> outer(q);
    for (int r = 1; r <= rings + 1; ++r) {
        std::vector<int> inner;
        if (r <= rings) {
            const double f = static_cast<double>(r) / (rings + 1);
            // In the example of 12 edges and 1 ring, f is 0.5 and the ring gets 6 points. The
            // lower bound of 3 keeps a ring from collapsing into a line.
            const int m = std::clamp(static_cast<int>(std::lround(n * (1.0 - f))), 3, n);
            for (int j = 0; j < m; ++j) {
                const CPoint3d p = rimAt(static_cast<double>(j) / m) * (1.0 - f) + centre * f;
                inner.push_back(base + static_cast<int>(patch.newPts.size()));
                patch.newPts.push_back(CPoint3f(p));
            }
        } else {
            inner.push_back(base + static_cast<int>(patch.newPts.size()));
            patch.newPts.push_back(CPoint3f(centre));
        }
        // Zip the two closed rows by their parameters.
        const int ma = static_cast<int>(outer.size()), mb = static_cast<int>(inner.size());
        int i = 0, j = 0;
        while (i < ma || j < mb) {
            // Advances the row whose next point comes first, the outer one on a tie. For 12 outer
            // against 6 inner points that is two outer steps, then one inner step, and 18
            // triangles in all. Once one row is used up, the other takes the remaining steps, and
            // the modulo joins the end back to the start.
            const bool stepOuter =
                j == mb || (i < ma && mb > 1 && static_cast<double>(i + 1) / ma <= static_cast<double>(j + 1) / mb);
            if (stepOuter || mb == 1) {
                patch.tris.push_back({outer[static_cast<std::size_t>(i % ma)],
                                      outer[static_cast<std::size_t>((i + 1) % ma)],
                                      inner[static_cast<std::size_t>(j % mb)]});
                ++i;
                if (mb == 1 && i == ma)
                    break;
            } else {
                // The inner side is run from j + 1 back to j, because the next pass runs the same
                // side forwards as its outer row.
                patch.tris.push_back({outer[static_cast<std::size_t>(i % ma)],
                                      inner[static_cast<std::size_t>((j + 1) % mb)],
                                      inner[static_cast<std::size_t>(j % mb)]});
                ++j;
            }
        }
        outer.swap(inner);
    }
    return patch;
}

// Works on directed sides: each may occur once, and each one off the rim needs its reverse. The
// tests use indices only, so a patch that folds or crosses itself in space still passes.
std::string CheckPatch(const CTriangulation& tri, const Rim& rim, const Patch& patch)
{
    const int n = static_cast<int>(rim.pts.size());
    const int base = tri.GetNumPts();
    std::unordered_set<Side, SideHash> rimSides; // as the patch must run them
    for (int k = 0; k < n; ++k) {
        const int a = rim.pts[static_cast<std::size_t>(k)], b = rim.pts[static_cast<std::size_t>((k + 1) % n)];
        rimSides.insert(rim.meshAlongLoop ? Side{b, a} : Side{a, b});
    }
    std::unordered_set<Side, SideHash> sides;
    for (const std::array<int, 3>& t : patch.tris) {
        if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0])
            return "a patch triangle has two equal corners";
        for (int s = 0; s < 3; ++s) {
            const Side e{t[static_cast<std::size_t>(s)], t[static_cast<std::size_t>((s + 1) % 3)]};
            if (!sides.insert(e).second)
                return "a side of the patch runs twice the same way";
            // Also refuses a rim edge run in the mesh's own direction. A side across the hole,
            // such as 5 to 7 on the rim 5, 6, 7, 8, might already be an edge of the mesh and would
            // then carry more than two triangles.
            if (e.first < base && e.second < base && !rimSides.count(e))
                return "the patch joins two rim points across the hole";
        }
    }
    for (const Side& e : sides) {
        if (rimSides.count(e))
            continue;
        if (!sides.count(Side{e.second, e.first}))
            return "the patch leaves an open side";
    }
    for (const Side& e : rimSides)
        if (!sides.count(e))
            return "the patch leaves a rim edge open";
    return std::string();
}

// Expects a patch that satisfies CheckPatch for this rim and mesh: the rim loop below uses the
// side it looks up without testing that it was found.
int Merge(CTriangulation& tri, const Rim& rim, const Patch& patch)
{
    const int np = tri.GetNumPts(), nt = tri.GetNumTris();
    const int addPts = static_cast<int>(patch.newPts.size()), addTris = static_cast<int>(patch.tris.size());
    tri.CheckSpace(np + addPts, nt + addTris);
    // Raw stores: the two cache notices below stand for the one per element the setters send.
    CPoint3f* pts = tri.get_Pts();
    CTriangle* tris = tri.get_Tris();
    for (int i = 0; i < addPts; ++i)
        pts[np + i].RawSet(patch.newPts[static_cast<std::size_t>(i)]);
    std::unordered_map<Side, std::pair<int, int>, SideHash> bySide; // side -> (triangle, side index)
    for (int t = 0; t < addTris; ++t) {
        CTriangle& x = tris[nt + t];
        const std::array<int, 3>& c = patch.tris[static_cast<std::size_t>(t)];
        x.RawSetPt1(pts + c[0]);
        x.RawSetPt2(pts + c[1]);
        x.RawSetPt3(pts + c[2]);
        for (int s = 0; s < 3; ++s) {
            bySide[{c[static_cast<std::size_t>(s)], c[static_cast<std::size_t>((s + 1) % 3)]}] = {nt + t, s};
        }
    }
    // A second pass, because a neighbour may come later in the patch than the triangle that needs
    // it. Rim sides find no reverse here and are linked in the next loop.
    for (int t = 0; t < addTris; ++t) {
        const std::array<int, 3>& c = patch.tris[static_cast<std::size_t>(t)];
        for (int s = 0; s < 3; ++s) {
            const auto it = bySide.find({c[static_cast<std::size_t>((s + 1) % 3)], c[static_cast<std::size_t>(s)]});
            if (it != bySide.end())
                tris[nt + t].set_t(s, tris + it->second.first);
        }
    }
    const int n = static_cast<int>(rim.pts.size());
    for (int k = 0; k < n; ++k) {
        const int a = rim.pts[static_cast<std::size_t>(k)], b = rim.pts[static_cast<std::size_t>((k + 1) % n)];
        const auto it = bySide.find(rim.meshAlongLoop ? Side{b, a} : Side{a, b});
        CTriangle& own = tris[rim.tris[static_cast<std::size_t>(k)]];
        own.set_t(rim.sides[static_cast<std::size_t>(k)], tris + it->second.first);
        tris[it->second.first].set_t(it->second.second, &own);
    }
    tri.Cache.OnPtsModify();
    tri.Cache.OnTrisModify();
    return np;
}

namespace {

// Umbrella smoothing of the movable points over the triangles' sides: each pass moves every
// movable point at once to the mean of its neighbours as they stood at the pass's start.
template <class At, class Set>
void Umbrella(const std::vector<std::array<int, 3>>& tris, const std::vector<int>& movable, At at, Set set,
              int iterations)
{
    std::unordered_map<int, std::vector<int>> adjacency;
    std::unordered_set<int> moves(movable.begin(), movable.end());
    for (const std::array<int, 3>& x : tris)
        for (int s = 0; s < 3; ++s) {
            const int u = x[static_cast<std::size_t>(s)], v = x[static_cast<std::size_t>((s + 1) % 3)];
            // Both directions are entered, so a point on an open side still gets both of its
            // neighbours there.
            for (const auto& [from, to] : {Side{u, v}, Side{v, u}}) {
                if (!moves.count(from))
                    continue;
                std::vector<int>& row = adjacency[from];
                if (std::find(row.begin(), row.end(), to) == row.end())
                    row.push_back(to);
            }
        }
    std::vector<CPoint3f> next(movable.size());
    for (int it = 0; it < iterations; ++it) {
        for (std::size_t k = 0; k < movable.size(); ++k) {
            const std::vector<int>& row = adjacency[movable[k]];
            // A movable point that none of the triangles uses has no mean to move to and stays
            // put, which also avoids a division by zero.
            if (row.empty()) {
                next[k] = at(movable[k]);
                continue;
            }
            CPoint3d sum(0.0, 0.0, 0.0);
            for (int q : row)
                sum += D(at(q));
            next[k] = CPoint3f(sum / static_cast<double>(row.size()));
        }
        // Stored only after all means are taken, so the result does not depend on the order of the
        // movable points.
        for (std::size_t k = 0; k < movable.size(); ++k)
            set(movable[k], next[k]);
    }
}

} // namespace

// Only sides of the listed triangles count as neighbours. A movable point needs all its triangles
// in the list, or it is pulled towards the part that is listed. Points not listed as movable stay
// fixed and hold the surface in place.
void SmoothPoints(CTriangulation& tri, const std::vector<int>& tris, const std::vector<int>& movable, int iterations)
{
    std::vector<std::array<int, 3>> corners;
    corners.reserve(tris.size());
    for (int t : tris) {
        const CTriangle& x = tri.get_Tris(t);
        corners.push_back({PointIndex(tri, x.get_pt(0)), PointIndex(tri, x.get_pt(1)), PointIndex(tri, x.get_pt(2))});
    }
    CPoint3f* pts = tri.get_Pts();
    // Raw stores: one cache notice after the last pass.
    Umbrella(
        corners, movable, [pts](int i) -> const CPoint3f& { return pts[i]; },
        [pts](int i, const CPoint3f& p) { pts[i].RawSet(p); }, iterations);
    tri.Cache.OnPtsModify();
}

// The mesh is only read: indices below base come from it and stay fixed, while each movable index
// is at least base and lands in newPts. A patch without new points comes out unchanged.
void RelaxPatch(const CTriangulation& tri, Patch* patch, int iterations)
{
    const int base = tri.GetNumPts();
    std::vector<int> movable;
    for (std::size_t i = 0; i < patch->newPts.size(); ++i)
        movable.push_back(base + static_cast<int>(i));
    std::vector<CPoint3f>& own = patch->newPts;
    Umbrella(
        patch->tris, movable,
        [&](int i) -> const CPoint3f& { return i < base ? tri.get_Pts(i) : own[static_cast<std::size_t>(i - base)]; },
        [&](int i, const CPoint3f& p) { own[static_cast<std::size_t>(i - base)] = p; }, iterations);
}

} // namespace fill_hole
} // namespace VUZ
