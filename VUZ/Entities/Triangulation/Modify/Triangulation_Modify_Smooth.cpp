// Orientation of the triangles, the work flags, edge marking and the smoothing of point positions.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_SurfaceFaults.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FoldGuard.h"

#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/TriangleWalk.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace VUZ {

void CTriangulation_Modify::SwitchNormals() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SwitchNormals")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].SwitchNormal();
    VUZ_FRAME_END
}

namespace {

// The sides of the triangles with their points taken by position, as the surface's fault count
// takes them, and how many triangles run each from its lower corner to its higher: a side of two
// triangles that both run one way is misoriented. Kept up to date as triangles turn.
class CSideRuns {
public:
    explicit CSideRuns(const CTriangulation& tri)
        : m_pts(tri.get_Pts()), m_weld(WeldedByPosition(tri.get_Pts(), tri.GetNumPts()))
    {
        const int nt = tri.GetNumTris();
        const int64_t np = tri.GetNumPts();
        m_sides.assign(static_cast<std::size_t>(nt), {-1, -1, -1});
        m_up.assign(static_cast<std::size_t>(nt), {0, 0, 0});
        std::vector<std::pair<int64_t, int>> keys; // side key, 3t + k
        keys.reserve(3 * static_cast<std::size_t>(nt));
        for (int t = 0; t < nt; ++t) {
            const CTriangle& u = tri.get_Tris(t);
            if (!u.get_pt1() || !u.get_pt2() || !u.get_pt3())
                continue;
            int c[3];
            for (int k = 0; k < 3; ++k)
                c[k] = Welded(tri_slots::Corner(u, k));
            if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0])
                continue; // no sides by position
            for (int k = 0; k < 3; ++k) {
                const int a = c[k], b = c[(k + 1) % 3];
                keys.push_back({np * std::min(a, b) + std::max(a, b), 3 * t + k});
                m_up[static_cast<std::size_t>(t)][k] = a < b ? 1 : 0;
            }
        }
        std::sort(keys.begin(), keys.end());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i == 0 || keys[i].first != keys[i - 1].first) {
                m_uses.push_back(0);
                m_runsUp.push_back(0);
                const int64_t key = keys[i].first;
                m_ends.push_back({static_cast<int>(key / np), static_cast<int>(key % np)});
            }
            const int e = static_cast<int>(m_uses.size()) - 1, t = keys[i].second / 3, k = keys[i].second % 3;
            m_sides[static_cast<std::size_t>(t)][k] = e;
            ++m_uses.back();
            m_runsUp.back() += m_up[static_cast<std::size_t>(t)][k];
        }
    }

    // Triangle t was turned over: each of its sides now runs the other way.
    void Turn(int t)
    {
        for (int k = 0; k < 3; ++k) {
            const int e = m_sides[static_cast<std::size_t>(t)][k];
            if (e < 0)
                continue;
            char& up = m_up[static_cast<std::size_t>(t)][k];
            m_runsUp[static_cast<std::size_t>(e)] += up ? -1 : 1;
            up = !up;
        }
    }

    // Whether the side of triangle t between corners a and b is one of more than two triangles.
    bool Overused(int t, const CPoint3f* a, const CPoint3f* b) const
    {
        if (!a || !b)
            return false;
        const std::pair<int, int> ends = std::minmax(Welded(a), Welded(b));
        for (const int e : m_sides[static_cast<std::size_t>(t)])
            if (e >= 0 && m_ends[static_cast<std::size_t>(e)] == ends)
                return m_uses[static_cast<std::size_t>(e)] > 2;
        return false;
    }

    // Whether turning the triangles (already turned) made a side misoriented that was not.
    bool Broke(const std::vector<int>& turned)
    {
        std::vector<int> now;
        for (const int t : turned)
            for (const int e : m_sides[static_cast<std::size_t>(t)])
                if (e >= 0 && Misoriented(e))
                    now.push_back(e);
        if (now.empty())
            return false;
        for (const int t : turned)
            Turn(t);
        const bool broke = std::any_of(now.begin(), now.end(), [this](int e) { return !Misoriented(e); });
        for (const int t : turned)
            Turn(t);
        return broke;
    }

private:
    int Welded(const CPoint3f* p) const { return m_weld[static_cast<std::size_t>(p - m_pts)]; }
    bool Misoriented(int e) const
    {
        return m_uses[static_cast<std::size_t>(e)] == 2 && m_runsUp[static_cast<std::size_t>(e)] != 1;
    }

    const CPoint3f* m_pts;
    std::vector<int> m_weld;
    std::vector<std::array<int, 3>> m_sides; // per triangle, its sides as they were first counted
    std::vector<std::array<char, 3>> m_up;   // whether the triangle runs that side up now
    std::vector<int> m_uses, m_runsUp;
    std::vector<std::pair<int, int>> m_ends; // lower and higher corner
};

} // namespace

int CTriangulation_Modify::UnifyNormals() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::UnifyNormals")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].set_flag(true);
    CZPK_Array<CTriangle*> queue;
    queue.SetMemStep(1000);
    // Made at the first turn, from the triangles as they came.
    std::unique_ptr<CSideRuns> runs;
    std::vector<CTriangle*> piece;
    std::vector<int> turned;
    // Orients the unreached triangles linked to s like s, across sides of more than two triangles
    // too unless held to a surface's own sides.
    const auto flood = [&](CTriangle* s, bool ownSidesOnly) {
        piece.clear();
        turned.clear();
        s->set_flag(false);
        queue.PushBack(s);
        while (!queue.IsEmpty()) {
            CTriangle* t = queue.Front();
            queue.PopFront();
            piece.push_back(t);
            for (int k = 0; k < 3; ++k) {
                CTriangle* u = t->get_t(k);
                if (!u || !u->get_flag())
                    continue;
                const CPoint3f* a = t->get_pt(k);
                const CPoint3f* b = t->get_pt((k + 1) % 3);
                // Only a link that points back across the same edge tells how the two lie: a
                // degenerate or non-manifold neighbour can hold a link to T on another edge, or none,
                // and would be turned by a corner order that says nothing. Such a triangle is
                // reached through its own links, or starts a piece of its own.
                const int back = tri_slots::SlotAcross(*u, t, a, b);
                if (back < 0 || (ownSidesOnly && runs->Overused(static_cast<int>(t - tris), a, b)))
                    continue;
                if (!(u->get_pt(back) == b && u->get_pt((back + 1) % 3) == a)) {
                    if (!runs)
                        runs = std::make_unique<CSideRuns>(m_triangulation);
                    u->SwitchNormal();
                    runs->Turn(static_cast<int>(u - tris));
                    turned.push_back(static_cast<int>(u - tris));
                }
                u->set_flag(false);
                queue.PushBack(u);
            }
        }
    };
    const auto takeBack = [&] {
        for (const int t : turned) {
            tris[t].SwitchNormal();
            runs->Turn(t);
        }
    };
    // Turning a piece may not make a side misoriented that was not. Where sides of more than two
    // triangles join surfaces that cannot all face one way, each surface is turned on its own; one
    // that still cannot is left as it was.
    int left = 0;
    for (int s = 0; s < n; ++s) {
        if (!tris[s].get_flag())
            continue;
        flood(&tris[s], false);
        if (turned.empty() || !runs->Broke(turned))
            continue;
        takeBack();
        std::vector<CTriangle*> whole = piece;
        std::sort(whole.begin(), whole.end());
        for (CTriangle* t : whole)
            t->set_flag(true);
        for (CTriangle* t : whole) {
            if (!t->get_flag())
                continue;
            flood(t, true);
            if (!turned.empty() && runs->Broke(turned)) {
                takeBack();
                ++left;
            }
        }
    }
    SetAllFlags(true);
    return left;
    VUZ_FRAME_END
}

void CTriangulation_Modify::FlipFlags() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FlipFlags")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].set_flag(!tris[i].get_flag());
    VUZ_FRAME_END
}

void CTriangulation_Modify::MarkEdgeTriangles() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::MarkEdgeTriangles")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i) {
        CTriangle& t = tris[i];
        if (!t.HasNullEdge())
            continue;
        for (int k = 0; k < 3; ++k)
            if (CTriangle* u = t.get_t(k))
                u->set_type(2);
        t.set_type(2);
    }
    VUZ_FRAME_END
}

namespace {

// Per point, its neighbourhood over the point-to-points table: with onlyOuter the points of ring
// depth in the order reached, else every point marked within depth rings in ascending index.
// Marks are cleared only where they were set, so the cost stays with the neighbourhoods.
std::vector<std::vector<CPoint3f*>> Neighbourhoods(CTriangulation& tri, int depth, bool onlyOuter)
{
    const int np = tri.GetNumPts();
    std::vector<std::vector<CPoint3f*>> result(static_cast<size_t>(np));
    if (depth < 1)
        return result;
    CPoint3f* pts = tri.get_Pts();
    std::vector<int> mark(static_cast<size_t>(np), 0);
    std::vector<int> touched, ring, nextRing;
    for (int p = 0; p < np; ++p) {
        touched.clear();
        ring.assign(1, p);
        std::vector<CPoint3f*>& out = result[p];
        for (int r = 1; r <= depth && !ring.empty(); ++r) {
            nextRing.clear();
            for (const int q : ring) {
                const CPtsToPts_Element& row = tri.PtsToPts[q];
                for (int k = 0; k < row.Count(); ++k) {
                    const int m = static_cast<int>(row[k] - pts);
                    if (mark[m] != 0)
                        continue;
                    mark[m] = r;
                    touched.push_back(m);
                    nextRing.push_back(m);
                    if (onlyOuter && r == depth)
                        out.push_back(pts + m);
                }
            }
            ring.swap(nextRing);
        }
        if (!onlyOuter) {
            std::sort(touched.begin(), touched.end());
            for (const int m : touched)
                out.push_back(pts + m);
        }
        for (const int m : touched)
            mark[m] = 0;
    }
    return result;
}

// An averaging pass may fold a coarse part: a point pulled across a long thin face turns it over
// or pushes it through another face, and two points with the same neighbourhood land on each
// other. The guard holds back (keeps where it is) every point whose move in this pass would turn
// a triangle over (against its normal before the pass or before the smoothing), shrink it to no
// area (below a millionth of what it had), fold two triangles at their edge against each other
// further than they stood, put the point exactly where another point is, or make
// two triangles that share no corner cross, until no move does; the points held keep the mesh as
// sound as it was. Where nothing folds, nothing is held and the pass is the plain average.
class CPassHold {
public:
    // The first pass finds the triangles as the smoothing did, and takes its guard for its own.
    CPassHold(const CTriangulation& tri, const CFoldGuard& original, const CEdgeFolds& edges,
              const std::vector<char>& movable, std::vector<CPoint3f>& next, bool firstPass)
        : m_np(tri.GetNumPts()), m_nt(tri.GetNumTris()), m_pts(tri.get_Pts()), m_original(original), m_edges(edges),
          m_made(firstPass ? std::nullopt
                           : std::optional<CFoldGuard>(std::in_place, tri, sAreaFloor::OfOwnArea(1e-6),
                                                       CFoldGuard::ePoints::NotListed)),
          m_pass(m_made ? *m_made : original), m_moves(movable.begin(), movable.end()), m_next(next),
          m_corners(m_pass.Corners())
    {
        // A sliver keeps more than no area against the mesh's size, too, whatever it had.
        if (m_np == 0)
            return;
        CPoint3f lo = m_pts[0], hi = m_pts[0];
        for (int i = 1; i < m_np; ++i) {
            lo = CPoint3f(std::min(lo.x, m_pts[i].x), std::min(lo.y, m_pts[i].y), std::min(lo.z, m_pts[i].z));
            hi = CPoint3f(std::max(hi.x, m_pts[i].x), std::max(hi.y, m_pts[i].y), std::max(hi.z, m_pts[i].z));
        }
        const double dx = hi.x - lo.x, dy = hi.y - lo.y, dz = hi.z - lo.z;
        m_least = 1e-11 * (dx * dx + dy * dy + dz * dz);
    }

    void HoldFolds()
    {
        for (bool held = true; held;) {
            held = HoldTurnedOrFlat();
            held = HoldSamePlaces() || held;
            if (!held)
                held = HoldCrossings();
        }
    }
    // Whether point i, movable in this pass, was left to move.
    bool Moved(int i) const { return m_moves[i] != 0; }

private:
    const CPoint3f& At(int i) const { return m_moves[i] ? m_next[i] : m_pts[i]; }
    bool Whole(int t) const { return m_corners[t][0] >= 0 && m_corners[t][1] >= 0 && m_corners[t][2] >= 0; }
    bool Moves(int t) const
    {
        return Whole(t) && (m_moves[m_corners[t][0]] || m_moves[m_corners[t][1]] || m_moves[m_corners[t][2]]);
    }
    void Hold(int i)
    {
        m_moves[i] = 0;
        m_next[i] = m_pts[i];
    }
    void HoldCorners(int t)
    {
        for (const int i : m_corners[t])
            if (i >= 0 && m_moves[i])
                Hold(i);
    }

    bool HoldTurnedOrFlat()
    {
        bool held = false;
        for (int t = 0; t < m_nt; ++t) {
            if (!Moves(t))
                continue;
            const auto& c = m_corners[t];
            if (!m_pass.Watched(t))
                continue; // no area to keep
            const CFoldGuard::Vec after = CFoldGuard::Normal(At(c[0]), At(c[1]), At(c[2]));
            if (m_pass.Keeps(t, after) && m_original.Faces(t, after) &&
                CFoldGuard::Dot(after, after) > m_least * m_least)
                continue;
            HoldCorners(t);
            held = true;
        }
        for (const CEdgeFolds::sEdge& e : m_edges.Edges()) {
            if (!Moves(e.t) && !Moves(e.u))
                continue;
            const auto& c = m_corners[e.t];
            const auto& d = m_corners[e.u];
            if (!CEdgeFolds::Folds(e, CFoldGuard::Normal(At(c[0]), At(c[1]), At(c[2])),
                                   CFoldGuard::Normal(At(d[0]), At(d[1]), At(d[2]))))
                continue;
            HoldCorners(e.t);
            HoldCorners(e.u);
            held = true;
        }
        return held;
    }

    // Points on one exact place: a moved one gives way to one that stays, else to the lowest.
    bool HoldSamePlaces()
    {
        bool held = false;
        std::vector<std::pair<std::array<float, 3>, int>> places;
        places.reserve(static_cast<size_t>(m_np));
        for (int i = 0; i < m_np; ++i) {
            const CPoint3f& p = At(i);
            places.push_back({{p.x, p.y, p.z}, i});
        }
        std::sort(places.begin(), places.end());
        for (std::size_t a = 0; a < places.size();) {
            std::size_t b = a + 1;
            while (b < places.size() && places[b].first == places[a].first)
                ++b;
            bool stays = false;
            for (std::size_t k = a; b - a > 1 && k < b; ++k)
                stays = stays || !m_moves[places[k].second];
            for (std::size_t k = stays ? a : a + 1; b - a > 1 && k < b; ++k)
                if (m_moves[places[k].second]) {
                    Hold(places[k].second);
                    held = true;
                }
            a = b;
        }
        return held;
    }

    // Pairs that share no corner, have a moved corner and cross.
    bool HoldCrossings()
    {
        return ForEachCrossing(
            m_corners, [this](int i) -> const CPoint3f& { return At(i); }, [this](int t) { return Moves(t); },
            [this](int t, int u) {
                HoldCorners(t);
                HoldCorners(u);
            });
    }

    const int m_np;
    const int m_nt;
    const CPoint3f* m_pts;
    const CFoldGuard& m_original; // the triangles as the smoothing found them
    const CEdgeFolds& m_edges;    // and their edges
    const std::optional<CFoldGuard> m_made;
    const CFoldGuard& m_pass; // as this pass found them, each keeping a millionth of its area
    std::vector<char> m_moves;
    std::vector<CPoint3f>& m_next;
    const std::vector<std::array<int, 3>>& m_corners;
    double m_least = 0; // the least twice-area of any moved triangle
};

// The passes of Smooth: each point to the mean of the centres of its triangles. With a guard
// (holding), each pass's moves go through it and the points it holds back stay where they were
// for that pass; the count of points held in any pass is returned.
template <bool holding>
int SmoothPasses(CTriangulation& tri, int iterations, bool keep_edges)
{
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    CPoint3f* pts = tri.get_Pts();
    const CTriangle* tris = tri.get_Tris();

    if (iterations < 1 || np == 0) {
        tri.Cache.OnPtsModify();
        return 0;
    }
    // Per point where it stands, the sum of the centres of its triangles, their number, and
    // whether keep-edges holds it, in one record of half a line of memory: each corner of a
    // triangle reads and adds to one line. With the points and the sums in two arrays a corner
    // took a line of each, and beyond the cache (a scan of millions of points has more of both
    // than it holds) the pass waited on twice the lines.
    struct SPointSum {
        tri_measure::SVec at;
        tri_measure::SVec sum;
        int32_t count;
        int32_t held;
    };
    static_assert(sizeof(SPointSum) == 32, "two records to a line, none across one");
    const std::unique_ptr<SPointSum[]> work = std::make_unique_for_overwrite<SPointSum[]>(static_cast<size_t>(np));
    SPointSum* const w = work.get();
    for (int i = 0; i < np; ++i)
        w[i] = SPointSum{{pts[i].x, pts[i].y, pts[i].z}, {0.0f, 0.0f, 0.0f}, 0, 0};
    // Which points keep-edges holds is a matter of connectivity: judged once.
    if (keep_edges)
        for (int i = 0; i < np; ++i)
            w[i].held = tri.Analyse.IsPointOnEdge(i) || tri.Analyse.IsPointOnEdgeOfTypeRegion(i, 4);
    // The guard's state: the triangles as the smoothing found them, each pass's candidates and
    // movers, and which points were held back in some pass.
    std::unique_ptr<CFoldGuard> original;
    std::unique_ptr<CEdgeFolds> edges;
    std::vector<CPoint3f> next;
    std::vector<char> movable, everHeld;
    if constexpr (holding) {
        original = std::make_unique<CFoldGuard>(tri, sAreaFloor::OfOwnArea(1e-6), CFoldGuard::ePoints::NotListed);
        edges = std::make_unique<CEdgeFolds>(*original);
        next.resize(static_cast<size_t>(np));
        movable.resize(static_cast<size_t>(np));
        everHeld.resize(static_cast<size_t>(np));
    }
    const auto slot = [pts](const CTriangle& t, int k) { return static_cast<int>(tri_slots::Corner(t, k) - pts); };
    for (int it = 0; it < iterations; ++it) {
        // A centre table made before the first pass is read, as it holds the same values; the
        // later passes work each centre out where they use it, rather than building a table of
        // the whole mesh that the next pass's moves make stale.
        const bool table = it == 0 && tri.TrisCoM.IsComputed();
        for (int t = 0; t < nt; ++t) {
            tri_walk::AskRecordsAhead(tris, t, nt);
            if (t + tri_walk::kAhead < nt) {
                // The records the corners further on will read and add to; the addresses in
                // unsigned arithmetic, as a corner not yet checked may lie anywhere.
                const CTriangle& ahead = tris[t + tri_walk::kAhead];
                for (int k = 0; k < 3; ++k) {
                    const uintptr_t offset = reinterpret_cast<uintptr_t>(tri_slots::Corner(ahead, k)) -
                                             reinterpret_cast<uintptr_t>(pts);
                    tri_walk::AskFor(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(w) +
                                                                   offset / sizeof(CPoint3f) * sizeof(SPointSum)));
                }
            }
            const CTriangle& u = tris[t];
            if (u.get_type() == 4)
                continue;
            const int a = slot(u, 0), b = slot(u, 1), c = slot(u, 2);
            tri_measure::SVec centre;
            if (table) {
                const CPoint3f& m = tri.TrisCoM[t];
                centre = {m.x, m.y, m.z};
            } else {
                centre = tri_measure::Centre(w[a].at, w[b].at, w[c].at);
            }
            for (const int p : {a, b, c}) {
                SPointSum& s = w[p];
                if (s.held)
                    continue;
                s.sum.x += centre.x;
                s.sum.y += centre.y;
                s.sum.z += centre.z;
                ++s.count;
            }
        }
        if constexpr (holding) {
            // Every pass moves the points themselves, so that the guard reads where they stand.
            for (int i = 0; i < np; ++i) {
                const SPointSum& s = w[i];
                movable[i] = s.count > 0;
                if (s.count > 0) {
                    const float n = static_cast<float>(s.count);
                    next[i] = CPoint3f(s.sum.x / n, s.sum.y / n, s.sum.z / n);
                }
            }
            CPassHold hold(tri, *original, *edges, movable, next, it == 0);
            hold.HoldFolds();
            for (int i = 0; i < np; ++i) {
                SPointSum& s = w[i];
                if (s.count > 0) {
                    everHeld[i] = everHeld[i] || !hold.Moved(i);
                    pts[i] = next[i];
                    s.at = {next[i].x, next[i].y, next[i].z};
                }
                s.sum = {0.0f, 0.0f, 0.0f};
                s.count = 0;
            }
            tri.TrisCoM.Clear();
            continue;
        }
        // The last pass moves the points themselves; the others the copies the next one reads.
        const bool last = it + 1 == iterations;
        for (int i = 0; i < np; ++i) {
            SPointSum& s = w[i];
            const float n = static_cast<float>(s.count);
            if (last) {
                if (s.count > 0) {
                    pts[i].x = s.sum.x / n;
                    pts[i].y = s.sum.y / n;
                    pts[i].z = s.sum.z / n;
                }
                continue;
            }
            if (s.count > 0)
                s.at = {s.sum.x / n, s.sum.y / n, s.sum.z / n};
            s.sum = {0.0f, 0.0f, 0.0f};
            s.count = 0;
        }
        tri.TrisCoM.Clear();
    }
    tri.Cache.OnPtsModify();
    return holding ? static_cast<int>(std::count(everHeld.begin(), everHeld.end(), 1)) : 0;
}

// One pass's moves through the guard: each movable point goes to next[i] unless the guard holds
// it back; everHeld gathers the points held in some pass.
void MoveHolding(CTriangulation& tri, const CFoldGuard& original, const CEdgeFolds& edges,
                 const std::vector<char>& movable, std::vector<CPoint3f>& next, std::vector<char>& everHeld,
                 bool firstPass)
{
    CPassHold hold(tri, original, edges, movable, next, firstPass);
    hold.HoldFolds();
    for (int i = 0; i < tri.GetNumPts(); ++i)
        if (movable[i]) {
            everHeld[i] = everHeld[i] || !hold.Moved(i);
            tri.set_Pts(i, next[i]);
        }
}

// The points held back in some pass are counted.
int SmoothOverNeighbourhoods(CTriangulation& tri, int iterations, int depth, bool onlyOuter)
{
    const int np = tri.GetNumPts();
    CPoint3f* pts = tri.get_Pts();
    const std::vector<std::vector<CPoint3f*>> hood = Neighbourhoods(tri, depth, onlyOuter);
    std::vector<char> edge(static_cast<size_t>(np));
    for (int i = 0; i < np; ++i)
        edge[i] = tri.Analyse.IsPointOnEdge(i);
    std::vector<char> movable(static_cast<size_t>(np));
    for (int i = 0; i < np; ++i) {
        bool m = !edge[i] && !hood[i].empty();
        for (size_t k = 0; m && k < hood[i].size(); ++k)
            m = !edge[hood[i][k] - pts];
        movable[i] = m;
    }
    std::vector<CPoint3f> next(static_cast<size_t>(np));
    std::vector<char> everHeld(static_cast<size_t>(np));
    const CFoldGuard original(tri, sAreaFloor::OfOwnArea(1e-6), CFoldGuard::ePoints::NotListed);
    const CEdgeFolds edges(original);
    for (int it = 0; it < iterations; ++it) {
        for (int i = 0; i < np; ++i) {
            if (!movable[i])
                continue;
            CPoint3f s(0.0f, 0.0f, 0.0f);
            for (const CPoint3f* q : hood[i])
                s += *q;
            next[i] = s / static_cast<float>(hood[i].size());
        }
        MoveHolding(tri, original, edges, movable, next, everHeld, it == 0);
    }
    tri.Cache.SetModified();
    return static_cast<int>(std::count(everHeld.begin(), everHeld.end(), 1));
}

// The passes of SmoothByTypeHoldingFolds: the corners of the type's triangles, less those on the
// border of its region where it is kept, each to the mean of its neighbouring points.
int SmoothTypeRegion(CTriangulation& tri, int passes, int type, bool keep_border)
{
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    const CPoint3f* pts = tri.get_Pts();
    std::vector<char> judged(static_cast<size_t>(np)), movable(static_cast<size_t>(np));
    for (int t = 0; t < nt; ++t) {
        const CTriangle& tr = tri.get_Tris(t);
        if (tr.get_type() != type)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (!tr.get_pt(k))
                continue;
            const int i = static_cast<int>(tr.get_pt(k) - pts);
            if (judged[i])
                continue;
            judged[i] = 1;
            movable[i] = !keep_border || !tri.Analyse.IsPointOnEdgeOfTypeRegion(i, type);
        }
    }
    if (passes < 1 || std::find(movable.begin(), movable.end(), 1) == movable.end())
        return 0;
    const CFoldGuard original(tri, sAreaFloor::OfOwnArea(1e-6), CFoldGuard::ePoints::NotListed);
    const CEdgeFolds edges(original);
    std::vector<CPoint3f> next(static_cast<size_t>(np));
    std::vector<char> everHeld(static_cast<size_t>(np));
    for (int pass = 0; pass < passes; ++pass) {
        for (int i = 0; i < np; ++i) {
            if (!movable[i])
                continue;
            const CPtsToPts_Element& row = tri.PtsToPts[i];
            CPoint3f sum(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < row.Count(); ++k)
                sum += *row[k];
            next[i] = row.Count() > 0 ? sum / static_cast<float>(row.Count()) : tri.get_Pts(i);
        }
        MoveHolding(tri, original, edges, movable, next, everHeld, pass == 0);
    }
    tri.Cache.SetModified();
    return static_cast<int>(std::count(everHeld.begin(), everHeld.end(), 1));
}

} // namespace

void CTriangulation_Modify::Smooth(int iterations, bool keep_edges) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::Smooth")
    CHaltUpdate halt;
    SmoothPasses<false>(m_triangulation, iterations, keep_edges);
    VUZ_FRAME_END
}

int CTriangulation_Modify::SmoothHoldingFolds(int iterations, bool keep_edges) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothHoldingFolds")
    CHaltUpdate halt;
    return SmoothPasses<true>(m_triangulation, iterations, keep_edges);
    VUZ_FRAME_END
}

int CTriangulation_Modify::SmoothByTypeHoldingFolds(int passes, int type, bool keep_border) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothByTypeHoldingFolds")
    CHaltUpdate halt;
    return SmoothTypeRegion(m_triangulation, passes, type, keep_border);
    VUZ_FRAME_END
}

int CTriangulation_Modify::SmoothUsingRecursionDepth(int iterations, int depth) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothUsingRecursionDepth")
    if (iterations < 1 || depth < 1)
        return 0;
    return SmoothOverNeighbourhoods(m_triangulation, iterations, depth, false);
    VUZ_FRAME_END
}

int CTriangulation_Modify::SmoothUsingOnlyRecursionDepth(int iterations, int depth) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothUsingOnlyRecursionDepth")
    return SmoothOverNeighbourhoods(m_triangulation, iterations, depth, true);
    VUZ_FRAME_END
}

} // namespace VUZ
