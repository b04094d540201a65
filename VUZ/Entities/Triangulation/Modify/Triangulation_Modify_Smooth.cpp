// Orientation of the triangles, the work flags, edge marking and the smoothing of point positions.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace VUZ {

namespace {

// The slot of u whose link is t and whose edge joins a and b (either way), or -1.
int SlotBackTo(const CTriangle& u, const CTriangle* t, const CPoint3f* a, const CPoint3f* b)
{
    for (int j = 0; j < 3; ++j) {
        if (u.get_t(j) != t)
            continue;
        const CPoint3f* p = u.get_pt(j);
        const CPoint3f* q = u.get_pt((j + 1) % 3);
        if ((p == a && q == b) || (p == b && q == a))
            return j;
    }
    return -1;
}

} // namespace

void CTriangulation_Modify::SwitchNormals() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SwitchNormals")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].SwitchNormal();
    VUZ_FRAME_END
}

void CTriangulation_Modify::UnifyNormals() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::UnifyNormals")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].set_flag(true);
    CZPK_Array<CTriangle*> queue;
    queue.SetMemStep(1000);
    for (int s = 0; s < n; ++s) {
        if (!tris[s].get_flag())
            continue;
        tris[s].set_flag(false);
        queue.PushBack(&tris[s]);
        while (!queue.IsEmpty()) {
            CTriangle* t = queue.Front();
            queue.PopFront();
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
                const int back = SlotBackTo(*u, t, a, b);
                if (back < 0)
                    continue;
                if (!(u->get_pt(back) == b && u->get_pt((back + 1) % 3) == a))
                    u->SwitchNormal();
                u->set_flag(false);
                queue.PushBack(u);
            }
        }
    }
    SetAllFlags(true);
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

void CTriangulation_Modify::Smooth(int iterations, bool keep_edges) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::Smooth")
    CHaltUpdate halt;
    CTriangulation& tri = m_triangulation;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    CPoint3f* pts = tri.get_Pts();
    const CTriangle* tris = tri.get_Tris();

    // Which points keep-edges holds is a matter of connectivity: judged once.
    std::vector<char> fixed(static_cast<size_t>(np), 0);
    if (keep_edges && iterations > 0) {
        for (int i = 0; i < np; ++i)
            fixed[i] = tri.Analyse.IsPointOnEdge(i) || tri.Analyse.IsPointOnEdgeOfTypeRegion(i, 4);
    }
    std::vector<CPoint3f> sum(static_cast<size_t>(np));
    std::vector<int> count(static_cast<size_t>(np));
    for (int it = 0; it < iterations; ++it) {
        std::fill(sum.begin(), sum.end(), CPoint3f(0.0f, 0.0f, 0.0f));
        std::fill(count.begin(), count.end(), 0);
        for (int t = 0; t < nt; ++t) {
            if (tris[t].get_type() == 4)
                continue;
            const CPoint3f centre = tri.TrisCoM[t];
            for (int k = 0; k < 3; ++k) {
                const int p = static_cast<int>(tris[t].get_pt(k) - pts);
                if (fixed[p])
                    continue;
                // Working sums outside any tracked array: the operators' rounding, no notice.
                sum[p].x += centre.x;
                sum[p].y += centre.y;
                sum[p].z += centre.z;
                ++count[p];
            }
        }
        for (int i = 0; i < np; ++i)
            if (count[i] > 0) {
                const float c = static_cast<float>(count[i]);
                pts[i].x = sum[i].x / c;
                pts[i].y = sum[i].y / c;
                pts[i].z = sum[i].z / c;
            }
        tri.TrisCoM.Clear();
    }
    tri.Cache.OnPtsModify();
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

using Vec3 = std::array<double, 3>;

Vec3 Corner(const CPoint3f& p) { return {p.x, p.y, p.z}; }

Vec3 Cross(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The normal (twice the area) of every triangle of the mesh as it is; zero for a triangle without
// all three corners.
std::vector<Vec3> TriangleNormals(const CTriangulation& tri)
{
    const CTriangle* tris = tri.get_Tris();
    std::vector<Vec3> normals(static_cast<size_t>(tri.GetNumTris()), Vec3{0, 0, 0});
    for (int t = 0; t < tri.GetNumTris(); ++t) {
        const CPoint3f *a = tris[t].get_pt1(), *b = tris[t].get_pt2(), *c = tris[t].get_pt3();
        if (a && b && c)
            normals[t] = Cross(Corner(*a), Corner(*b), Corner(*c));
    }
    return normals;
}

// Whether segment pq passes through the inside of triangle abc: its ends strictly on the two sides
// of the plane and the crossing point strictly inside the three edges.
bool SegmentThrough(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 n = Cross(a, b, c);
    const double dp = Dot(n, Vec3{p[0] - a[0], p[1] - a[1], p[2] - a[2]});
    const double dq = Dot(n, Vec3{q[0] - a[0], q[1] - a[1], q[2] - a[2]});
    if (!((dp > 0 && dq < 0) || (dp < 0 && dq > 0)))
        return false;
    const double s = dp / (dp - dq);
    const Vec3 x{p[0] + s * (q[0] - p[0]), p[1] + s * (q[1] - p[1]), p[2] + s * (q[2] - p[2])};
    return Dot(Cross(a, b, x), n) > 0 && Dot(Cross(b, c, x), n) > 0 && Dot(Cross(c, a, x), n) > 0;
}

// An averaging pass may fold a coarse part: a point pulled across a long thin face turns it over
// or pushes it through another face, and two points with the same neighbourhood land on each
// other. The guard holds back (keeps where it is) every point whose move in this pass would turn
// a triangle over (against its normal before the pass or before the smoothing), shrink it to no
// area (below a millionth of what it had), put the point exactly where another point is, or make
// two triangles that share no corner cross, until no move does; the points held keep the mesh as
// sound as it was. Where nothing folds, nothing is held and the pass is the plain average.
class CFoldGuard {
public:
    CFoldGuard(const CTriangulation& tri, const std::vector<Vec3>& original, const std::vector<char>& movable,
               std::vector<CPoint3f>& next)
        : m_np(tri.GetNumPts()), m_nt(tri.GetNumTris()), m_pts(tri.get_Pts()), m_original(original),
          m_moves(movable.begin(), movable.end()), m_next(next)
    {
        m_corners.resize(static_cast<size_t>(m_nt));
        const CTriangle* tris = tri.get_Tris();
        for (int t = 0; t < m_nt; ++t)
            for (int k = 0; k < 3; ++k) {
                const CPoint3f* p = tris[t].get_pt(k);
                m_corners[t][k] = p ? static_cast<int>(p - m_pts) : -1;
            }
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
            const Vec3 before = Cross(Corner(m_pts[c[0]]), Corner(m_pts[c[1]]), Corner(m_pts[c[2]]));
            const Vec3 after = Cross(Corner(At(c[0])), Corner(At(c[1])), Corner(At(c[2])));
            const double was = Dot(before, before);
            if (was == 0)
                continue; // no area to keep
            if (Dot(before, after) > 0 && Dot(m_original[t], after) > 0 && Dot(after, after) > 1e-12 * was)
                continue;
            HoldCorners(t);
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

    // Triangles bucketed by their boxes on a grid of about two mean edges; each pair in a cell that
    // shares no corner and has a moved corner is tested.
    bool HoldCrossings()
    {
        Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
        double edges = 0;
        int counted = 0;
        for (int t = 0; t < m_nt; ++t) {
            if (!Whole(t))
                continue;
            for (int k = 0; k < 3; ++k) {
                const Vec3 p = Corner(At(m_corners[t][k]));
                for (int j = 0; j < 3; ++j) {
                    lo[j] = std::min(lo[j], p[j]);
                    hi[j] = std::max(hi[j], p[j]);
                }
            }
            const Vec3 a = Corner(At(m_corners[t][0])), b = Corner(At(m_corners[t][1]));
            edges += std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
            ++counted;
        }
        if (counted < 2)
            return false;
        const double diagonal =
            std::sqrt((hi[0] - lo[0]) * (hi[0] - lo[0]) + (hi[1] - lo[1]) * (hi[1] - lo[1]) + (hi[2] - lo[2]) * (hi[2] - lo[2]));
        const double cell = std::max({2 * edges / counted, diagonal / 200, 1e-30});
        std::array<int64_t, 3> dims{};
        for (int j = 0; j < 3; ++j)
            dims[j] = static_cast<int64_t>((hi[j] - lo[j]) / cell) + 1;
        auto index = [&](double v, int j) {
            return std::clamp<int64_t>(static_cast<int64_t>((v - lo[j]) / cell), 0, dims[j] - 1);
        };
        std::vector<std::pair<int64_t, int>> cells;
        m_boxes.assign(static_cast<size_t>(m_nt), {});
        for (int t = 0; t < m_nt; ++t) {
            if (!Whole(t))
                continue;
            std::array<int64_t, 3> a{}, b{};
            for (int j = 0; j < 3; ++j) {
                float mn = At(m_corners[t][0]).v(j), mx = mn;
                for (const int i : m_corners[t]) {
                    mn = std::min(mn, At(i).v(j));
                    mx = std::max(mx, At(i).v(j));
                }
                m_boxes[t][j] = mn;
                m_boxes[t][j + 3] = mx;
                a[j] = index(mn, j);
                b[j] = index(mx, j);
            }
            for (int64_t x = a[0]; x <= b[0]; ++x)
                for (int64_t y = a[1]; y <= b[1]; ++y)
                    for (int64_t z = a[2]; z <= b[2]; ++z)
                        cells.push_back({(x * dims[1] + y) * dims[2] + z, t});
        }
        std::sort(cells.begin(), cells.end());
        bool held = false;
        for (std::size_t a = 0; a < cells.size();) {
            std::size_t b = a + 1;
            while (b < cells.size() && cells[b].first == cells[a].first)
                ++b;
            for (std::size_t i = a; i < b; ++i)
                for (std::size_t j = i + 1; j < b; ++j) {
                    const int t = cells[i].second, u = cells[j].second;
                    if ((Moves(t) || Moves(u)) && Crossing(t, u)) {
                        HoldCorners(t);
                        HoldCorners(u);
                        held = true;
                    }
                }
            a = b;
        }
        return held;
    }

    bool Crossing(int t, int u) const
    {
        for (int j = 0; j < 3; ++j)
            if (m_boxes[t][j] > m_boxes[u][j + 3] || m_boxes[u][j] > m_boxes[t][j + 3])
                return false;
        const auto &f = m_corners[t], &g = m_corners[u];
        for (const int i : f)
            for (const int j : g)
                if (i == j)
                    return false;
        const Vec3 p[3] = {Corner(At(f[0])), Corner(At(f[1])), Corner(At(f[2]))};
        const Vec3 q[3] = {Corner(At(g[0])), Corner(At(g[1])), Corner(At(g[2]))};
        for (int k = 0; k < 3; ++k)
            if (SegmentThrough(p[k], p[(k + 1) % 3], q[0], q[1], q[2]) ||
                SegmentThrough(q[k], q[(k + 1) % 3], p[0], p[1], p[2]))
                return true;
        return false;
    }

    const int m_np;
    const int m_nt;
    const CPoint3f* m_pts;
    const std::vector<Vec3>& m_original;
    std::vector<char> m_moves;
    std::vector<CPoint3f>& m_next;
    std::vector<std::array<int, 3>> m_corners;
    std::vector<std::array<float, 6>> m_boxes; // per triangle: lowest x, y, z, then highest
};

void SmoothOverNeighbourhoods(CTriangulation& tri, int iterations, int depth, bool onlyOuter)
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
    const std::vector<Vec3> original = iterations > 0 ? TriangleNormals(tri) : std::vector<Vec3>();
    for (int it = 0; it < iterations; ++it) {
        for (int i = 0; i < np; ++i) {
            if (!movable[i])
                continue;
            CPoint3f s(0.0f, 0.0f, 0.0f);
            for (const CPoint3f* q : hood[i])
                s += *q;
            next[i] = s / static_cast<float>(hood[i].size());
        }
        CFoldGuard(tri, original, movable, next).HoldFolds();
        for (int i = 0; i < np; ++i)
            if (movable[i])
                tri.set_Pts(i, next[i]);
    }
    tri.Cache.SetModified();
}

} // namespace

void CTriangulation_Modify::SmoothUsingRecursionDepth(int iterations, int depth) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothUsingRecursionDepth")
    if (iterations < 1 || depth < 1)
        return;
    SmoothOverNeighbourhoods(m_triangulation, iterations, depth, false);
    VUZ_FRAME_END
}

void CTriangulation_Modify::SmoothUsingOnlyRecursionDepth(int iterations, int depth) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothUsingOnlyRecursionDepth")
    SmoothOverNeighbourhoods(m_triangulation, iterations, depth, true);
    VUZ_FRAME_END
}

} // namespace VUZ
