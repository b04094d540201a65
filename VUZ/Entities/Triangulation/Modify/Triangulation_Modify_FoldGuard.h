// Whether moving points of a mesh keeps its triangles as they faced when the guard was made: no
// watched triangle may turn over (its normal against the normal it had) or keep less area than its
// floor. The floor is the one difference between the operations that move points: a fraction of
// the square of the mesh's size (block-out, projection, unit reduction) or of the triangle's own
// area (the smoothing's passes); a triangle that had no area has no side to keep and is not
// watched, and a floor may also leave unwatched the triangles already under it. Operations ask
// before each move and leave a point where it is when the move would fold the surface. Beside it,
// the edges whose two faces a move may fold against each other (a ridge or crease that was not
// there), the search for pairs of triangles that share no corner and cross, for moves that push
// one part of the surface through another without turning any triangle over, and the taking back
// of the moves that did either.
#pragma once

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_CrossingCells.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace VUZ {

// The square of the diagonal of the box of all the mesh's points (its own box covers only its
// flagged triangles); 0 for a mesh without points.
inline double BoxDiagonal2(const CTriangulation& tri)
{
    if (tri.GetNumPts() == 0)
        return 0.0;
    CPoint3f lo = tri.get_Pts(0), hi = lo;
    for (int i = 1; i < tri.GetNumPts(); ++i) {
        const CPoint3f& p = tri.get_Pts(i);
        lo = CPoint3f(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi = CPoint3f(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    }
    const CPoint3f d = hi - lo;
    return static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
}

// The least twice-area a watched triangle keeps.
struct sAreaFloor {
    bool ofMesh = true; // a fraction of the squared box diagonal, else of the triangle's own
    double fraction = 0;
    bool watchesThin = true; // a triangle already at or under the floor is still watched

    // Above `fraction` of the square of the mesh's box diagonal.
    static sAreaFloor OfMeshSize(double fraction) { return {true, fraction, true}; }
    // The same, and a triangle already at or under it is not watched.
    static sAreaFloor OfMeshSizeWatchingAbove(double fraction) { return {true, fraction, false}; }
    // Above `fraction` of the area the triangle had.
    static sAreaFloor OfOwnArea(double fraction) { return {false, fraction, true}; }
    // No triangle watched: a guard for the crossing search alone.
    static sAreaFloor WatchingNone() { return {true, std::numeric_limits<double>::max(), false}; }
};

class CFoldGuard {
public:
    // Normal (twice the area, not normalised) of a triangle in double precision.
    using Vec = std::array<double, 3>;

    static Vec Normal(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
    {
        const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
        const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
        return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
    }
    static double Dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

    // Whether the guard lists each point's watched triangles, for the asks about a point (Keeps of
    // a point, GoesBehind, TrianglesOf); asks of triangles alone do without.
    enum class ePoints { Listed, NotListed };

    CFoldGuard(const CTriangulation& mesh, sAreaFloor floor, ePoints points = ePoints::Listed)
        : m_of(points == ePoints::Listed ? static_cast<std::size_t>(mesh.GetNumPts()) + 1 : 0, 0)
    {
        const CPoint3f* pts = mesh.get_Pts();
        const int np = mesh.GetNumPts(), nt = mesh.GetNumTris();
        double meshFloor = 0;
        if (floor.ofMesh && np > 0) {
            double lo[3] = {pts[0].x, pts[0].y, pts[0].z}, hi[3] = {lo[0], lo[1], lo[2]};
            for (int i = 1; i < np; ++i) {
                const double c[3] = {pts[i].x, pts[i].y, pts[i].z};
                for (int k = 0; k < 3; ++k) {
                    lo[k] = std::min(lo[k], c[k]);
                    hi[k] = std::max(hi[k], c[k]);
                }
            }
            const double diag2 = (hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                                 (hi[2] - lo[2]) * (hi[2] - lo[2]);
            meshFloor = floor.fraction * diag2;
        }
        m_corners.resize(static_cast<std::size_t>(nt));
        m_before.resize(static_cast<std::size_t>(nt), Vec{0, 0, 0});
        m_floor.resize(static_cast<std::size_t>(nt), -1.0);
        for (int t = 0; t < nt; ++t) {
            const CTriangle& tri = mesh.get_Tris(t);
            std::array<int, 3>& c = m_corners[static_cast<std::size_t>(t)];
            for (int k = 0; k < 3; ++k)
                c[k] = tri.get_pt(k) ? static_cast<int>(tri.get_pt(k) - pts) : -1;
            if (c[0] < 0 || c[1] < 0 || c[2] < 0) {
                c = {-1, -1, -1};
                continue;
            }
            const Vec n = Normal(pts[c[0]], pts[c[1]], pts[c[2]]);
            m_before[static_cast<std::size_t>(t)] = n;
            const double twice = std::sqrt(Dot(n, n));
            const double least = floor.ofMesh ? meshFloor : floor.fraction * twice;
            if (Dot(n, n) == 0.0 || (!floor.watchesThin && twice <= least))
                continue;
            m_floor[static_cast<std::size_t>(t)] = least;
            if (points == ePoints::Listed)
                for (int k = 0; k < 3; ++k)
                    ++m_of[static_cast<std::size_t>(c[k]) + 1];
        }
        if (points == ePoints::NotListed)
            return;
        for (std::size_t i = 1; i < m_of.size(); ++i)
            m_of[i] += m_of[i - 1];
        m_tris.resize(static_cast<std::size_t>(m_of.back()));
        std::vector<int> fill(m_of.begin(), m_of.end() - 1);
        for (int t = 0; t < nt; ++t)
            if (Watched(t))
                for (const int i : m_corners[static_cast<std::size_t>(t)])
                    m_tris[static_cast<std::size_t>(fill[static_cast<std::size_t>(i)]++)] = t;
    }

    // Whether triangle t is watched: it had all its corners and an area the floor keeps.
    bool Watched(int t) const { return m_floor[static_cast<std::size_t>(t)] >= 0.0; }

    // Whether watched triangle t with normal `now` keeps its side and its floor; an unwatched one
    // always does.
    bool Keeps(int t, const Vec& now) const
    {
        if (!Watched(t))
            return true;
        return std::sqrt(Dot(now, now)) > m_floor[static_cast<std::size_t>(t)] && Faces(t, now);
    }

    // Whether `now` faces the side triangle t faced (watched or not).
    bool Faces(int t, const Vec& now) const { return Dot(now, m_before[static_cast<std::size_t>(t)]) > 0.0; }

    // Whether point p may go to `to`, the other points standing at pts (indexed as the mesh's).
    bool Keeps(const CPoint3f* pts, int p, const CPoint3f& to) const
    {
        for (int j = m_of[static_cast<std::size_t>(p)]; j < m_of[static_cast<std::size_t>(p) + 1]; ++j) {
            const int t = m_tris[static_cast<std::size_t>(j)];
            const std::array<int, 3>& c = m_corners[static_cast<std::size_t>(t)];
            const auto at = [&](int k) -> const CPoint3f& { return c[k] == p ? to : pts[c[k]]; };
            if (!Keeps(t, Normal(at(0), at(1), at(2))))
                return false;
        }
        return true;
    }
    bool Keeps(const CTriangulation& mesh, int p, const CPoint3f& to) const { return Keeps(mesh.get_Pts(), p, to); }

    // Whether triangle t of the mesh, its points standing at pts, turned over or fell under its floor.
    bool TurnedOver(const CPoint3f* pts, int t) const
    {
        const std::array<int, 3>& c = m_corners[static_cast<std::size_t>(t)];
        return Watched(t) && !Keeps(t, Normal(pts[c[0]], pts[c[1]], pts[c[2]]));
    }

    // Whether moving point p from `from` to `to` goes behind one of its watched triangles as they
    // faced: into the part, for a closed or consistently oriented surface.
    bool GoesBehind(int p, const CPoint3f& from, const CPoint3f& to) const
    {
        const Vec move{double(to.x) - from.x, double(to.y) - from.y, double(to.z) - from.z};
        for (int j = m_of[static_cast<std::size_t>(p)]; j < m_of[static_cast<std::size_t>(p) + 1]; ++j)
            if (Dot(move, m_before[static_cast<std::size_t>(m_tris[static_cast<std::size_t>(j)])]) < 0.0)
                return true;
        return false;
    }

    // The watched triangles of point p.
    std::span<const int> TrianglesOf(int p) const
    {
        return {m_tris.data() + m_of[static_cast<std::size_t>(p)],
                static_cast<std::size_t>(m_of[static_cast<std::size_t>(p) + 1] - m_of[static_cast<std::size_t>(p)])};
    }

    // The normal triangle t had when the guard was made.
    const Vec& Before(int t) const { return m_before[static_cast<std::size_t>(t)]; }

    // Corners of triangle t as point indices; all -1 for a triangle without all three.
    const std::array<int, 3>& Corners(int t) const { return m_corners[static_cast<std::size_t>(t)]; }
    const std::vector<std::array<int, 3>>& Corners() const { return m_corners; }

private:
    // The watched triangles of point i: m_tris[m_of[i]] ... m_tris[m_of[i + 1] - 1]; empty when not listed.
    std::vector<int> m_of;
    std::vector<int> m_tris;
    std::vector<std::array<int, 3>> m_corners;
    std::vector<Vec> m_before;
    std::vector<double> m_floor; // least twice-area per triangle; negative when not watched
};

// The edges where two watched triangles of a guard meet, each with how its two faces stood: a move
// folds the surface at an edge when its two faces come to face against each other (an angle
// between their normals beyond a right angle) further than they did, a ridge or crease that was
// not there. Kept apart from the guard, as only the operations that ask it pay for the edges.
class CEdgeFolds {
public:
    explicit CEdgeFolds(const CFoldGuard& guard)
    {
        const std::vector<std::array<int, 3>>& corners = guard.Corners();
        const int nt = static_cast<int>(corners.size());
        // Each side of a watched triangle under its lower corner, as (higher corner, triangle):
        // counted by lower corner and each corner's few sorted, the sides stand as sorted whole.
        int np = 0;
        for (int t = 0; t < nt; ++t)
            if (guard.Watched(t))
                np = std::max({np, corners[static_cast<std::size_t>(t)][0] + 1,
                               corners[static_cast<std::size_t>(t)][1] + 1,
                               corners[static_cast<std::size_t>(t)][2] + 1});
        std::vector<int> of(static_cast<std::size_t>(np) + 1, 0);
        const auto eachSide = [&](auto side) {
            for (int t = 0; t < nt; ++t)
                if (guard.Watched(t)) {
                    const std::array<int, 3>& c = corners[static_cast<std::size_t>(t)];
                    for (int k = 0; k < 3; ++k)
                        side(std::min(c[k], c[(k + 1) % 3]), std::max(c[k], c[(k + 1) % 3]), t);
                }
        };
        eachSide([&](int lower, int, int) { ++of[static_cast<std::size_t>(lower) + 1]; });
        for (std::size_t i = 1; i < of.size(); ++i)
            of[i] += of[i - 1];
        std::vector<std::pair<int, int>> sides(static_cast<std::size_t>(of.back()));
        {
            std::vector<int> fill(of.begin(), of.end() - 1);
            eachSide([&](int lower, int higher, int t) {
                sides[static_cast<std::size_t>(fill[static_cast<std::size_t>(lower)]++)] = {higher, t};
            });
        }
        for (int p = 0; p < np; ++p) {
            const auto first = sides.begin() + of[static_cast<std::size_t>(p)];
            const auto last = sides.begin() + of[static_cast<std::size_t>(p) + 1];
            std::sort(first, last);
            for (auto a = first; a != last;) {
                auto b = a + 1;
                while (b != last && b->first == a->first)
                    ++b;
                if (b - a == 2) // an edge of more than two faces has no one side to fold to
                    m_edges.push_back({a->second, (a + 1)->second, 0.0});
                a = b;
            }
        }
        m_ofTri.assign(corners.size(), {-1, -1, -1});
        for (int k = 0; k < static_cast<int>(m_edges.size()); ++k) {
            sEdge& e = m_edges[static_cast<std::size_t>(k)];
            e.before = Cosine(guard.Before(e.t), guard.Before(e.u));
            for (const int t : {e.t, e.u})
                for (int& slot : m_ofTri[static_cast<std::size_t>(t)])
                    if (slot < 0) {
                        slot = k;
                        break;
                    }
        }
    }

    struct sEdge {
        int t, u;
        double before; // cosine of the angle between the two faces' normals as the guard found them
    };
    const std::vector<sEdge>& Edges() const { return m_edges; }

    // Whether the edge's faces, with normals nt and nu now, fold where they did not.
    static bool Folds(const sEdge& e, const CFoldGuard::Vec& nt, const CFoldGuard::Vec& nu)
    {
        const double now = Cosine(nt, nu);
        return now < 0.0 && now < e.before - 1e-9;
    }

    // Whether point p may go to `to` without folding an edge of its watched triangles, the other
    // points standing at pts.
    bool Keeps(const CFoldGuard& guard, const CPoint3f* pts, int p, const CPoint3f& to) const
    {
        const std::vector<std::array<int, 3>>& corners = guard.Corners();
        const auto normal = [&](int t) {
            const std::array<int, 3>& c = corners[static_cast<std::size_t>(t)];
            const auto at = [&](int k) -> const CPoint3f& { return c[k] == p ? to : pts[c[k]]; };
            return CFoldGuard::Normal(at(0), at(1), at(2));
        };
        for (const int t : guard.TrianglesOf(p))
            for (const int k : m_ofTri[static_cast<std::size_t>(t)])
                if (k >= 0) {
                    const sEdge& e = m_edges[static_cast<std::size_t>(k)];
                    if (Folds(e, normal(e.t), normal(e.u)))
                        return false;
                }
        return true;
    }

private:
    static double Cosine(const CFoldGuard::Vec& a, const CFoldGuard::Vec& b)
    {
        const double la = CFoldGuard::Dot(a, a), lb = CFoldGuard::Dot(b, b);
        return la > 0.0 && lb > 0.0 ? CFoldGuard::Dot(a, b) / std::sqrt(la * lb) : 1.0;
    }
    std::vector<sEdge> m_edges;
    std::vector<std::array<int, 3>> m_ofTri; // the edges of each triangle, -1 where none
};

namespace fold_detail {

inline Vec3 Cross(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

inline double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Whether segment pq passes through triangle abc by more than tol (a length): its ends farther
// than tol from the plane on its two sides and the crossing point inside the edges by a margin.
inline bool SegmentClearlyThrough(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b, const Vec3& c, double tol)
{
    const Vec3 n = Cross(a, b, c);
    const double len = std::sqrt(Dot(n, n));
    if (len == 0)
        return false;
    const double dp = Dot(n, Vec3{p[0] - a[0], p[1] - a[1], p[2] - a[2]}) / len;
    const double dq = Dot(n, Vec3{q[0] - a[0], q[1] - a[1], q[2] - a[2]}) / len;
    if (!((dp > tol && dq < -tol) || (dp < -tol && dq > tol)))
        return false;
    const double s = dp / (dp - dq);
    const Vec3 x{p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])};
    const double e = tol * len;
    return Dot(Cross(a, b, x), n) > e && Dot(Cross(b, c, x), n) > e && Dot(Cross(c, a, x), n) > e;
}

// A triangle's corners with its normal as Cross makes it, for one triangle tried against many.
struct sPlaned {
    const Vec3* at;
    Vec3 n;
};
inline sPlaned Planed(const Vec3* t) { return {t, Cross(t[0], t[1], t[2])}; }

// Whether two triangles pass through each other: an edge of one through the inside of the other.
// Corners shared by the two are not looked at; callers leave out the pairs that share one. An edge
// passes through a triangle when its ends lie strictly on the two sides of the plane and the point
// where it meets the plane strictly inside the three edges; each normal and each corner's height
// over the other's plane is made once.
inline bool TrianglesCross(const sPlaned& p, const sPlaned& q)
{
    // Each corner of one against the other's plane; an edge can only pass through a triangle when
    // its ends lie strictly on the two sides, so where no two corners of one triangle do, none of
    // its edges is tried.
    const auto sides = [](const Vec3* corners, const sPlaned& t, double(&d)[3]) {
        bool above = false, below = false;
        for (int k = 0; k < 3; ++k) {
            d[k] = Dot(t.n, Vec3{corners[k][0] - t.at[0][0], corners[k][1] - t.at[0][1], corners[k][2] - t.at[0][2]});
            above |= d[k] > 0;
            below |= d[k] < 0;
        }
        return above && below;
    };
    // Whether the edge (e, f), its ends at de and df from t's plane, passes through t's inside.
    const auto through = [](const Vec3& e, const Vec3& f, double de, double df, const sPlaned& t) {
        if (!((de > 0 && df < 0) || (de < 0 && df > 0)))
            return false;
        const double s = de / (de - df);
        const Vec3 x{e[0] + s * (f[0] - e[0]), e[1] + s * (f[1] - e[1]), e[2] + s * (f[2] - e[2])};
        const Vec3 *a = &t.at[0], *b = &t.at[1], *c = &t.at[2];
        return Dot(Cross(*a, *b, x), t.n) > 0 && Dot(Cross(*b, *c, x), t.n) > 0 && Dot(Cross(*c, *a, x), t.n) > 0;
    };
    double dp[3], dq[3];
    const bool pThroughQ = sides(p.at, q, dp), qThroughP = sides(q.at, p, dq);
    if (!pThroughQ && !qThroughP)
        return false;
    for (int k = 0; k < 3; ++k) {
        const int l = (k + 1) % 3;
        if ((pThroughQ && through(p.at[k], p.at[l], dp[k], dp[l], q)) ||
            (qThroughP && through(q.at[k], q.at[l], dq[k], dq[l], p)))
            return true;
    }
    return false;
}
inline bool TrianglesCross(const Vec3* p, const Vec3* q) { return TrianglesCross(Planed(p), Planed(q)); }

} // namespace fold_detail

// Calls onCrossing(t, u) for each pair of whole triangles (corners as point indices, -1 for a
// triangle without all three) that share no corner, of which tested(t) or tested(u) holds, and
// whose edges pass through each other; at(i) is point i where it stands now, read at each test so
// that onCrossing may move points back. Triangles are bucketed by their boxes (as they stood when
// the search began) on a grid of about two mean edges; the cells are walked in order of their key,
// and in a cell the pairs (t, u), t < u, with t, then u, ascending: a pair in two cells is met in
// each. tested and at are taken to change only with what onCrossing does, so they are asked only
// of the pairs whose boxes meet. Returns whether any pair crossed.
template <class At, class Tested, class OnCrossing>
bool ForEachCrossing(const std::vector<std::array<int, 3>>& corners, At at, Tested tested, OnCrossing onCrossing)
{
    using fold_detail::Corner;
    using fold_detail::Vec3;
    const int nt = static_cast<int>(corners.size());
    const auto whole = [&](int t) { return corners[t][0] >= 0 && corners[t][1] >= 0 && corners[t][2] >= 0; };
    const fold_detail::sCrossingGrid grid = fold_detail::sCrossingGrid::Of(corners, at);
    if (!grid.made)
        return false;
    const std::array<int64_t, 3>& dims = grid.dims;
    const double cell = grid.cell;
    const auto index = [&](double v, int j) { return grid.Index(v, j); };
    // Each whole triangle's box, lowest x, y, z, then highest, and the cells it reaches.
    const std::unique_ptr<std::array<float, 6>[]> boxes = std::make_unique_for_overwrite<std::array<float, 6>[]>(
        static_cast<std::size_t>(nt));
    for (int t = 0; t < nt; ++t)
        if (whole(t))
            boxes[t] = fold_detail::BoxOf(corners[t], at);
    const auto eachCell = [&](int t, auto each) { grid.EachCell(boxes[t], each); };
    // The triangles of each cell, the cells in order of key and a cell's triangles ascending (a
    // triangle is put in each cell it reaches in turn); ends[c] closes cell c's run.
    std::vector<int> inCells, ends;
    std::vector<int64_t> cellKeys; // each run's key, where the cells were sorted
    const bool countable = dims[0] > 0 && dims[1] > 0 && dims[2] > 0 &&
                           double(dims[0]) * double(dims[1]) * double(dims[2]) <= double(fold_detail::kMostCountedKeys);
    const int64_t keys = countable ? dims[0] * dims[1] * dims[2] : 0;
    if (countable) {
        // The grid has at most about 201 cells along an axis: counted, not sorted.
        std::vector<int> at0(static_cast<std::size_t>(keys) + 1, 0);
        for (int t = 0; t < nt; ++t)
            if (whole(t))
                eachCell(t, [&](int64_t key) { ++at0[static_cast<std::size_t>(key) + 1]; });
        for (std::size_t k = 1; k < at0.size(); ++k)
            at0[k] += at0[k - 1];
        inCells.resize(static_cast<std::size_t>(at0.back()));
        for (int t = 0; t < nt; ++t)
            if (whole(t))
                eachCell(t, [&](int64_t key) {
                    inCells[static_cast<std::size_t>(at0[static_cast<std::size_t>(key)]++)] = t;
                });
        at0.pop_back();
        ends = std::move(at0);
    } else {
        // A grid gone wrong (points without a place): the cells sorted, as they come.
        std::vector<std::pair<int64_t, int>> cells;
        for (int t = 0; t < nt; ++t)
            if (whole(t))
                eachCell(t, [&](int64_t key) { cells.push_back({key, t}); });
        std::sort(cells.begin(), cells.end());
        for (std::size_t a = 0; a < cells.size(); ++a) {
            inCells.push_back(cells[a].second);
            if (a + 1 == cells.size() || cells[a + 1].first != cells[a].first) {
                ends.push_back(static_cast<int>(a + 1));
                cellKeys.push_back(cells[a].first);
            }
        }
    }
    // Each cell is first asked whether any pair of it crosses, in no order: where none does the
    // pairs in order would find none, and nothing has moved. Until a pair has crossed, a pair is
    // asked only in the lowest cell it is in, as where it is in others nothing has moved since; on
    // a grid gone wrong, and then with no cell's side, in every cell.
    fold_detail::sCellPairs pairs;
    bool found = false;
    int a = 0;
    for (std::size_t key = 0; key < ends.size(); ++key) {
        const int b = ends[key];
        if (b - a < 2) {
            a = b;
            continue;
        }
        const int* tris = inCells.data() + a;
        pairs.Gather(tris, b - a, boxes.get(), corners, index);
        a = b;
        const auto cross = [&](int i, int j) {
            if (pairs.ShareCorner(i, j) || !(tested(tris[i]) || tested(tris[j])))
                return false;
            const auto &f = corners[tris[i]], &g = corners[tris[j]];
            const Vec3 p[3] = {Corner(at(f[0])), Corner(at(f[1])), Corner(at(f[2]))};
            const Vec3 q[3] = {Corner(at(g[0])), Corner(at(g[1])), Corner(at(g[2]))};
            return fold_detail::TrianglesCross(p, q);
        };
        const bool sound = cellKeys.empty();
        const int64_t k = static_cast<int64_t>(key);
        const std::array<int64_t, 3> cellAt = sound ? std::array<int64_t, 3>{k / (dims[1] * dims[2]),
                                                                             k / dims[2] % dims[1], k % dims[2]}
                                                    : std::array<int64_t, 3>{};
        const std::array<double, 3> from{grid.lo[0] + cellAt[0] * cell, grid.lo[1] + cellAt[1] * cell,
                                         grid.lo[2] + cellAt[2] * cell};
        if (!pairs.AnyMeeting(from, sound ? cell : 0.0, [&](int i, int j) {
                return (found || !sound || pairs.LowestSharedIs(i, j, cellAt)) && cross(i, j);
            }))
            continue;
        for (int i = 0; i + 1 < static_cast<int>(pairs.Size()); ++i)
            for (const int j : pairs.Meeting(i))
                if (cross(i, j)) {
                    onCrossing(tris[i], tris[j]);
                    found = true;
                }
    }
    return found;
}

// The crossing search's buckets for a surface that changes while it is searched: items (faces)
// bucketed by their boxes on a grid of cells of a fixed side, put in and taken out one by one as
// the faces they stand for come and go, and asked for those whose box meets a given box. An item
// is taken out with the box it was put in with, which each cell keeps beside it. The search is the
// decimation's inner loop and reads memory more than it computes: the cells are held in one open
// table (a column of cells along z in neighbouring slots, as a box's cells are walked), and each
// cell holds its boxes apart from its items, so that the items whose box misses are never read.
template <class T>
class CCrossingBuckets {
public:
    struct sBox {
        float lo[3], hi[3];
        bool Meets(const sBox& o) const
        {
            return !(lo[0] > o.hi[0] || o.lo[0] > hi[0] || lo[1] > o.hi[1] || o.lo[1] > hi[1] || lo[2] > o.hi[2] ||
                     o.lo[2] > hi[2]);
        }
    };

    // A grid from lo with cells of the given side (the crossing search's: about two mean edges).
    CCrossingBuckets(const fold_detail::Vec3& lo, double cell) : m_lo(lo), m_perCell(1.0 / std::max(cell, 1e-30))
    {
        m_slots.resize(kFirstSlots);
    }

    void Insert(const T& item, const sBox& box)
    {
        EachCell(box, [&](uint64_t key) {
            sCell& c = CellAt(key);
            c.boxes.push_back(box);
            c.items.push_back(item);
        });
    }
    void Erase(const T& item, const sBox& box)
    {
        EachCell(box, [&](uint64_t key) {
            sCell* c = Find(key);
            if (!c)
                return;
            const auto it = std::find(c->items.begin(), c->items.end(), item);
            if (it == c->items.end())
                return;
            const auto i = static_cast<std::size_t>(it - c->items.begin());
            c->items[i] = c->items.back();
            c->boxes[i] = c->boxes.back();
            c->items.pop_back();
            c->boxes.pop_back();
        });
    }
    // Calls each(item, its box) once for each item whose box meets the box, until one returns
    // true; whether one did. An item is met in the cell of the lowest corner the two boxes share.
    // Cells are walked x, then y, then z, and a cell's items in the order they stand in it.
    template <class Each>
    bool Near(const sBox& box, Each each) const
    {
        int64_t a[3], b[3];
        for (int j = 0; j < 3; ++j) {
            a[j] = Index(box.lo[j], j);
            b[j] = Index(box.hi[j], j);
        }
        // The cells are found a batch at a time and their boxes asked for together, then searched
        // in order: each search starts cold, and the cells' reads then overlap.
        constexpr int kBatch = 32;
        struct sFound {
            const sCell* cell;
            int64_t at[3];
        } found[kBatch];
        int held = 0;
        const auto search = [&]() {
            for (int k = 0; k < held; ++k) {
                const sCell& c = *found[k].cell;
                const int64_t x = found[k].at[0], y = found[k].at[1], z = found[k].at[2];
                const std::size_t n = c.boxes.size();
                for (std::size_t i = 0; i < n; ++i) {
                    const sBox& e = c.boxes[i];
                    // The cell of the lowest shared corner along each axis: the index grows with the
                    // coordinate, so it is the higher of the two lows' indices.
                    if (e.Meets(box) && (x == a[0] || Index(e.lo[0], 0) == x) &&
                        (y == a[1] || Index(e.lo[1], 1) == y) && (z == a[2] || Index(e.lo[2], 2) == z) &&
                        each(c.items[i], e))
                        return true;
                }
            }
            held = 0;
            return false;
        };
        for (int64_t x = a[0]; x <= b[0]; ++x)
            for (int64_t y = a[1]; y <= b[1]; ++y)
                for (int64_t z = a[2]; z <= b[2]; ++z) {
                    const sCell* c = Find(static_cast<uint64_t>((x * kSide + y) * kSide + z));
                    if (!c || c->boxes.empty())
                        continue;
                    __builtin_prefetch(c->boxes.data());
                    __builtin_prefetch(c->items.data());
                    found[held++] = {c, {x, y, z}};
                    if (held == kBatch && search())
                        return true;
                }
        return search();
    }

private:
    static constexpr int64_t kSide = int64_t(1) << 21; // cells along an axis, 21 bits each in the key
    static constexpr uint64_t kNoKey = ~uint64_t(0);
    static constexpr std::size_t kFirstSlots = 1024;
    int64_t Index(double v, int j) const
    {
        // Below lo (a point moved out of the first box) truncates to the first cell, as clamped.
        return std::clamp<int64_t>(static_cast<int64_t>((v - m_lo[j]) * m_perCell), 0, kSide - 1);
    }
    // Calls each(key) for the cells the box reaches.
    template <class Each>
    void EachCell(const sBox& box, Each each) const
    {
        int64_t a[3], b[3];
        for (int j = 0; j < 3; ++j) {
            a[j] = Index(box.lo[j], j);
            b[j] = Index(box.hi[j], j);
        }
        for (int64_t x = a[0]; x <= b[0]; ++x)
            for (int64_t y = a[1]; y <= b[1]; ++y)
                for (int64_t z = a[2]; z <= b[2]; ++z)
                    each(static_cast<uint64_t>((x * kSide + y) * kSide + z));
    }
    struct sCell {
        std::vector<sBox> boxes;
        std::vector<T> items; // items[i] was put in with boxes[i]
    };
    struct sSlot {
        uint64_t key = kNoKey;
        sCell cell;
    };
    // The first slot tried for a key: its column (x, y) scattered, then z in order.
    std::size_t Home(uint64_t key) const
    {
        const uint64_t column = (key >> 21) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>((column >> 29) + (key & uint64_t(kSide - 1))) & (m_slots.size() - 1);
    }
    const sCell* Find(uint64_t key) const
    {
        for (std::size_t s = Home(key);; s = (s + 1) & (m_slots.size() - 1)) {
            const sSlot& slot = m_slots[s];
            if (slot.key == key)
                return &slot.cell;
            if (slot.key == kNoKey)
                return nullptr;
        }
    }
    sCell* Find(uint64_t key) { return const_cast<sCell*>(static_cast<const CCrossingBuckets*>(this)->Find(key)); }
    sCell& CellAt(uint64_t key)
    {
        for (std::size_t s = Home(key);; s = (s + 1) & (m_slots.size() - 1)) {
            sSlot& slot = m_slots[s];
            if (slot.key == key)
                return slot.cell;
            if (slot.key == kNoKey) {
                // Kept at most half full, so that a search ends at an empty slot soon.
                if (2 * (m_used + 1) > m_slots.size()) {
                    Grow();
                    return CellAt(key);
                }
                ++m_used;
                slot.key = key;
                return slot.cell;
            }
        }
    }
    void Grow()
    {
        std::vector<sSlot> old(m_slots.size() * 2);
        old.swap(m_slots);
        for (sSlot& o : old)
            if (o.key != kNoKey)
                for (std::size_t s = Home(o.key);; s = (s + 1) & (m_slots.size() - 1))
                    if (m_slots[s].key == kNoKey) {
                        m_slots[s].key = o.key;
                        m_slots[s].cell = std::move(o.cell);
                        break;
                    }
    }
    fold_detail::Vec3 m_lo;
    double m_perCell;           // cells per unit length
    std::vector<sSlot> m_slots; // a power of two
    std::size_t m_used = 0;
};

// The pairs ForEachCrossing finds, each as (lower, higher) triangle index.
template <class At, class Tested>
std::set<std::pair<int, int>> CrossingPairs(const std::vector<std::array<int, 3>>& corners, At at, Tested tested)
{
    std::set<std::pair<int, int>> pairs;
    ForEachCrossing(corners, at, tested, [&](int t, int u) { pairs.insert({std::min(t, u), std::max(t, u)}); });
    return pairs;
}

// Of the crossing pairs, those whose triangles pass through each other by more than tol (a
// length), the points standing where at(i) says.
template <class At>
std::set<std::pair<int, int>> ClearlyCrossing(const std::vector<std::array<int, 3>>& corners, At at,
                                              const std::set<std::pair<int, int>>& pairs, double tol)
{
    using fold_detail::Corner;
    std::set<std::pair<int, int>> clear;
    for (const auto& [t, u] : pairs) {
        const auto &f = corners[static_cast<std::size_t>(t)], &g = corners[static_cast<std::size_t>(u)];
        const fold_detail::Vec3 p[3] = {Corner(at(f[0])), Corner(at(f[1])), Corner(at(f[2]))};
        const fold_detail::Vec3 q[3] = {Corner(at(g[0])), Corner(at(g[1])), Corner(at(g[2]))};
        for (int k = 0; k < 3; ++k)
            if (fold_detail::SegmentClearlyThrough(p[k], p[(k + 1) % 3], q[0], q[1], q[2], tol) ||
                fold_detail::SegmentClearlyThrough(q[k], q[(k + 1) % 3], p[0], p[1], p[2], tol)) {
                clear.insert({t, u});
                break;
            }
    }
    return clear;
}

// The diagonal of the box of the points.
inline double BoxDiagonal(const CPoint3f* pts, int np)
{
    if (np <= 0)
        return 0.0;
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < np; ++i)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], double(pts[i].v(k)));
            hi[k] = std::max(hi[k], double(pts[i].v(k)));
        }
    return std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) +
                     (hi[2] - lo[2]) * (hi[2] - lo[2]));
}

// Two triangles that pass through each other by no more than this fraction of the mesh's size
// touch: crossings are told apart by depth only beyond it.
inline constexpr double kTouchOfSize = 1e-9;

// The pairs that cross (as ForEachCrossing finds them, every triangle tested), and of them those
// that pass through each other by more than a touch of `size`, the mesh's.
struct sCrossings {
    std::set<std::pair<int, int>> all, deep;
};
template <class At>
sCrossings CrossingsOf(const std::vector<std::array<int, 3>>& corners, At at, double size)
{
    sCrossings c;
    c.all = CrossingPairs(corners, at, [](int) { return true; });
    c.deep = ClearlyCrossing(corners, at, c.all, kTouchOfSize * size);
    return c;
}

// Of the pairs that cross after a move, those it pushed through each other: the pairs through
// each other by more than a touch that were not so before. A pair that only grazed before (a side
// along another's face, faces without width) was touching, and one that touches after still does.
inline std::set<std::pair<int, int>> PushedThrough(const sCrossings& before, const sCrossings& after)
{
    std::set<std::pair<int, int>> pushed;
    for (const std::pair<int, int>& pair : after.deep)
        if (before.deep.count(pair) == 0)
            pushed.insert(pair);
    return pushed;
}

// Whether a whole triangle has a corner marked in `marked` (per point).
inline bool HasMarkedCorner(const std::array<int, 3>& c, const std::vector<char>& marked)
{
    return c[0] >= 0 && (marked[static_cast<std::size_t>(c[0])] || marked[static_cast<std::size_t>(c[1])] ||
                         marked[static_cast<std::size_t>(c[2])]);
}

// Points moved one at a time can push one part of a surface through another without turning any
// triangle over. Every moved point (pts[i] differs from was[i]) of a pair that now crosses and did
// not cross where the points were goes back to was[i], and so does every moved point of a triangle
// this leaves turned over or under its floor, or, given the edges, folded against its neighbour,
// until nothing crosses or folds that did not. A pair of a part that ran through another where the
// points were may stay crossed; one that only grazed (by a millionth of the mesh's size or less)
// was touching, and a move may not push it through. Returns how many points went back.
inline int TakeBackCrossings(const CFoldGuard& guard, const CPoint3f* was, CPoint3f* pts, int np,
                             const CEdgeFolds* edges = nullptr)
{
    const std::vector<std::array<int, 3>>& corners = guard.Corners();
    std::vector<char> moved(static_cast<std::size_t>(np), 0);
    for (int i = 0; i < np; ++i)
        moved[static_cast<std::size_t>(i)] = pts[i] != was[i];
    const auto moves = [&](int t) { return HasMarkedCorner(corners[static_cast<std::size_t>(t)], moved); };
    const double size = BoxDiagonal(was, np);
    const auto stood = [&](int i) -> const CPoint3f& { return was[i]; };
    const std::set<std::pair<int, int>> crossedBefore = ClearlyCrossing(
        corners, stood, CrossingPairs(corners, stood, moves), 1e-6 * size);
    int back = 0;
    const auto takeBack = [&](int t) {
        bool any = false;
        for (const int i : corners[static_cast<std::size_t>(t)])
            if (moved[static_cast<std::size_t>(i)]) {
                pts[i] = was[i];
                moved[static_cast<std::size_t>(i)] = 0;
                ++back;
                any = true;
            }
        return any;
    };
    for (bool again = true; again;) {
        again = false;
        ForEachCrossing(
            corners, [&](int i) -> const CPoint3f& { return pts[i]; }, moves,
            [&](int t, int u) {
                if (crossedBefore.count({std::min(t, u), std::max(t, u)}) == 0)
                    again = takeBack(t) | takeBack(u) || again;
            });
        for (int t = 0; t < static_cast<int>(corners.size()); ++t)
            if (moves(t) && guard.TurnedOver(pts, t))
                again = takeBack(t) || again;
        const auto normal = [&](int t) {
            const std::array<int, 3>& c = corners[static_cast<std::size_t>(t)];
            return CFoldGuard::Normal(pts[c[0]], pts[c[1]], pts[c[2]]);
        };
        if (edges)
            for (const CEdgeFolds::sEdge& e : edges->Edges())
                if ((moves(e.t) || moves(e.u)) && CEdgeFolds::Folds(e, normal(e.t), normal(e.u)))
                    again = takeBack(e.t) | takeBack(e.u) || again;
    }
    return back;
}

} // namespace VUZ
