/*
 * Checks the structure of a triangle mesh and records what it finds as indices, which the Display
 * methods turn into text and marker points. CheckTriangle examines corners, neighbour links and
 * open edges in one walk; the duplicate searches compare corner positions (CheckForDuplicateTris)
 * or point indices (CheckForDuplicates). The checks add to the record they are given, so several
 * can share one. Of them only CheckTriangle gives the record its mesh, which
 * DisplayAllErrorsInTriangulation needs, so it has to run before that display. Records hold
 * indices and refer to the mesh, which must therefore still exist with the same numbering when
 * they are displayed.
 */
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse_Integrity.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/TriangleWalk.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_TriangleMeasures.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VUZ {

namespace {

// Position of t in the triangle array first[0 .. count), -1 when it is no element of it.
int TrianglePosition(const CTriangle* first, int count, const CTriangle* t)
{
    // The last argument answers for an address outside the block. Here it gives -1 and lets the
    // caller record the finding; pointIndex in CheckTriangle passes GetPointIndex instead, which
    // raises.
    return detail::IndexInBlock(t, first, count, [](const CTriangle*) { return -1; });
}

// 1, 2 or 3 when u's t1, t2 or t3 (in that order) is t; 0 when none is.
int BackSlot(const CTriangle& u, const CTriangle* t)
{
    // Counting from 1 leaves 0 free for "none". The side of u found here runs from corner back - 1
    // to corner back % 3. If t is in two slots, the first counts.
    if (u.get_t1() == t)
        return 1;
    if (u.get_t2() == t)
        return 2;
    if (u.get_t3() == t)
        return 3;
    return 0;
}

// The same three corner points, in any order.
bool SameCorners(const CTriangle& a, const CTriangle& b)
{
    // Compares addresses, not positions: corners at equal coordinates but held as separate points
    // are different here.
    const CPoint3f* pa[3] = {a.get_pt1(), a.get_pt2(), a.get_pt3()};
    const CPoint3f* pb[3] = {b.get_pt1(), b.get_pt2(), b.get_pt3()};
    std::sort(pa, pa + 3);
    std::sort(pb, pb + 3);
    return pa[0] == pb[0] && pa[1] == pb[1] && pa[2] == pb[2];
}

// The cross product in float has three zero components.
bool ZeroCross(const tri_measure::SVec& a, const tri_measure::SVec& b)
{
    // There is no tolerance: only an exact zero counts, so a very thin triangle passes. (1, 2, 0)
    // and (2, 4, 0) are parallel and give 1 * 4 - 2 * 2 = 0.
    const float cx = a.y * b.z - a.z * b.y;
    const float cy = a.z * b.x - a.x * b.z;
    const float cz = a.x * b.y - a.y * b.x;
    return cx == 0.0f && cy == 0.0f && cz == 0.0f; // -0.0 counts as zero
}

// A side with no usable neighbour: the triangle, the side 0..2 and a key that is the same for
// sides between the same two points.
struct OpenEdge {
    int32_t tri;
    int32_t edge;
    int64_t key;
};

void NeedRecord(const void* p, const char* function, const char* param)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, param, "Null Pointer");
}

CPoint3f Centre(const CTriangulation* tris, int i) { return const_cast<CTriangulation*>(tris)->TrisCoM[i]; }

// The set is not deleted here. Each display method fills it, calls UnlockIfCreator and does not
// touch it again.
CPointSet* NewMarkerSet() { return new CPointSet(); }

// The second triangle is the one reported and marked as the duplicate; the first is the one it
// repeats.
void AddDuplicate(CTriangleCheckerResults& r, int first, int second)
{
    r.m_DuplicateTris.PushBack(sDuplicateTriangle{first, second});
    r.SetTriangleCheckStatus(false);
}

// ---- the quick look for triangles on the same corner positions ----

uint64_t Mix(uint64_t z)
{
    // Each step can be undone (a shifted xor, a product with an odd number modulo 2^64), so
    // different inputs never give the same output. Zero maps to zero, which is why a key of 0 can
    // occur.
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Of the position's bit patterns, so that positions equal as SSortedVertices compares them
// (bitwise) have equal keys.
uint64_t PositionKey(const CPoint3f& p)
{
    // The step through uint32_t stops a negative pattern from being sign-extended over the half
    // that holds y. As bit patterns, 0.0 and -0.0 give different keys.
    const uint64_t xy = static_cast<uint32_t>(std::bit_cast<int32_t>(p.x)) |
                        static_cast<uint64_t>(static_cast<uint32_t>(std::bit_cast<int32_t>(p.y))) << 32;
    return Mix(Mix(xy) ^ (static_cast<uint32_t>(std::bit_cast<int32_t>(p.z)) + 0x9e3779b97f4a7c15ull));
}

// The same for the three corners in any order.
uint64_t CornersKey(const CPoint3f& a, const CPoint3f& b, const CPoint3f& c)
{
    uint64_t k[3] = {PositionKey(a), PositionKey(b), PositionKey(c)};
    // Three compare-and-swaps sort the three keys, so all six orders of the corners give one
    // result.
    if (k[0] > k[1])
        std::swap(k[0], k[1]);
    if (k[1] > k[2])
        std::swap(k[1], k[2]);
    if (k[0] > k[1])
        std::swap(k[0], k[1]);
    // Nested rather than a plain xor, in which two equal corners would cancel out and leave only
    // the third.
    return Mix(k[0] ^ Mix(k[1] ^ Mix(k[2])));
}

// False only when no two triangles lie on the same three corner positions: then the exact search,
// whose sort of the whole mesh costs many times more, has nothing to find. Equal positions give
// equal keys. The keys are dealt by their top bits into buckets of some thousands as they are made,
// each bucket a chain of blocks filled in turn, and each bucket looks for a repeated key in a hash
// table that fits the cache. A repeated key, and a triangle without its three corners, send the
// caller to the exact search.
bool MayShareCornerPositions(const CTriangulation& tris)
{
    // Few buckets keep the blocks being filled in the first cache; a bucket's table of twice its
    // keys stays in the second.
    constexpr int64_t kBucket = 12288;
    const int n = tris.GetNumTris();
    if (n < 2)
        return false;
    const CTriangle* all = tris.get_Tris();
    // The fewest top bits that bring the average bucket to kBucket or less, at most 16. For 100000
    // triangles 3 bits still leave 12500, so 4 are used: 16 buckets of about 6250.
    int bits = 0;
    while (bits < 16 && (static_cast<int64_t>(n) >> bits) > kBucket)
        ++bits;
    const std::size_t buckets = std::size_t{1} << bits;
    // With no bits the shift would be by 64, which is undefined for a 64-bit value, so the single
    // bucket is a case of its own.
    const auto bucketOf = [bits](uint64_t key) { return bits == 0 ? 0 : static_cast<std::size_t>(key >> (64 - bits)); };
    // Every bucket leaves at most one block part-filled.
    constexpr int32_t kBlock = 256;
    // 100000 triangles in 16 buckets give 390 + 16 + 1 = 407 blocks, so the pool cannot run out
    // while it is filled.
    const std::size_t blocks = static_cast<std::size_t>(n) / kBlock + buckets + 1;
    // Not cleared first: every key is written before it is read, and clearing would bring the
    // whole pool into the cache once more.
    const std::unique_ptr<uint64_t[]> pool = std::make_unique_for_overwrite<uint64_t[]>(blocks * kBlock);
    std::vector<int32_t> chain(blocks, -1); // the bucket's next block
    // Every bucket starts as if its block were full, so its first key fetches a block through the
    // same branch as later ones.
    std::vector<int32_t> first(buckets, -1), last(buckets, -1), fill(buckets, kBlock);
    std::vector<int32_t> size(buckets, 0);
    int32_t taken = 0;
    for (int i = 0; i < n; ++i) {
        tri_walk::AskAhead(all, i, n);
        const CTriangle& t = all[i];
        if (!t.get_pt1() || !t.get_pt2() || !t.get_pt3())
            return true;
        const uint64_t key = CornersKey(*t.get_pt1(), *t.get_pt2(), *t.get_pt3());
        const std::size_t b = bucketOf(key);
        // The new block is linked behind the bucket's last one, or starts the chain when there is
        // none.
        if (fill[b] == kBlock) {
            if (last[b] >= 0)
                chain[static_cast<std::size_t>(last[b])] = taken;
            else
                first[b] = taken;
            last[b] = taken++;
            fill[b] = 0;
        }
        pool[static_cast<std::size_t>(last[b]) * kBlock + static_cast<std::size_t>(fill[b]++)] = key;
        ++size[b];
    }
    // Open addressing over the low bits; 0 marks a free slot, so key 0 is counted aside.
    const int32_t widest = *std::max_element(size.begin(), size.end());
    // Sized once for the fullest bucket by the same doubling as the mask below, so each bucket's
    // part fits: 5000 keys need 16384 slots.
    std::size_t room = 4;
    while (room < 2 * static_cast<std::size_t>(widest))
        room *= 2;
    std::vector<uint64_t> table(room);
    for (std::size_t b = 0; b < buckets; ++b) {
        if (size[b] < 2)
            continue;
        // At least two slots for each key, so a probe always comes to a free slot and ends. Five
        // keys give a mask of 15, that is 16 slots.
        std::size_t mask = 3;
        while (mask + 1 < 2 * static_cast<std::size_t>(size[b]))
            mask = 2 * mask + 1;
        // Clears only the part this bucket uses; the rest may still hold keys of earlier buckets.
        std::fill(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(mask + 1), 0);
        bool zero = false;
        for (int32_t k = first[b]; k >= 0; k = chain[static_cast<std::size_t>(k)]) {
            const uint64_t* keys = pool.get() + static_cast<std::size_t>(k) * kBlock;
            // Only the last block of a chain can be part-filled. The pool beyond its fill was
            // never written and must not be read.
            const int32_t count = k == last[b] ? fill[b] : kBlock;
            for (int32_t m = 0; m < count; ++m) {
                const uint64_t key = keys[m];
                if (key == 0) {
                    if (zero)
                        return true;
                    zero = true;
                    continue;
                }
                // The low bits choose the slot because the top bits are alike for all keys of a
                // bucket and would crowd them together.
                std::size_t slot = static_cast<std::size_t>(key) & mask;
                while (table[slot] != 0) {
                    // Equal keys may still come from different positions. That costs only the
                    // exact search, which then decides.
                    if (table[slot] == key)
                        return true;
                    slot = (slot + 1) & mask;
                }
                table[slot] = key;
            }
        }
    }
    return false;
}

} // namespace

// ---- the sorted-corner record ----

CTriangulation_Analyse_Integrity::SSortedVertices::SSortedVertices(int tri, const CPoint3f& a, const CPoint3f& b,
                                                                   const CPoint3f& c)
    : m_tri(tri)
{
    m_pts[0].RawSet(a);
    m_pts[1].RawSet(b);
    m_pts[2].RawSet(c);
    // With the corners in sorted order, triangles on the same positions compare equal whichever
    // corner they start from and whichever way round they run.
    CZPK_Array_Sortable<CPoint3f>::Sort(m_pts, 3);
}

CTriangulation_Analyse_Integrity::SSortedVertices&
CTriangulation_Analyse_Integrity::SSortedVertices::operator=(const SSortedVertices& o)
{
    m_tri = o.m_tri;
    for (int k = 0; k < 3; ++k)
        m_pts[k].RawSet(o.m_pts[k]);
    return *this;
}

bool CTriangulation_Analyse_Integrity::SSortedVertices::operator==(const SSortedVertices& o) const
{
    return m_pts[0] == o.m_pts[0] && m_pts[1] == o.m_pts[1] && m_pts[2] == o.m_pts[2];
}

bool CTriangulation_Analyse_Integrity::SSortedVertices::operator<(const SSortedVertices& o) const
{
    // The first corner that differs decides. The triangle number takes no part, so records on the
    // same corners are equal and come out of the sort next to each other.
    for (int k = 0; k < 3; ++k) {
        if (m_pts[k] != o.m_pts[k])
            return m_pts[k] < o.m_pts[k];
    }
    return false;
}

// ---- result records ----

CTriangleCheckerResults::CTriangleCheckerResults() : m_bStatus(true), m_pTris(nullptr) {}

// Every finding, the status and the triangulation they belong to.
CTriangleCheckerResults::CTriangleCheckerResults(const CTriangleCheckerResults& other) = default;

CTriangleCheckerResults& CTriangleCheckerResults::operator=(const CTriangleCheckerResults& other) = default;

CTriangleCheckerResults::~CTriangleCheckerResults() {}

// Goes through the findings kind by kind, writing lines and adding a marker for each, then sums
// them up in one warning. Needs the mesh set by CheckTriangle and raises without it.
void CTriangleCheckerResults::DisplayAllErrorsInTriangulation()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangleCheckerResults::DisplayAllErrorsInTriangulation")
    NeedRecord(m_pTris, "VUZ::CTriangleCheckerResults::DisplayAllErrorsInTriangulation", "m_pTris");
    Output.ShowText(" Triangulation integrity result of %s", m_pTris->GetName().GetString());
    // The status alone decides here: when it is still true, no list is looked at.
    if (m_bStatus) {
        Output.ShowText("  There are no errors in this Triangle Set");
        // What "no errors" covers: the mesh may still cross itself or face inward.
        Output.ShowText("  Checked: degenerate triangles, neighbour links and open edges that meet%s; not checked: "
                        "crossing faces and orientation",
                        m_bDuplicatesSearched ? ", duplicate triangles" : "");
        return;
    }
    CPointSet* markers = NewMarkerSet();
    const auto mark = [&](int tri) { markers->Modify.AddPoint(Centre(m_pTris, tri), false); };
    // Each kind of finding shows its first lines and then their count, as repeated warnings are
    // folded: a messy scan would flood the window. Every finding is marked all the same.
    constexpr int kShown = 10;
    // With 37 findings the loop writes ten lines and this adds "... and 27 more like it".
    const auto folded = [](int count) {
        if (count > kShown)
            Output.ShowText("  ... and %d more like it", count - kShown);
    };
    for (int i = 0; i < m_DegenerateTris.Count(); ++i) {
        if (i < kShown)
            Output.ShowText("  Triangle %d is degenerate.", m_DegenerateTris[i]);
        mark(m_DegenerateTris[i]);
    }
    folded(m_DegenerateTris.Count());
    for (int i = 0; i < m_DuplicateTris.Count(); ++i) {
        const sDuplicateTriangle& d = m_DuplicateTris[i];
        if (i < kShown)
            Output.ShowText("  Triangle %d is a duplicate of triangle %d.", d.second, d.first);
        mark(d.second);
    }
    folded(m_DuplicateTris.Count());
    for (int i = 0; i < m_InvalidNeighbours.Count(); ++i) {
        const sInvalidNeighbour& d = m_InvalidNeighbours[i];
        if (i < kShown)
            Output.ShowText("  The triangle %d, neighbour %d : Do not exist within the triangulation!", d.tri,
                            d.neighbour);
        mark(d.tri);
    }
    folded(m_InvalidNeighbours.Count());
    for (int i = 0; i < m_TrisWithoutNeighbours.Count(); ++i) {
        if (i < kShown)
            Output.ShowText("  Triangle %d has no neighbours assigned.", m_TrisWithoutNeighbours[i]);
        mark(m_TrisWithoutNeighbours[i]);
    }
    folded(m_TrisWithoutNeighbours.Count());
    for (int i = 0; i < m_NonMatchNeighbours.Count(); ++i) {
        const sNonMatchNeighbour& d = m_NonMatchNeighbours[i];
        mark(d.tri);
        if (i < kShown)
            Output.ShowText("  Neighbour number %d of triangle %d does not point back (neighbour index: %d).",
                            d.neighbour, d.tri, d.neighbourIndex);
    }
    folded(m_NonMatchNeighbours.Count());
    for (int i = 0; i < m_MisMatchNeighbourPoints.Count(); ++i) {
        const sMisMatchNeighbourPoints& d = m_MisMatchNeighbourPoints[i];
        mark(d.tri);
        if (i < kShown)
            Output.ShowText("  Neighbour number %d for triangle %d has unexpected points", d.neighbour + 1, d.tri);
    }
    folded(m_MisMatchNeighbourPoints.Count());
    for (int i = 0; i < m_UnConnectedEdges.Count(); ++i) {
        const sUnConnectedEdge& d = m_UnConnectedEdges[i];
        if (i < kShown)
            Output.ShowText("  Unconnected edge %d of triangle %d shares vertices with unconnected edge %d of "
                            "triangle %d",
                            d.firstEdge, d.firstTri, d.secondEdge, d.secondTri);
        // One marker for each pair, on the first triangle; the second is named in the text only.
        mark(d.firstTri);
    }
    folded(m_UnConnectedEdges.Count());
    for (int i = 0; i < m_UnusedVertices.Count(); ++i) {
        if (i < kShown)
            Output.ShowText("  Vertex %d is unused.", m_UnusedVertices[i]);
        markers->Modify.AddPoint(m_pTris->get_Pts(m_UnusedVertices[i]), false);
    }
    folded(m_UnusedVertices.Count());
    markers->SetRenderSize(3.0f);
    markers->UnlockIfCreator();
    // The findings count in the run: one warning that sums them up.
    std::string found;
    // Builds a list such as "2 degenerate triangles, 1 unused vertex", leaving out kinds without
    // findings.
    const auto count = [&found](int n, const char* one, const char* many) {
        if (n > 0)
            found += (found.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
    };
    count(m_DegenerateTris.Count(), "degenerate triangle", "degenerate triangles");
    // A triangle found a duplicate by both searches, or of several others, counts once.
    std::vector<char> duplicate(static_cast<std::size_t>(m_pTris->GetNumTris()), 0);
    int duplicates = 0;
    for (int i = 0; i < m_DuplicateTris.Count(); ++i) {
        const int t = m_DuplicateTris[i].second;
        if (t >= 0 && t < m_pTris->GetNumTris() && !duplicate[static_cast<std::size_t>(t)]) {
            duplicate[static_cast<std::size_t>(t)] = 1;
            ++duplicates;
        }
    }
    count(duplicates, "duplicate triangle", "duplicate triangles");
    // CheckTriangle enters a side in at most one of these three lists, so the sum counts no link
    // twice.
    count(m_InvalidNeighbours.Count() + m_NonMatchNeighbours.Count() + m_MisMatchNeighbourPoints.Count(),
          "bad neighbour link", "bad neighbour links");
    count(m_TrisWithoutNeighbours.Count(), "triangle without neighbours", "triangles without neighbours");
    count(m_UnConnectedEdges.Count(), "pair of open edges that should be joined",
          "pairs of open edges that should be joined");
    count(m_UnusedVertices.Count(), "unused vertex", "unused vertices");
    Output.Warning("The consistency check of %s found %s", m_pTris->GetName().GetString(), found.c_str());
    VUZ_FRAME_END
}

// Draws a two-point line for each one-way link, from the triangle beside the side concerned to the
// centre of the neighbour that does not point back.
void CTriangleCheckerResults::DisplayNonMatchingTriangles()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangleCheckerResults::DisplayNonMatchingTriangles")
    if (m_NonMatchNeighbours.Count() == 0) {
        // Without such links but with other errors the method stays silent, since the text would
        // then be untrue.
        if (m_bStatus)
            Output.ShowText(" There are no errors in this Triangle Set");
        return;
    }
    NeedRecord(m_pTris, "VUZ::CTriangleCheckerResults::DisplayNonMatchingTriangles", "m_pTris");
    CPointSet* markers = NewMarkerSet();
    for (int i = 0; i < m_NonMatchNeighbours.Count(); ++i) {
        const sNonMatchNeighbour& d = m_NonMatchNeighbours[i];
        const CTriangle& t = m_pTris->get_Tris(d.tri);
        // The index can be used directly: CheckTriangle records such a link only after finding the
        // neighbour in the triangle array.
        const CTriangle& j = m_pTris->get_Tris(d.neighbourIndex);
        // The mean of the triangle's centre and the two ends of the side lies inside the triangle,
        // close to that side, and so shows which of the three links is meant.
        const CPoint3f inside =
            (Centre(m_pTris, d.tri) + *t.get_pt(d.neighbour) + *t.get_pt((d.neighbour + 1) % 3)) / 3.0f;
        const CPoint3f towards = (*j.get_pt1() + *j.get_pt2() + *j.get_pt3()) / 3.0f;
        markers->Modify.AddPoint(inside, true);
        markers->Modify.AddPoint(towards, false);
    }
    markers->SetRenderType(RENDER_POLYLINES);
    markers->UnlockIfCreator();
    VUZ_FRAME_END
}

// Lists every unused vertex without folding, whatever the status says.
void CTriangleCheckerResults::DisplayUnusedVertices()
{
    VUZ_FRAME_BEGIN("VUZ::CTriangleCheckerResults::DisplayUnusedVertices")
    if (m_UnusedVertices.Count() == 0) {
        if (m_bStatus)
            Output.ShowText(" There are no unused vertices");
        return;
    }
    NeedRecord(m_pTris, "VUZ::CTriangleCheckerResults::DisplayUnusedVertices", "m_pTris");
    CPointSet* markers = NewMarkerSet();
    for (int i = 0; i < m_UnusedVertices.Count(); ++i) {
        Output.ShowText(" Vertex %d is unused.", m_UnusedVertices[i]);
        markers->Modify.AddPoint(m_pTris->get_Pts(m_UnusedVertices[i]), false);
    }
    markers->UnlockIfCreator();
    VUZ_FRAME_END
}

CTriangleCheckerResultsSet::CTriangleCheckerResultsSet(int count) : m_pResults(nullptr), m_count(0)
{
    // A count of zero or less gives a message and an empty set, not an exception; Get then refuses
    // every index.
    if (count <= 0) {
        Output.ShowText("At least one triangulation must be selected");
        return;
    }
    m_pResults = new CTriangleCheckerResults[static_cast<std::size_t>(count)];
    m_count = count;
}

CTriangleCheckerResultsSet::~CTriangleCheckerResultsSet() { delete[] m_pResults; }

CTriangleCheckerResults& CTriangleCheckerResultsSet::Get(int i)
{
    if (i < 0 || i >= m_count)
        VUZ_THROW_P(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CTriangleCheckerResultsSet::Get", "i", "Index out of range");
    return m_pResults[i];
}

// ---- the checks ----

int CTriangulation_Analyse_Integrity::FindNeighbourIndex(int j, const CTriangle* tri)
{
    return BackSlot(m_pTris->get_Tris(j), tri);
}

// Finds the side of triangle j parallel to side k of triangle i, in either direction: (1, 0, 0)
// and (-2, 0, 0) match. Only directions are compared, not corners. The loop runs on after a match,
// so the last parallel side is the answer, or -1 if there is none.
int CTriangulation_Analyse_Integrity::FindNeighbourEdge(int i, int k, int j)
{
    const CTriangle& a = m_pTris->get_Tris(i);
    const CTriangle& b = m_pTris->get_Tris(j);
    const tri_measure::SVec dir = tri_measure::Diff(*a.get_pt((k + 1) % 3), *a.get_pt(k));
    int result = -1;
    for (int e = 0; e < 3; ++e) {
        const tri_measure::SVec other = tri_measure::Diff(*b.get_pt((e + 1) % 3), *b.get_pt(e));
        if (ZeroCross(other, dir))
            result = e;
    }
    return result;
}

// One walk over the triangles records what can be judged from a triangle and its neighbours, and
// gathers the open sides and the used points. Open sides are paired and unused points listed
// afterwards, as both need the whole mesh.
void CTriangulation_Analyse_Integrity::CheckTriangle(const CTriangulation& tris, CTriangleCheckerResults* pCheckResults)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse_Integrity::CheckTriangle")
    NeedRecord(pCheckResults, "VUZ::CTriangulation_Analyse_Integrity::CheckTriangle", "pCheckResults");
    CTriangleCheckerResults& r = *pCheckResults;
    // FindNeighbourEdge and FindNeighbourIndex read the mesh through this member, so it has to be
    // set before the walk.
    m_pTris = &tris;
    r.SetTriangleSet(&tris);
    const int n = tris.GetNumTris();
    const int np = tris.GetNumPts();
    const CTriangle* all = tris.get_Tris();
    const CPoint3f* pts = tris.get_Pts();
    std::vector<OpenEdge> open;
    // Each corner's point is marked used as the triangle is read. A corner outside the points is
    // left to the point lookup, which refuses it where it always did: on an open side at once,
    // else in the marking after the open sides are paired.
    std::vector<char> used(static_cast<std::size_t>(np), 0);
    bool strayCorner = false;
    const auto pointIndex = [&](const CPoint3f* p) -> int64_t {
        return detail::IndexInBlock(p, pts, np, [&tris](const CPoint3f* q) { return tris.Analyse.GetPointIndex(q); });
    };

    for (int i = 0; i < n; ++i) {
        tri_walk::AskAhead(all, i, n);
        if (i + tri_walk::kAhead < n)
            tri_walk::AskNeighbours(all[i + tri_walk::kAhead]);
        const CTriangle& t = all[i];
        const CPoint3f* c[3] = {t.get_pt1(), t.get_pt2(), t.get_pt3()};
        for (const CPoint3f* p : c) {
            const int index = detail::IndexInBlock(p, pts, np, [](const CPoint3f*) { return -1; });
            if (index >= 0)
                used[static_cast<std::size_t>(index)] = 1;
            else
                strayCorner = true;
        }
        // The two edges from the first corner are parallel, or one has no length: the corners lie
        // on a line or coincide.
        if (ZeroCross(tri_measure::Diff(*c[1], *c[0]), tri_measure::Diff(*c[2], *c[0]))) {
            r.m_DegenerateTris.PushBack(i);
            r.SetTriangleCheckStatus(false);
        }
        int nb[3];
        int empty = 0;
        for (int k = 0; k < 3; ++k) {
            const CTriangle* u = tri_slots::Nbr(t, k);
            // -1 stands for an empty slot as well as for a neighbour outside the array. Both count
            // as open sides below and are passed over in the link check.
            nb[k] = -1;
            if (!u) {
                ++empty;
                continue;
            }
            nb[k] = TrianglePosition(all, n, u);
            if (nb[k] < 0) {
                r.m_InvalidNeighbours.PushBack(sInvalidNeighbour{i, k});
                r.SetTriangleCheckStatus(false);
            }
        }
        // Only empty slots count. A triangle with a foreign neighbour has been recorded as such
        // and is not listed again here.
        if (empty == 3) {
            r.m_TrisWithoutNeighbours.PushBack(i);
            r.SetTriangleCheckStatus(false);
        }
        for (int k = 0; k < 3; ++k) {
            if (nb[k] >= 0)
                continue;
            const int64_t p = pointIndex(c[k]);
            const int64_t q = pointIndex(c[(k + 1) % 3]);
            // The larger index times the point count plus the smaller, the same in both
            // directions: of 100 points, 7 and 42 give 4207 either way. It is 64 bits wide because
            // the product outgrows 32 bits from 46341 points on.
            open.push_back(OpenEdge{i, k, static_cast<int64_t>(np) * std::max(p, q) + std::min(p, q)});
        }
        for (int k = 0; k < 3; ++k) {
            const int j = nb[k];
            if (j < 0)
                continue;
            const CTriangle& u = all[j];
            const int back = BackSlot(u, &t); // FindNeighbourIndex(j, &t)
            if (back == 0) {
                r.SetTriangleCheckStatus(false);
                // The neighbour may be linked to another triangle on the same corners instead of
                // this one. What lies across its matching side is looked up to find out.
                const int e = FindNeighbourEdge(i, k, j);
                if (e >= 0) {
                    // A triangle across that edge is a duplicate only on the same three corners:
                    // at a non-manifold edge it may share the edge alone.
                    const int dup = TrianglePosition(all, n, all[j].get_t(e));
                    if (dup >= 0 && SameCorners(all[dup], t))
                        r.m_DuplicateTris.PushBack(sDuplicateTriangle{dup, i});
                }
                r.m_NonMatchNeighbours.PushBack(sNonMatchNeighbour{i, k, j});
                // Without a back link there is no side of u to compare corners with.
                continue;
            }
            const CPoint3f* a0 = c[k];
            const CPoint3f* a1 = c[(k + 1) % 3];
            // For back = 3 these are corners 2 and 0 of u, the ends of its third side.
            const CPoint3f* b0 = tri_slots::Corner(u, back - 1);
            const CPoint3f* b1 = tri_slots::Corner(u, back % 3);
            // Either direction is accepted, so two neighbours that run opposite ways round are not
            // reported here; only a link across different points is.
            if (!((a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0))) {
                r.m_MisMatchNeighbourPoints.PushBack(sMisMatchNeighbourPoints{i, k});
                r.SetTriangleCheckStatus(false);
            }
        }
    }

    // Stable, so sides with equal keys stay in triangle order and the lower triangle of a pair is
    // named first.
    std::stable_sort(open.begin(), open.end(), [](const OpenEdge& a, const OpenEdge& b) { return a.key < b.key; });
    // Equal keys are now adjacent, and each is compared with the next only: three open sides on
    // one edge give two findings. Writing m + 1 keeps the unsigned bound right for an empty list.
    for (std::size_t m = 0; m + 1 < open.size(); ++m) {
        if (open[m].key != open[m + 1].key)
            continue;
        r.m_UnConnectedEdges.PushBack(sUnConnectedEdge{open[m].edge, open[m].tri, open[m + 1].edge, open[m + 1].tri});
        r.SetTriangleCheckStatus(false);
    }

    if (strayCorner)
        for (int i = 0; i < n; ++i)
            for (int k = 0; k < 3; ++k)
                (void)pointIndex(tri_slots::Corner(all[i], k)); // raises at the first stray corner
    // Recorded without clearing the status: an unused vertex does not by itself make the mesh
    // faulty.
    for (int p = 0; p < np; ++p)
        if (!used[static_cast<std::size_t>(p)])
            r.m_UnusedVertices.PushBack(p);
    VUZ_FRAME_END
}

void CTriangulation_Analyse_Integrity::CheckTriangle(const CZPK_ObjectList<CTriangulation>& list,
                                                     CTriangleCheckerResultsSet* pTriResultsSet)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse_Integrity::CheckTriangle")
    NeedRecord(pTriResultsSet, "VUZ::CTriangulation_Analyse_Integrity::CheckTriangle", "pTriResultsSet");
    // Mesh i goes into record i, so the set needs at least as many records as the list has meshes.
    // Get raises at the first one lacking, with the earlier records already filled.
    for (int i = 0; i < list.Count(); ++i)
        CheckTriangle(*list.GetAt(i), &pTriResultsSet->Get(i));
    VUZ_FRAME_END
}

// Matches triangles by the positions of their corners, so it also finds those built on separate
// points at the same place, which the search by point index does not see.
void CTriangulation_Analyse_Integrity::CheckForDuplicateTris(const CTriangulation& tris,
                                                             CTriangleCheckerResults* pCheckResults)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse_Integrity::CheckForDuplicateTris")
    NeedRecord(pCheckResults, "VUZ::CTriangulation_Analyse_Integrity::CheckForDuplicateTris", "pCheckResults");
    // Set before the early return, so the report says that duplicates were searched for even when
    // the quick look rules them out.
    pCheckResults->SetDuplicatesSearched();
    if (!MayShareCornerPositions(tris))
        return;
    const int n = tris.GetNumTris();
    const CTriangle* all = tris.get_Tris();
    CZPK_Array_Sortable<SSortedVertices> records;
    if (n > 0)
        records.SetMemStep(n);
    for (int i = 0; i < n; ++i)
        records.PushBack(SSortedVertices(i, *all[i].get_pt1(), *all[i].get_pt2(), *all[i].get_pt3()));
    records.Sort();
    const SSortedVertices* rec = records.Count() ? records.GetArray() : nullptr;
    // After the sort equal records are neighbours, so one pass is enough. Three triangles on the
    // same corners give two findings, each naming the one before it.
    for (int j = 0; j + 1 < records.Count(); ++j) {
        if (rec[j] == rec[j + 1])
            AddDuplicate(*pCheckResults, rec[j].m_tri, rec[j + 1].m_tri);
    }
    VUZ_FRAME_END
}

void CTriangulation_Analyse_Integrity::CheckForDuplicates(const CZPK_ObjectList<CTriangulation>& list,
                                                          CTriangleCheckerResultsSet* pTriResultsSet)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse_Integrity::CheckForDuplicates")
    NeedRecord(pTriResultsSet, "VUZ::CTriangulation_Analyse_Integrity::CheckForDuplicates", "pTriResultsSet");
    for (int i = 0; i < list.Count(); ++i)
        CheckForDuplicateTris(*list.GetAt(i), &pTriResultsSet->Get(i));
    VUZ_FRAME_END
}

// Matches triangles by point index: the same three points in any order, with positions playing no
// part. GetPointIndex raises for a corner that is not a point of this mesh.
void CTriangulation_Analyse_Integrity::CheckForDuplicates(const CTriangulation& tris,
                                                          CTriangleCheckerResults* pCheckResults)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Analyse_Integrity::CheckForDuplicates")
    NeedRecord(pCheckResults, "VUZ::CTriangulation_Analyse_Integrity::CheckForDuplicates", "pCheckResults");
    pCheckResults->SetDuplicatesSearched();
    struct Record {
        int32_t tri;
        std::array<int32_t, 3> pts;
    };
    const int n = tris.GetNumTris();
    const std::size_t np = static_cast<std::size_t>(tris.GetNumPts());
    const CTriangle* all = tris.get_Tris();
    std::vector<Record> records(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        Record& r = records[static_cast<std::size_t>(i)];
        r.tri = i;
        for (int k = 0; k < 3; ++k)
            r.pts[static_cast<std::size_t>(k)] = tris.Analyse.GetPointIndex(all[i].get_pt(k));
        std::sort(r.pts.begin(), r.pts.end());
    }
    // Triangles in the order of their sorted corners, equal ones by triangle number: spread by the
    // lowest corner (in triangle order), then each point's few sorted on the other two. No sort of
    // the whole table, whose comparisons would grow with its logarithm and miss the cache.
    std::vector<int32_t> start(np + 1, 0);
    // Counts are kept one place up, so that after the running sum start[v] to start[v + 1] bounds
    // the triangles whose lowest corner is v. With three points and lowest corners 0, 2, 0 the
    // counts 0, 2, 0, 1 become 0, 2, 2, 3.
    for (const Record& r : records)
        ++start[static_cast<std::size_t>(r.pts[0]) + 1];
    for (std::size_t v = 0; v < np; ++v)
        start[v + 1] += start[v];
    std::vector<Record> order(records.size());
    {
        // A copy whose entries move on as records are placed, since start is needed unchanged for
        // the group bounds below. In the example, triangles 0 and 2 go to places 0 and 1, and
        // triangle 1 to place 2.
        std::vector<int32_t> at(start.begin(), start.end() - 1);
        for (const Record& r : records)
            order[static_cast<std::size_t>(at[static_cast<std::size_t>(r.pts[0])]++)] = r;
    }
    for (std::size_t v = 0; v < np; ++v)
        if (start[v + 1] - start[v] > 1)
            std::sort(order.begin() + start[v], order.begin() + start[v + 1], [](const Record& a, const Record& b) {
                // The lowest corner is the same throughout a group, so the other two decide. Ties
                // go by triangle number, which makes the lower one the original and the higher one
                // its duplicate.
                return a.pts != b.pts ? a.pts < b.pts : a.tri < b.tri;
            });
    // A repeat shares its lowest corner too and so lies in the same group, next to its equal.
    for (std::size_t m = 0; m + 1 < order.size(); ++m) {
        if (order[m].pts == order[m + 1].pts)
            AddDuplicate(*pCheckResults, order[m].tri, order[m + 1].tri);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
