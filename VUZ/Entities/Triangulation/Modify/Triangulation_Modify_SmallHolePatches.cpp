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

// Blocks of the point array's bytes in which a corner finds its move without a look-up.
constexpr int kBlockBits = 12;

// The new place of each point: those on no open side keep their order, each moved down by the
// number of edge points before it; edge point r (of the ascending list) goes to newEdge[r]. A
// corner in a block of the point array's bytes where no edge point starts moves by its block's
// count; any other is looked up, in a table per point where edge points are many (about one
// block in four holds one), else by a search among them. Raw pointers into the tables, handed
// by value: the loops that use it keep them in registers.
struct SPointMoves {
    const int32_t* blockShift; // -1 where an edge point starts
    const int32_t* to;         // per point, or null
    const int32_t* edge;
    const int32_t* edgeEnd;
    const int32_t* newEdge;

    int32_t NewIndex(int32_t index) const
    {
        if (to)
            return to[index];
        const int32_t* const at = std::lower_bound(edge, edgeEnd, index);
        return at != edgeEnd && *at == index ? newEdge[at - edge] : index - static_cast<int32_t>(at - edge);
    }

    // The new address of a corner into pts (the array it points into, before and after).
    CPoint3f* Corner(CPoint3f* p, CPoint3f* pts) const
    {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(pts);
        const int32_t shift = blockShift[offset >> kBlockBits];
        return shift >= 0 ? p - shift : pts + NewIndex(static_cast<int32_t>(offset / sizeof(CPoint3f)));
    }
};

// The tables behind SPointMoves.
class CPointMoves {
public:
    CPointMoves(int np, const std::vector<int32_t>& edge, const std::vector<int32_t>& newEdge)
        : m_edge(edge), m_newEdge(newEdge),
          m_blockShift((sizeof(CPoint3f) * static_cast<std::size_t>(np) >> kBlockBits) + 1, -1)
    {
        // Each block's count, where no edge point starts in it.
        std::size_t r = 0;
        for (std::size_t b = 0; b < m_blockShift.size(); ++b) {
            const std::size_t from = b << kBlockBits, to = (b + 1) << kBlockBits;
            while (r < edge.size() && sizeof(CPoint3f) * static_cast<std::size_t>(edge[r]) < from)
                ++r;
            if (r == edge.size() || sizeof(CPoint3f) * static_cast<std::size_t>(edge[r]) >= to)
                m_blockShift[b] = static_cast<int32_t>(r);
        }
        if (edge.size() * 1024 > static_cast<std::size_t>(np)) {
            m_to.resize(static_cast<std::size_t>(np));
            for (int p = 0, k = 0; p < np; ++p) {
                const bool isEdge = k < static_cast<int>(edge.size()) && edge[static_cast<std::size_t>(k)] == p;
                m_to[static_cast<std::size_t>(p)] = isEdge ? newEdge[static_cast<std::size_t>(k)] : p - k;
                k += isEdge;
            }
        }
    }

    SPointMoves View() const
    {
        return SPointMoves{m_blockShift.data(), m_to.empty() ? nullptr : m_to.data(), m_edge.data(),
                           m_edge.data() + m_edge.size(), m_newEdge.data()};
    }

private:
    const std::vector<int32_t>& m_edge;
    const std::vector<int32_t>& m_newEdge;
    std::vector<int32_t> m_blockShift;
    std::vector<int32_t> m_to;
};

// The triangles [from, to) of the grown array rewritten moved records further on, from the last
// down: corners to their points' new places, links moved with the records, marks fresh. The
// records [from, from + moved) as they were come from saved when the rewrite of the triangles
// below has moved others over them. The values are parameters: stores to the records cannot
// alias them.
template <bool Moving>
void Rewrite(CTriangle* tris, CPoint3f* pts, SPointMoves moves, int moved, const CTriangle& fresh, int from, int to,
             const CTriangle* saved)
{
    const auto link = [moved](CTriangle* u) { return Moving && u ? u + moved : u; };
    const auto one = [&](int i, const CTriangle& s) {
        CPoint3f* const a = moves.Corner(s.get_pt1(), pts);
        CPoint3f* const b = moves.Corner(s.get_pt2(), pts);
        CPoint3f* const c = moves.Corner(s.get_pt3(), pts);
        Renew(tris[i + moved], fresh, a, b, c, link(s.get_t1()), link(s.get_t2()), link(s.get_t3()));
    };
    const int kept = saved ? std::min(from + moved, to) : from;
    for (int i = to - 1; i >= kept; --i)
        one(i, tris[i]);
    for (int i = kept - 1; i >= from; --i)
        one(i, saved[i - from]);
}

// Below this many triangles the rewrite is not shared with helper threads.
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
    // position, equal positions by index.
    std::vector<int32_t> byPosition(edge);
    std::sort(byPosition.begin(), byPosition.end(), [pts](int a, int b) { return ByPosition(pts, a, b); });
    std::vector<int32_t> newEdge(edge.size());
    for (int j = 0; j < numEdge; ++j) {
        const auto r = std::lower_bound(edge.begin(), edge.end(), byPosition[static_cast<std::size_t>(j)]) -
                       edge.begin();
        newEdge[static_cast<std::size_t>(r)] = inner + j;
    }
    const CPointMoves tables(np, edge, newEdge);
    const SPointMoves moves = tables.View();

    // The runs: per patch point, its patch corners in the order they were made, then the mesh's
    // corners there; the points by their new place, as the rebuild meets them.
    const int meshMember = 3 * added;
    for (SRunCorner& r : runs)
        r.member = meshMember;
    for (int j = 0; j < added; ++j)
        for (int k = 0; k < 3; ++k)
            runs.push_back(
                SRunCorner{patches[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)], 3 * j + k, j, k});
    for (SRunCorner& r : runs)
        r.point = moves.NewIndex(r.point);
    std::sort(runs.begin(), runs.end(), [](const SRunCorner& a, const SRunCorner& b) {
        if (a.point != b.point)
            return a.point < b.point;
        if (a.member != b.member)
            return a.member < b.member;
        return a.tri != b.tri ? a.tri < b.tri : a.corner < b.corner;
    });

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
        const auto rewrite = [&](int from, int to, const CTriangle* saved) {
            if (added)
                Rewrite<true>(grownTris, grownPts, moves, added, fresh, from, to, saved);
            else
                Rewrite<false>(grownTris, grownPts, moves, 0, fresh, from, to, saved);
        };
        const int parts = WorkParts(nt, kShareRewrite);
        if (parts > 1) {
            // The last part moves the points too, and so rewrites fewer triangles: a point's
            // bytes against a triangle's.
            const long long pointsAsTris = static_cast<long long>(np) * sizeof(CPoint3f) / sizeof(CTriangle);
            const auto bound = [&](int k) {
                return k == parts ? nt : static_cast<int>(std::min<long long>((nt + pointsAsTris) * k / parts, nt));
            };
            // Each part's first records as they were, before the part below moves others over
            // them.
            std::vector<std::size_t> savedAt(static_cast<std::size_t>(parts) + 1, 0);
            for (int k = 1; k < parts; ++k)
                savedAt[static_cast<std::size_t>(k) + 1] = savedAt[static_cast<std::size_t>(k)] +
                                                           static_cast<std::size_t>(
                                                               std::min(added, bound(k + 1) - bound(k)));
            const std::unique_ptr<unsigned char[]> saved(
                new unsigned char[std::max<std::size_t>(savedAt.back(), 1) * sizeof(CTriangle)]);
            const CTriangle* const savedTris = reinterpret_cast<const CTriangle*>(saved.get());
            for (int k = 1; k < parts; ++k) {
                const std::size_t at = savedAt[static_cast<std::size_t>(k)];
                std::memcpy(saved.get() + at * sizeof(CTriangle), static_cast<const void*>(grownTris + bound(k)),
                            (savedAt[static_cast<std::size_t>(k) + 1] - at) * sizeof(CTriangle));
            }
            RunParts(parts, [&](int k) {
                if (k == parts - 1)
                    movePoints();
                rewrite(bound(k), bound(k + 1), k ? savedTris + savedAt[static_cast<std::size_t>(k)] : nullptr);
            });
        } else {
            movePoints();
            rewrite(0, nt, nullptr);
        }
        for (int j = 0; j < added; ++j) {
            const Corners& c = patches[static_cast<std::size_t>(j)];
            CTriangle& d = grownTris[j];
            Renew(d, fresh, grownPts + moves.NewIndex(c[0]), grownPts + moves.NewIndex(c[1]),
                  grownPts + moves.NewIndex(c[2]), nullptr, nullptr, nullptr);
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
