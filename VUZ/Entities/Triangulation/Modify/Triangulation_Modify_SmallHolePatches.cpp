#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_SmallHolePatches.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_SharedWork.h"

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

// Blocks of the point array's bytes, 2^bits long: the points of a block where no point on an open
// side starts all move down by one count, found without a search. About eight blocks to each
// point on an open side keep most blocks clear of them, and the table no longer than a quarter
// of the points' bytes.
int BlockBits(std::size_t ptsBytes, std::size_t edgePoints)
{
    int bits = 12;
    while (bits > 4 && (std::size_t{1} << bits) * 8 * edgePoints > ptsBytes)
        --bits;
    return bits;
}

// Below this many triangles the rewrite is not shared with a helper thread.
constexpr long long kShareRewrite = 1 << 16;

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

void PutIn(CTriangulation& tri, const std::vector<Corners>& patches, const std::vector<int>& openTris)
{
    VUZ_FRAME_BEGIN("VUZ::small_holes::PutIn")
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    const int added = static_cast<int>(patches.size());
    const CPoint3f* const pts = tri.get_Pts();
    const CTriangle* const tris = tri.get_Tris();

    // The corners of the patches, each once.
    std::vector<int32_t> patchPts;
    patchPts.reserve(3 * patches.size());
    for (const Corners& c : patches)
        patchPts.insert(patchPts.end(), c.begin(), c.end());
    std::sort(patchPts.begin(), patchPts.end());
    patchPts.erase(std::unique(patchPts.begin(), patchPts.end()), patchPts.end());

    // The points on open sides and the patch corners ("edge"), and at patch points the mesh's
    // corners that an open side touches, in triangle order.
    std::vector<int32_t> edge(patchPts);
    std::vector<SRunCorner> runs;
    for (const int i : openTris) {
        const CTriangle& t = tris[i];
        const CTriangle* l[3] = {t.get_t1(), t.get_t2(), t.get_t3()};
        const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        for (int k = 0; k < 3; ++k) {
            if (l[k] && l[(k + 2) % 3])
                continue;
            const int p = PointIndex(c[k], pts);
            edge.push_back(p);
            if (std::binary_search(patchPts.begin(), patchPts.end(), p))
                runs.push_back(SRunCorner{p, -1, i + added, k});
        }
    }
    std::sort(edge.begin(), edge.end());
    edge.erase(std::unique(edge.begin(), edge.end()), edge.end());
    const int numEdge = static_cast<int>(edge.size());
    const int inner = np - numEdge;

    // The new order of the points: those on no open side as they come, then the others by
    // position, equal positions by index. newEdge[r] is where edge[r] goes; a point on no open
    // side moves down by the number of edge points before it.
    std::vector<int32_t> byPosition(edge);
    std::sort(byPosition.begin(), byPosition.end(), [pts](int a, int b) { return ByPosition(pts, a, b); });
    std::vector<int32_t> newEdge(edge.size());
    for (int j = 0; j < numEdge; ++j) {
        const auto r = std::lower_bound(edge.begin(), edge.end(), byPosition[static_cast<std::size_t>(j)]) -
                       edge.begin();
        newEdge[static_cast<std::size_t>(r)] = inner + j;
    }
    const auto newIndex = [&edge, &newEdge](int p) {
        const auto at = std::lower_bound(edge.begin(), edge.end(), p);
        const int r = static_cast<int>(at - edge.begin());
        return at != edge.end() && *at == p ? newEdge[static_cast<std::size_t>(r)] : p - r;
    };

    // The runs: per patch point, its patch corners in the order they were made, then the mesh's
    // corners there; the points by their new place, as the rebuild meets them.
    const int meshMember = 3 * added;
    for (SRunCorner& r : runs)
        r.member = meshMember;
    for (int j = 0; j < added; ++j)
        for (int k = 0; k < 3; ++k)
            runs.push_back(SRunCorner{patches[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)], 3 * j + k, j, k});
    for (SRunCorner& r : runs)
        r.point = newIndex(r.point);
    std::sort(runs.begin(), runs.end(), [](const SRunCorner& a, const SRunCorner& b) {
        if (a.point != b.point)
            return a.point < b.point;
        if (a.member != b.member)
            return a.member < b.member;
        return a.tri != b.tri ? a.tri < b.tri : a.corner < b.corner;
    });

    // Per block of the point array's bytes, the first edge point at or after its start: a
    // corner in a block where none starts moves down by that count.
    const std::size_t ptsBytes = sizeof(CPoint3f) * static_cast<std::size_t>(np);
    const int bits = BlockBits(ptsBytes, edge.size());
    std::vector<int32_t> blockFirst((ptsBytes >> bits) + 2);
    for (std::size_t b = 0, r = 0; b < blockFirst.size(); ++b) {
        while (r < edge.size() && sizeof(CPoint3f) * static_cast<std::size_t>(edge[r]) < b << bits)
            ++r;
        blockFirst[b] = static_cast<int32_t>(r);
    }

    // The points on open sides, in their new order, before the others close up over their slots.
    std::vector<CPoint3f> moved;
    moved.reserve(edge.size());
    for (int p : byPosition)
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
        // The runs of points between two edge points each move down as one, in ascending order;
        // then the edge points take the slots at the end.
        const auto movePoints = [&] {
            for (int r = 0, from = 0; r <= numEdge; ++r) {
                const int to = r < numEdge ? edge[static_cast<std::size_t>(r)] : np;
                if (r > 0 && to > from)
                    std::memmove(static_cast<void*>(grownPts + from - r), static_cast<const void*>(grownPts + from),
                                 sizeof(CPoint3f) * static_cast<std::size_t>(to - from));
                from = to + 1;
            }
            for (std::size_t j = 0; j < moved.size(); ++j)
                grownPts[inner + static_cast<int>(j)].RawSet(moved[j]);
        };

        // From the last triangle down, each moves up by the number of patch triangles. A corner
        // is an address only: the triangles are rewritten while the points move.
        const CTriangle fresh;
        const int32_t* const firstIn = blockFirst.data();
        const int32_t* const edgeAt = edge.data();
        const uintptr_t first = reinterpret_cast<uintptr_t>(grownPts);
        const auto corner = [&](CPoint3f* p) {
            const uintptr_t offset = reinterpret_cast<uintptr_t>(p) - first;
            const int32_t lo = firstIn[offset >> bits], hi = firstIn[(offset >> bits) + 1];
            if (lo == hi)
                return p - lo;
            const int32_t index = static_cast<int32_t>(offset / sizeof(CPoint3f));
            const int32_t* at = std::lower_bound(edgeAt + lo, edgeAt + hi, index);
            const std::ptrdiff_t r = at - edgeAt;
            return grownPts + (at != edgeAt + hi && *at == index ? newEdge[static_cast<std::size_t>(r)] : index - r);
        };
        const auto link = [added](CTriangle* u) { return u ? u + added : nullptr; };
        // Triangles [from, to); the records [from, from + added) as they were come from saved
        // when the rewrite of the triangles below has moved others over them.
        const auto rewrite = [&](int from, int to, const CTriangle* saved) {
            for (int i = to - 1; i >= from; --i) {
                const CTriangle& s = saved && i < from + added ? saved[i - from] : grownTris[i];
                CPoint3f* const a = corner(s.get_pt1());
                CPoint3f* const b = corner(s.get_pt2());
                CPoint3f* const c = corner(s.get_pt3());
                CTriangle* const t1 = link(s.get_t1());
                CTriangle* const t2 = link(s.get_t2());
                CTriangle* const t3 = link(s.get_t3());
                Renew(grownTris[i + added], fresh, a, b, c, t1, t2, t3);
            }
        };
        if (ShareWork(nt, kShareRewrite)) {
            // The helper moves the points too, and so rewrites fewer triangles: a point's bytes
            // against a triangle's.
            const long long pointsAsTris = static_cast<long long>(np) * sizeof(CPoint3f) / sizeof(CTriangle);
            const int half = static_cast<int>(std::min<long long>((nt + pointsAsTris) / 2, nt));
            const std::size_t kept = static_cast<std::size_t>(std::min(added, nt - half));
            const std::unique_ptr<unsigned char[]> saved(
                new unsigned char[std::max<std::size_t>(kept, 1) * sizeof(CTriangle)]);
            std::memcpy(saved.get(), static_cast<const void*>(grownTris + half), kept * sizeof(CTriangle));
            const CTriangle* const upper = reinterpret_cast<const CTriangle*>(saved.get());
            RunBeside(
                [&] {
                    movePoints();
                    rewrite(half, nt, upper);
                },
                [&] { rewrite(0, half, nullptr); });
        } else {
            movePoints();
            rewrite(0, nt, nullptr);
        }
        for (int j = 0; j < added; ++j) {
            const Corners& c = patches[static_cast<std::size_t>(j)];
            CTriangle& d = grownTris[j];
            Renew(d, fresh, grownPts + newIndex(c[0]), grownPts + newIndex(c[1]), grownPts + newIndex(c[2]), nullptr,
                  nullptr, nullptr);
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
