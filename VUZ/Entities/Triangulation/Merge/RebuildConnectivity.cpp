#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"

#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace VUZ {

VUZ_INSTANTIATE_CLASS_LIST(CRebuildConnectivity);

namespace {

// One open side: the triangle, its two end points in corner order and the side (1: pt1-pt2,
// 2: pt2-pt3, 3: pt3-pt1).
struct sOpenEdge {
    int32_t tri;
    int32_t first;
    int32_t second;
    int32_t edge;
};

struct sBits {
    uint32_t w[3];
};

sBits Bits(const CPoint3f& p)
{
    sBits b;
    std::memcpy(b.w, &p.x, 12);
    return b;
}

uint64_t Mix(uint64_t h, uint32_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 31);
}

uint64_t HashBits(const sBits& b) { return Mix(Mix(Mix(0x243f6a8885a308d3ULL, b.w[0]), b.w[1]), b.w[2]); }

void SetLink(CTriangle& t, int edge, CTriangle* u)
{
    if (edge == 1)
        t.set_t1(u);
    else if (edge == 2)
        t.set_t2(u);
    else
        t.set_t3(u);
}

// Each point of `points` gets the lowest index among them of the points at its position (bit
// patterns equal, as points compare). One pass over an open-addressed table of representatives.
void GroupByPosition(const CPoint3f* pts, const std::vector<int32_t>& points, std::vector<int32_t>& group)
{
    std::size_t size = 16;
    while (size < 2 * points.size())
        size *= 2;
    const std::size_t mask = size - 1;
    std::vector<int32_t> table(size, -1);
    std::vector<uint32_t> slot(points.size());
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int32_t index = points[k];
        const sBits b = Bits(pts[index]);
        std::size_t at = static_cast<std::size_t>(HashBits(b)) & mask;
        for (;; at = (at + 1) & mask) {
            int32_t& held = table[at];
            if (held < 0) {
                held = index;
                break;
            }
            if (std::memcmp(&pts[held].x, b.w, 12) == 0) {
                held = std::min(held, index);
                break;
            }
        }
        slot[k] = static_cast<uint32_t>(at);
    }
    for (std::size_t k = 0; k < points.size(); ++k)
        group[static_cast<std::size_t>(points[k])] = table[slot[k]];
}

} // namespace

CRebuildConnectivity::CRebuildConnectivity() : CAbstractEntity(), CParallelLinkListElement<CRebuildConnectivity>() {}

CRebuildConnectivity::~CRebuildConnectivity() = default;

void CRebuildConnectivity::UpdateTriangleVertex(CTriangulation* pTri, int from, int to)
{
    if (from == to)
        return;
    CPoint3f* pts = pTri->get_Pts();
    CPoint3f* pFrom = pts + from;
    CPoint3f* pTo = pts + to;
    const CPtsToTris_Element& row = pTri->PtsToTris[from];
    for (int r = 0; r < row.Count(); ++r) {
        CTriangle* t = row[r];
        if (t->get_pt1() == pFrom)
            t->RawSetPt1(pTo);
        else if (t->get_pt2() == pFrom)
            t->RawSetPt2(pTo);
        else if (t->get_pt3() == pFrom)
            t->RawSetPt3(pTo);
    }
}

void CRebuildConnectivity::RebuildConnectivity(CTriangulation* pTri)
{
    if (!pTri)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CRebuildConnectivity::RebuildConnectivity", "pTri", "Null Pointer");
    CTriangulation& tri = *pTri;
    CHaltUpdate halt;
    CDiagnostics clock;
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();

    // Every corner must be a point of this mesh before anything changes. The corner indices serve
    // every phase below, in place of the point-to-triangles table.
    std::vector<int32_t> corner(3 * static_cast<std::size_t>(nt));
    {
        const CPoint3f* first = tri.get_Pts();
        const int count = tri.GetNumPts();
        const auto pointAt = [&tri](const CPoint3f* p) { return tri.Analyse.GetPointIndex(p); };
        for (int i = 0; i < nt; ++i) {
            const std::size_t at = 3 * static_cast<std::size_t>(i);
            corner[at] = detail::IndexInBlock(tris[i].get_pt1(), first, count, pointAt);
            corner[at + 1] = detail::IndexInBlock(tris[i].get_pt2(), first, count, pointAt);
            corner[at + 2] = detail::IndexInBlock(tris[i].get_pt3(), first, count, pointAt);
        }
    }

    // 1. Open sides in triangle order, then t1, t2, t3; their ends form the end-point list.
    tri.PtsToTris.Clear();
    // Counted first: in a soup every side is open, and growing the list would copy it again and again.
    std::size_t numOpen = 0;
    for (int i = 0; i < nt; ++i)
        numOpen += !tris[i].get_t1() + !tris[i].get_t2() + !tris[i].get_t3();
    std::vector<sOpenEdge> open;
    open.reserve(numOpen);
    for (int i = 0; i < nt; ++i) {
        const CTriangle& t = tris[i];
        const CTriangle* n[3] = {t.get_t1(), t.get_t2(), t.get_t3()};
        const std::size_t at = 3 * static_cast<std::size_t>(i);
        for (int k = 0; k < 3; ++k)
            if (!n[k])
                open.push_back(sOpenEdge{i, corner[at + k], corner[at + (k + 1) % 3], k + 1});
    }
    clock.ShowClock("-> Time to find all edges and vertexes: ");
    clock.ResetClock();

    // The end points at one position form a group, named by its lowest index; target maps every
    // point to its group (a point that ends no open side stays itself). Both the pairing of sides
    // and the redirection of points below read it.
    const int np = tri.GetNumPts();
    CPoint3f* pts = tri.get_Pts();
    std::vector<int32_t> target(static_cast<std::size_t>(np));
    for (int i = 0; i < np; ++i)
        target[static_cast<std::size_t>(i)] = i;
    {
        std::vector<uint8_t> seen(static_cast<std::size_t>(np), 0);
        std::vector<int32_t> ends;
        ends.reserve(open.size());
        for (const sOpenEdge& e : open)
            for (const int32_t index : {e.first, e.second})
                if (!seen[static_cast<std::size_t>(index)]) {
                    seen[static_cast<std::size_t>(index)] = 1;
                    ends.push_back(index);
                }
        GroupByPosition(pts, ends, target);
    }

    // 2. Each unused side links to the first later unused side with the same two end positions,
    // that is the same two groups: within one pair of groups the sides link in record order, the
    // first with the second, the third with the fourth. Sides are bucketed by their lower group in
    // record order and paired through the upper one.
    {
        auto lowOf = [&](const sOpenEdge& e) {
            return std::min(target[static_cast<std::size_t>(e.first)], target[static_cast<std::size_t>(e.second)]);
        };
        auto highOf = [&](const sOpenEdge& e) {
            return std::max(target[static_cast<std::size_t>(e.first)], target[static_cast<std::size_t>(e.second)]);
        };
        std::vector<int32_t> start(static_cast<std::size_t>(np) + 1, 0);
        for (const sOpenEdge& e : open)
            ++start[static_cast<std::size_t>(lowOf(e)) + 1];
        for (int i = 0; i < np; ++i)
            start[static_cast<std::size_t>(i) + 1] += start[static_cast<std::size_t>(i)];
        std::vector<int32_t> fill(start.begin(), start.end() - 1);
        std::vector<int32_t> bucket(open.size());
        for (std::size_t r = 0; r < open.size(); ++r)
            bucket[static_cast<std::size_t>(fill[static_cast<std::size_t>(lowOf(open[r]))]++)] = static_cast<int32_t>(
                r);
        std::vector<int32_t>().swap(fill);
        std::vector<int32_t> waiting(static_cast<std::size_t>(np), -1);
        for (int lo = 0; lo < np; ++lo) {
            const int32_t b0 = start[static_cast<std::size_t>(lo)], b1 = start[static_cast<std::size_t>(lo) + 1];
            for (int32_t b = b0; b < b1; ++b) {
                const sOpenEdge& e = open[static_cast<std::size_t>(bucket[static_cast<std::size_t>(b)])];
                int32_t& w = waiting[static_cast<std::size_t>(highOf(e))];
                if (w < 0) {
                    w = bucket[static_cast<std::size_t>(b)];
                    continue;
                }
                const sOpenEdge& f = open[static_cast<std::size_t>(w)];
                SetLink(tris[f.tri], f.edge, tris + e.tri);
                SetLink(tris[e.tri], e.edge, tris + f.tri);
                w = -1;
            }
            for (int32_t b = b0; b < b1; ++b)
                waiting[static_cast<std::size_t>(
                    highOf(open[static_cast<std::size_t>(bucket[static_cast<std::size_t>(b)])]))] = -1;
        }
    }
    clock.ShowClock("-> Time to reconnect triangles: ");
    clock.ResetClock();

    // 3. Every other point of a group is redirected to its lowest index.
    // The triangles' uses of each point once redirected.
    std::vector<int32_t> uses(static_cast<std::size_t>(np), 0);
    for (int32_t& c : corner) {
        c = target[static_cast<std::size_t>(c)];
        ++uses[static_cast<std::size_t>(c)];
    }
    clock.ShowClock("-> Time to update pointers to lowest vertices: ");
    clock.ResetClock();

    // 4. Unused slots are filled from the end of the array; a moved point takes its error value and
    // extra record along. target becomes each point's final index.
    {
        tri.PtsToTris.Clear();
        int n = np;
        double* err = tri.get_Error();
        CPointEx* ptx = tri.get_Ptx();
        for (int i = 0; i < np; ++i)
            target[static_cast<std::size_t>(i)] = i;
        for (int i = 0; i < n; ++i) {
            if (uses[static_cast<std::size_t>(i)] != 0)
                continue;
            bool moved = false;
            for (int j = n - 1; j > i; --j) {
                --n;
                if (uses[static_cast<std::size_t>(j)] == 0)
                    continue;
                pts[i].RawSet(pts[j]);
                if (err)
                    err[i] = err[j];
                if (ptx)
                    ptx[i] = ptx[j];
                target[static_cast<std::size_t>(j)] = i;
                moved = true;
                break;
            }
            if (!moved)
                --n;
        }
        for (int i = 0; i < nt; ++i) {
            const std::size_t at = 3 * static_cast<std::size_t>(i);
            tris[i].RawSetPt1(pts + target[static_cast<std::size_t>(corner[at])]);
            tris[i].RawSetPt2(pts + target[static_cast<std::size_t>(corner[at + 1])]);
            tris[i].RawSetPt3(pts + target[static_cast<std::size_t>(corner[at + 2])]);
        }
        tri.CheckSpace(n, nt);
        tri.PtsToTris.Clear();
        tri.PtsToPts.Clear();
        tri.Cache.OnTrisModify();
    }
    clock.ShowClock("-> Time to remove null vertices: ");
    clock.ResetClock();
}

void CRebuildConnectivity::RemoveDuplicatePoints(CTriangulation* pTri, CPoint3f position)
{
    if (!pTri)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CRebuildConnectivity::RemoveDuplicatePoints", "pTri", "Null Pointer");
    CTriangulation& tri = *pTri;
    CHaltUpdate halt;
    int k = -1;
    for (int i = 0; i < tri.GetNumPts() && k < 0; ++i)
        if (tri.get_Pts()[i] == position)
            k = i;
    if (k >= 0) {
        const CTriangulation_Modify modify(tri);
        for (int j = k + 1; j < tri.GetNumPts();) {
            if (!(tri.get_Pts()[j] == position)) {
                ++j;
                continue;
            }
            UpdateTriangleVertex(pTri, j, k);
            // The point tables are rebuilt from the redirected triangles before the exchange.
            tri.PtsToTris.Clear();
            tri.PtsToPts.Clear();
            modify.SwapPoints(j, tri.GetNumPts() - 1);
            tri.CheckSpace(tri.GetNumPts() - 1, tri.GetNumTris());
        }
    }
    tri.PtsToPts.Clear();
    tri.PtsToTris.Clear();
    tri.Cache.OnTrisModify();
}

} // namespace VUZ
