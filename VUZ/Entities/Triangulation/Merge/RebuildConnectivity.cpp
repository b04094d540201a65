#include "VUZ/Entities/Triangulation/Merge/RebuildConnectivity.h"

#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Debug.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Locks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace VUZ {

template class CParallelLinkListHeader<CRebuildConnectivity>;
template class CParallelLinkListElement<CRebuildConnectivity>;

namespace {

// One open side: the triangle, its two ends in corner order, the side (1: pt1-pt2, 2: pt2-pt3,
// 3: pt3-pt1), and whether it has been linked.
struct sOpenEdge {
    CTriangle* tri;
    CPoint3f* first;
    int firstIndex;
    CPoint3f* second;
    int secondIndex;
    int edge;
    bool used;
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

bool Less(const sBits& a, const sBits& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.w[i] != b.w[i])
            return a.w[i] < b.w[i];
    return false;
}

uint64_t Mix(uint64_t h, uint32_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 31);
}

uint64_t HashPoint(const CPoint3f& p)
{
    const sBits b = Bits(p);
    return Mix(Mix(Mix(0x243f6a8885a308d3ULL, b.w[0]), b.w[1]), b.w[2]);
}

// The same for the unordered pair of a side's two end positions.
uint64_t HashSide(const CPoint3f& a, const CPoint3f& b)
{
    const sBits ba = Bits(a);
    const sBits bb = Bits(b);
    const sBits& lo = Less(bb, ba) ? bb : ba;
    const sBits& hi = Less(bb, ba) ? ba : bb;
    uint64_t h = 0x13198a2e03707344ULL;
    for (int i = 0; i < 3; ++i)
        h = Mix(h, lo.w[i]);
    for (int i = 0; i < 3; ++i)
        h = Mix(h, hi.w[i]);
    return h;
}

struct sKeyed {
    uint64_t key;
    int32_t order;
    bool operator<(const sKeyed& o) const { return key != o.key ? key < o.key : order < o.order; }
};

void SetLink(CTriangle& t, int edge, CTriangle* u)
{
    if (edge == 1)
        t.set_t1(u);
    else if (edge == 2)
        t.set_t2(u);
    else
        t.set_t3(u);
}

bool SameSide(const sOpenEdge& a, const sOpenEdge& b)
{
    return (*a.first == *b.first && *a.second == *b.second) || (*a.first == *b.second && *a.second == *b.first);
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
    for (int i = 0; i < nt; ++i) {
        const std::size_t at = 3 * static_cast<std::size_t>(i);
        corner[at] = tri.Analyse.GetPointIndex(tris[i].get_pt1());
        corner[at + 1] = tri.Analyse.GetPointIndex(tris[i].get_pt2());
        corner[at + 2] = tri.Analyse.GetPointIndex(tris[i].get_pt3());
    }

    // 1. Open sides in triangle order, then t1, t2, t3; their ends form the end-point list.
    tri.PtsToTris.Clear();
    std::vector<sOpenEdge> open;
    for (int i = 0; i < nt; ++i) {
        CTriangle& t = tris[i];
        CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        CTriangle* n[3] = {t.get_t1(), t.get_t2(), t.get_t3()};
        for (int k = 0; k < 3; ++k) {
            if (n[k])
                continue;
            const std::size_t at = 3 * static_cast<std::size_t>(i);
            open.push_back(sOpenEdge{&t, c[k], corner[at + k], c[(k + 1) % 3], corner[at + (k + 1) % 3], k + 1, false});
        }
    }
    clock.ShowClock("-> Time to find all edges and vertexes: ");
    clock.ResetClock();

    // 2. Each unused side links to the first later unused side with the same two end positions.
    // Sides are grouped by a hash of the position pair and kept in record order inside a group,
    // which pairs them exactly as scanning the later records in turn would.
    {
        std::vector<sKeyed> keyed(open.size());
        for (std::size_t r = 0; r < open.size(); ++r)
            keyed[r] = sKeyed{HashSide(*open[r].first, *open[r].second), static_cast<int32_t>(r)};
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t s = 0; s < keyed.size();) {
            std::size_t e = s + 1;
            while (e < keyed.size() && keyed[e].key == keyed[s].key)
                ++e;
            for (std::size_t a = s; a < e; ++a) {
                sOpenEdge& ea = open[static_cast<std::size_t>(keyed[a].order)];
                if (ea.used)
                    continue;
                for (std::size_t b = a + 1; b < e; ++b) {
                    sOpenEdge& eb = open[static_cast<std::size_t>(keyed[b].order)];
                    if (eb.used || !SameSide(ea, eb))
                        continue;
                    SetLink(*ea.tri, ea.edge, eb.tri);
                    SetLink(*eb.tri, eb.edge, ea.tri);
                    ea.used = true;
                    eb.used = true;
                    break;
                }
            }
            s = e;
        }
    }
    clock.ShowClock("-> Time to reconnect triangles: ");
    clock.ResetClock();

    // 3. The end points at one position form a group; every other point of a group is redirected
    // to its lowest index. Each end point is keyed once by a hash of its position, and split by
    // exact position within a hash run, where the lowest index comes first.
    const int np = tri.GetNumPts();
    CPoint3f* pts = tri.get_Pts();
    std::vector<int32_t> target(static_cast<std::size_t>(np));
    for (int i = 0; i < np; ++i)
        target[static_cast<std::size_t>(i)] = i;
    {
        std::vector<uint8_t> seen(static_cast<std::size_t>(np), 0);
        std::vector<sKeyed> keyed;
        keyed.reserve(open.size());
        for (const sOpenEdge& e : open)
            for (const int32_t index : {e.firstIndex, e.secondIndex})
                if (!seen[static_cast<std::size_t>(index)]) {
                    seen[static_cast<std::size_t>(index)] = 1;
                    keyed.push_back(sKeyed{HashPoint(pts[index]), index});
                }
        std::sort(keyed.begin(), keyed.end());
        std::vector<uint8_t> done(keyed.size(), 0);
        for (std::size_t s = 0; s < keyed.size();) {
            std::size_t e = s + 1;
            while (e < keyed.size() && keyed[e].key == keyed[s].key)
                ++e;
            for (std::size_t a = s; a < e; ++a) {
                if (done[a])
                    continue;
                const int32_t lowest = keyed[a].order;
                for (std::size_t b = a + 1; b < e; ++b)
                    if (!done[b] && pts[keyed[b].order] == pts[lowest]) {
                        done[b] = 1;
                        target[static_cast<std::size_t>(keyed[b].order)] = lowest;
                    }
            }
            s = e;
        }
    }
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
