#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_SmallHolePatches.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace VUZ::small_holes {

namespace {

// A corner of a triangle of the new layout at a point of a patch, and the member of the point's
// run it belongs to: each patch corner is a member of its own, the mesh's corners at the point
// are one member together (the rebuild never links two of them to each other).
struct SRunCorner {
    int32_t point;
    int32_t member;
    int32_t tri;
    int32_t corner;
};

// A new triangle's record with the given corners and links: the marks of a fresh record, copied
// as raw bytes as the triangle array itself moves its records (a point's assignment would send a
// notice).
inline void Renew(CTriangle& d, const CTriangle& fresh, CPoint3f* a, CPoint3f* b, CPoint3f* c, CTriangle* t1,
                  CTriangle* t2, CTriangle* t3)
{
    std::memcpy(static_cast<void*>(&d), static_cast<const void*>(&fresh), sizeof(CTriangle));
    d.RawSetPt1(a);
    d.RawSetPt2(b);
    d.RawSetPt3(c);
    d.set_t1(t1);
    d.set_t2(t2);
    d.set_t3(t3);
}

// A corner's point (the corner lies in the array), with the index lookups' truncating address
// arithmetic.
inline int PointIndex(const CPoint3f* p, const CPoint3f* first)
{
    return static_cast<int>((reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(first)) / sizeof(CPoint3f));
}

// Blocks of the point array's bytes whose points share one shift when no point on an open side
// starts among them.
constexpr int kBlockBits = 12;
constexpr int32_t kUnset = -2;

bool ByPosition(const CPoint3f* pts, int a, int b)
{
    if (pts[a] < pts[b])
        return true;
    if (pts[b] < pts[a])
        return false;
    return a < b;
}

// The rebuild's weld within one run of corners at one point: an open side at a member's corner is
// linked to the first open side of a later member that ends at the same point.
void LinkRun(CTriangle* tris, const SRunCorner* run, int count)
{
    for (int j = 0; j < count; ++j) {
        CTriangle& t1 = tris[run[j].tri];
        const int k = run[j].corner;
        for (int e = 0; e < 2; ++e) {
            const int a = e == 0 ? (k + 2) % 3 : k;
            const int b = e == 0 ? (k + 2) % 3 : (k + 1) % 3;
            if (t1.get_t(a))
                continue;
            const CPoint3f* end = t1.get_pt(b);
            bool linked = false;
            for (int j2 = j + 1; j2 < count && !linked; ++j2) {
                if (run[j2].member == run[j].member)
                    continue;
                CTriangle& t2 = tris[run[j2].tri];
                const int k2 = run[j2].corner;
                for (int e2 = 0; e2 < 2; ++e2) {
                    const int a2 = e2 == 0 ? (k2 + 2) % 3 : k2;
                    const int b2 = e2 == 0 ? (k2 + 2) % 3 : (k2 + 1) % 3;
                    if (!t2.get_t(a2) && t2.get_pt(b2) == end) {
                        t1.set_t(a, &t2);
                        t2.set_t(a2, &t1);
                        linked = true;
                        break;
                    }
                }
            }
        }
    }
}

} // namespace

void PutIn(CTriangulation& tri, const std::vector<Corners>& patches,
           const CZPK_Array<CTriangulation_Extract::sOrderedEdge>& loops, long long openSides)
{
    VUZ_FRAME_BEGIN("VUZ::small_holes::PutIn")
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    const int added = static_cast<int>(patches.size());

    // Marks per point: 1 on an open side, 2 a corner of a patch; the points of either kind listed.
    std::vector<unsigned char> mark(static_cast<std::size_t>(np), 0);
    std::vector<int32_t> edge;
    const auto onEdge = [&mark, &edge](int p, unsigned char bit) -> unsigned char& {
        unsigned char& m = mark[static_cast<std::size_t>(p)];
        if (!m)
            edge.push_back(p);
        m |= bit;
        return m;
    };
    for (const Corners& c : patches)
        for (int p : c)
            onEdge(p, 2);

    // The points on open sides and, at patch points, the mesh's corners that an open side
    // touches, in triangle order. The loops name the open sides (triangle, side) when each edge
    // is exactly one open side of its triangle in its direction and, with repeats left out, they
    // are as many as the search met: then the triangles need not be looked through again.
    std::vector<SRunCorner> runs;
    const CPoint3f* const pts = tri.get_Pts();
    const CTriangle* const tris = tri.get_Tris();
    std::vector<std::pair<int32_t, int32_t>> sides;
    bool named = true;
    for (int h = 0; h < loops.Count() && named; ++h) {
        const CTriangulation_Extract::sOrderedEdge& loop = loops[h];
        for (int k = 0; k < loop.triIndices.Count() && named; ++k) {
            const int i = loop.triIndices[k];
            const CTriangle& t = tris[i];
            const CPoint3f* from = pts + loop.ptIndices[k];
            const CPoint3f* end = pts + loop.ptIndices[k + 1];
            int side = -1, matches = 0;
            for (int c = 0; c < 3; ++c)
                if (!t.get_t(c) && t.get_pt(c) == from && t.get_pt((c + 1) % 3) == end) {
                    side = c;
                    ++matches;
                }
            named = matches == 1;
            sides.push_back({i, side});
        }
    }
    if (named) {
        std::sort(sides.begin(), sides.end());
        sides.erase(std::unique(sides.begin(), sides.end()), sides.end());
        named = static_cast<long long>(sides.size()) == openSides;
    }
    const auto touch = [&](int i, int k, const CPoint3f* corner) {
        const int p = PointIndex(corner, pts);
        if (onEdge(p, 1) & 2)
            runs.push_back(SRunCorner{p, -1, i + added, k});
    };
    if (named) {
        for (const auto& [i, side] : sides) {
            const int next = (side + 1) % 3;
            touch(i, side, tris[i].get_pt(side));
            touch(i, next, tris[i].get_pt(next));
        }
        // A corner between two open sides of its triangle comes twice.
        std::sort(runs.begin(), runs.end(), [](const SRunCorner& a, const SRunCorner& b) {
            return a.point != b.point ? a.point < b.point : a.tri != b.tri ? a.tri < b.tri : a.corner < b.corner;
        });
        runs.erase(std::unique(runs.begin(), runs.end(),
                               [](const SRunCorner& a, const SRunCorner& b) {
                                   return a.point == b.point && a.tri == b.tri && a.corner == b.corner;
                               }),
                   runs.end());
    } else {
        for (int i = 0; i < nt; ++i) {
            const CTriangle& t = tris[i];
            const CTriangle* l[3] = {t.get_t1(), t.get_t2(), t.get_t3()};
            if (l[0] && l[1] && l[2])
                continue;
            const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
            for (int k = 0; k < 3; ++k)
                if (!l[k] || !l[(k + 2) % 3])
                    touch(i, k, c[k]);
        }
    }

    // The new order of the points: those on no open side as they come, then the others (every
    // patch corner among them) by position, equal positions by index.
    std::sort(edge.begin(), edge.end(), [pts](int a, int b) { return ByPosition(pts, a, b); });
    const int inner = np - static_cast<int>(edge.size());
    const std::unique_ptr<int32_t[]> to(new int32_t[static_cast<std::size_t>(np)]);
    for (std::size_t j = 0; j < edge.size(); ++j)
        to[static_cast<std::size_t>(edge[j])] = inner + static_cast<int>(j);

    // The runs: per patch point, its patch corners in the order they were made, then the mesh's
    // corners there; the points by position, as the rebuild meets them.
    const int meshMember = 3 * added;
    for (SRunCorner& r : runs)
        r.member = meshMember;
    for (int j = 0; j < added; ++j)
        for (int k = 0; k < 3; ++k)
            runs.push_back(SRunCorner{patches[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)], 3 * j + k, j, k});
    std::sort(runs.begin(), runs.end(), [&to](const SRunCorner& a, const SRunCorner& b) {
        const int32_t pa = to[static_cast<std::size_t>(a.point)], pb = to[static_cast<std::size_t>(b.point)];
        if (pa != pb)
            return pa < pb;
        if (a.member != b.member)
            return a.member < b.member;
        return a.tri != b.tri ? a.tri < b.tri : a.corner < b.corner;
    });

    // The points on open sides, in their new order, before the others close up over their slots.
    std::vector<CPoint3f> moved;
    moved.reserve(edge.size());
    for (int p : edge)
        moved.push_back(pts[p]);
    const ERenderType render = tri.GetRenderType();
    {
        CHaltUpdate halt;
        tri.FreePtx();
        tri.FreeErr();
        tri.CheckSpace(np, nt + added);
        // The arrays as they stand after the growth (the points stay where they are).
        CPoint3f* const grownPts = tri.get_Pts();
        CTriangle* const grownTris = tri.get_Tris();
        // Each point on no open side moves down (or stays), so one pass upwards keeps every one
        // not yet moved. Per block of the point array's bytes, how far its points move down, or
        // -1 where a point on an open side starts in it: the corners of most triangles find their
        // new point from their address and that short table, without a division or a look-up in
        // a table as long as the points.
        std::vector<int32_t> blockShift((sizeof(CPoint3f) * static_cast<std::size_t>(np) >> kBlockBits) + 1, kUnset);
        for (int p = 0, q = 0; p < np; ++p) {
            int32_t& shift = blockShift[sizeof(CPoint3f) * static_cast<std::size_t>(p) >> kBlockBits];
            if (mark[static_cast<std::size_t>(p)]) {
                shift = -1;
                continue;
            }
            if (shift == kUnset)
                shift = p - q;
            to[static_cast<std::size_t>(p)] = q;
            grownPts[q++].RawSet(grownPts[p]);
        }
        for (std::size_t j = 0; j < moved.size(); ++j)
            grownPts[inner + static_cast<int>(j)].RawSet(moved[j]);
        // From the last triangle down, each moves up by the number of patch triangles.
        const CTriangle fresh;
        const int32_t* const shifts = blockShift.data();
        const uintptr_t first = reinterpret_cast<uintptr_t>(grownPts);
        const auto corner = [grownPts, first, shifts, &to](CPoint3f* p) {
            const uintptr_t offset = reinterpret_cast<uintptr_t>(p) - first;
            const int32_t shift = shifts[offset >> kBlockBits];
            return shift >= 0 ? p - shift : grownPts + to[offset / sizeof(CPoint3f)];
        };
        const auto link = [added](CTriangle* u) { return u ? u + added : nullptr; };
        for (int i = nt - 1; i >= 0; --i) {
            const CTriangle& s = grownTris[i];
            CPoint3f* const a = corner(s.get_pt1());
            CPoint3f* const b = corner(s.get_pt2());
            CPoint3f* const c = corner(s.get_pt3());
            CTriangle* const t1 = link(s.get_t1());
            CTriangle* const t2 = link(s.get_t2());
            CTriangle* const t3 = link(s.get_t3());
            Renew(grownTris[i + added], fresh, a, b, c, t1, t2, t3);
        }
        for (int j = 0; j < added; ++j) {
            const Corners& c = patches[static_cast<std::size_t>(j)];
            CTriangle& d = grownTris[j];
            Renew(d, fresh, grownPts + to[static_cast<std::size_t>(c[0])], grownPts + to[static_cast<std::size_t>(c[1])],
                  grownPts + to[static_cast<std::size_t>(c[2])], nullptr, nullptr, nullptr);
        }
        for (std::size_t r = 0; r < runs.size();) {
            std::size_t e = r + 1;
            while (e < runs.size() && runs[e].point == runs[r].point)
                ++e;
            LinkRun(grownTris, runs.data() + r, static_cast<int>(e - r));
            r = e;
        }
    }
    // What the rebuild's reset leaves: no layer, default settings, the render type put back.
    static_cast<CRealEntity&>(tri).Reset();
    tri.SetTransparent(false);
    tri.SetSignedErrors(false);
    tri.SetTriangleColours(false);
    tri.SetExactGrowth(false);
    tri.Cache.Reset();
    tri.SetRenderType(RENDER_SOLID);
    tri.SetRenderType(render);
    VUZ_FRAME_END
}

} // namespace VUZ::small_holes
