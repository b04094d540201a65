#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Misc/VUZ_SharedWork.h"

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

template class VUZ::CZPK_Array_Base<VUZ::CTriangulation_Extract::sOrderedEdge>;
template class VUZ::CZPK_Array<VUZ::CTriangulation_Extract::sOrderedEdge>;

namespace VUZ {

namespace {

// Fills a point-set section with the coordinates of the given points of the mesh.
void WriteSection(CPointSet& target, const CTriangulation& mesh, const CZPK_Array<int>& indices)
{
    const int n = indices.Count();
    CPointSet_Section* section = new CPointSet_Section(n, PTS_DATA_PTS, &target, nullptr);
    const CPoint3f* pts = mesh.get_Pts();
    for (int i = 0; i < n; ++i)
        section->set_Pts(i, pts[indices[i]]);
}

void CheckPointSet(const CPointSet* p, const char* function, const char* name)
{
    if (!p)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, function, name, "Null Pointer");
    if (typeid(*p) != typeid(CPointSet))
        VUZ_THROW_P(ZPK_INVALID_POINTER, function, name, "Invalid Pointer");
}

// What the checked search measures: whether a corner or link of a triangle lies outside the
// mesh's arrays.
struct SScan {
    uintptr_t ptsFrom = 0, ptsBytes = 0, trisFrom = 0, trisBytes = 0;
    bool outside = false;
};

// The triangles of [from, to) with an open side, appended in ascending order, or only the first
// of them; checked, every triangle is measured into the scan.
template <bool Checked>
void OpenTriangles(const CTriangle* tris, int from, int to, std::vector<int>* found, SScan* scan, bool first = false)
{
    uintptr_t farPt = 0, farTri = 0;
    const uintptr_t ptsFrom = scan->ptsFrom, trisFrom = scan->trisFrom;
    for (int i = from; i < to; ++i) {
        const CTriangle& t = tris[i];
        const uintptr_t u1 = reinterpret_cast<uintptr_t>(t.get_t1());
        const uintptr_t u2 = reinterpret_cast<uintptr_t>(t.get_t2());
        const uintptr_t u3 = reinterpret_cast<uintptr_t>(t.get_t3());
        const int openHere = (u1 == 0) + (u2 == 0) + (u3 == 0);
        if constexpr (Checked) {
            // The largest offset of each kind; a null link counts as the first triangle.
            const uintptr_t c1 = reinterpret_cast<uintptr_t>(t.get_pt1()) - ptsFrom;
            const uintptr_t c2 = reinterpret_cast<uintptr_t>(t.get_pt2()) - ptsFrom;
            const uintptr_t c3 = reinterpret_cast<uintptr_t>(t.get_pt3()) - ptsFrom;
            const uintptr_t l1 = u1 ? u1 - trisFrom : 0, l2 = u2 ? u2 - trisFrom : 0, l3 = u3 ? u3 - trisFrom : 0;
            farPt = farPt > c1 ? farPt : c1;
            farPt = farPt > c2 ? farPt : c2;
            farPt = farPt > c3 ? farPt : c3;
            farTri = farTri > l1 ? farTri : l1;
            farTri = farTri > l2 ? farTri : l2;
            farTri = farTri > l3 ? farTri : l3;
        }
        if (openHere) {
            found->push_back(i);
            if (first)
                break;
        }
    }
    if constexpr (Checked)
        scan->outside |= farPt >= scan->ptsBytes || farTri >= scan->trisBytes;
}

// Below this many triangles the search is not shared with helper threads.
constexpr long long kShareSearch = 1 << 16;

// Every triangle with an open side, ascending: the pass over the mesh that the walks start from,
// in consecutive parts on helper threads for a large mesh.
template <bool Checked>
std::vector<int> AllOpenTriangles(const CTriangle* tris, int numTris, SScan* scan)
{
    std::vector<int> found;
    const int parts = WorkParts(numTris, kShareSearch);
    if (parts == 1) {
        OpenTriangles<Checked>(tris, 0, numTris, &found, scan);
        return found;
    }
    const auto bound = [&](int k) { return static_cast<int>(static_cast<long long>(numTris) * k / parts); };
    std::vector<std::vector<int>> lists(static_cast<std::size_t>(parts));
    std::vector<SScan> scans(static_cast<std::size_t>(parts), *scan);
    RunParts(parts, [&](int k) {
        const std::size_t at = static_cast<std::size_t>(k);
        OpenTriangles<Checked>(tris, bound(k), bound(k + 1), &lists[at], &scans[at]);
    });
    found = std::move(lists[0]);
    for (int k = 1; k < parts; ++k)
        found.insert(found.end(), lists[static_cast<std::size_t>(k)].begin(), lists[static_cast<std::size_t>(k)].end());
    for (const SScan& s : scans)
        scan->outside |= s.outside;
    return found;
}

// The walks' marks per triangle, one byte each in pages of consecutive triangles made when a walk
// first marks one of them: the walks keep to the open sides, so only the pages near them are made,
// and a walk's next triangle mostly lies in a page it has used.
class CWalkMarks {
public:
    explicit CWalkMarks(int numTris) : m_pages((static_cast<std::size_t>(numTris) >> kPageBits) + 1) {}

    // The mark of the triangle, 0 until set.
    unsigned char Get(int tri) const
    {
        const std::unique_ptr<unsigned char[]>& page = m_pages[static_cast<std::size_t>(tri) >> kPageBits];
        return page ? page[static_cast<std::size_t>(tri) & kPageMask] : 0;
    }
    unsigned char& At(int tri)
    {
        std::unique_ptr<unsigned char[]>& page = m_pages[static_cast<std::size_t>(tri) >> kPageBits];
        if (!page)
            page.reset(new unsigned char[kPageMask + 1]());
        return page[static_cast<std::size_t>(tri) & kPageMask];
    }

private:
    static constexpr int kPageBits = 12;
    static constexpr std::size_t kPageMask = (std::size_t{1} << kPageBits) - 1;
    std::vector<std::unique_ptr<unsigned char[]>> m_pages;
};

} // namespace

CTriangulation_Extract::sOrderedEdge::sOrderedEdge() = default;
CTriangulation_Extract::sOrderedEdge::sOrderedEdge(const sOrderedEdge& other) = default;
CTriangulation_Extract::sOrderedEdge& CTriangulation_Extract::sOrderedEdge::operator=(const sOrderedEdge& other) =
    default;
CTriangulation_Extract::sOrderedEdge::~sOrderedEdge() = default;

CTriangulation_Extract::sOrderedEdgeNew::sOrderedEdgeNew(const sOrderedEdge& edge) : sOrderedEdge(edge)
{
    const int nodes = ptIndices.Count() > 0 ? ptIndices.Count() - 1 : 0;
    degree.CheckSpace(nodes);
    for (int i = 0; i < nodes; ++i)
        degree[i] = 2;
}

// ---- points on open sides ----

void CTriangulation_Extract::EdgePointIndices(CZPK_Array<int>* pEdgePtIndices) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::EdgePointIndices")
    if (!pEdgePtIndices)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pEdgePtIndices", "Null Pointer");
    const int n = m_triangulation.GetNumPts();
    for (int i = 0; i < n; ++i)
        if (m_triangulation.Analyse.IsPointOnEdge(i))
            pEdgePtIndices->PushBack(i);
    VUZ_FRAME_END
}

void CTriangulation_Extract::EdgePoints(CPointSet* pEdgePts) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::EdgePoints")
    CheckPointSet(pEdgePts, "VUZ::CTriangulation_Extract::EdgePoints", "pEdgePts");
    CZPK_Array<int> indices;
    const int n = m_triangulation.GetNumPts();
    for (int i = 0; i < n; ++i)
        if (m_triangulation.Analyse.IsPointOnEdge(i))
            indices.PushBack(i);
    pEdgePts->Reset();
    WriteSection(*pEdgePts, m_triangulation, indices);
    VUZ_FRAME_END
}

// ---- ordered loops ----

void CTriangulation_Extract::EdgePointsOrdered(CZPK_Array<sOrderedEdge>* pEdges, bool firstLoopOnly,
                                               CTriangle* pStartTri, bool separateLoops) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::EdgePointsOrdered")
    if (!pEdges)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pEdges", "Null Pointer");
    WalkLoops(pEdges, firstLoopOnly, pStartTri);
    if (pEdges->Count() == 0) {
        Output.ShowText("No edges found in triangulation");
        return;
    }
    if (separateLoops)
        SeparateAll(pEdges);
    VUZ_FRAME_END
}

std::vector<int> CTriangulation_Extract::EdgePointsOrderedChecked(CZPK_Array<sOrderedEdge>* pEdges,
                                                                  bool separateLoops) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::EdgePointsOrdered")
    if (!pEdges)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pEdges", "Null Pointer");
    std::vector<int> open;
    WalkLoops(pEdges, false, nullptr, &open);
    if (pEdges->Count() == 0) {
        Output.ShowText("No edges found in triangulation");
        return open;
    }
    if (separateLoops)
        SeparateAll(pEdges);
    return open;
    VUZ_FRAME_END
}

void CTriangulation_Extract::EdgePointsOrdered(CPointSet* pEdgePoints, bool firstLoopOnly) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::EdgePointsOrdered")
    CheckPointSet(pEdgePoints, "VUZ::CTriangulation_Extract::EdgePointsOrdered", "pEdgePoints");
    pEdgePoints->Reset();
    CZPK_Array<sOrderedEdge> loops;
    EdgePointsOrdered(&loops, firstLoopOnly, nullptr, false);
    for (int j = 0; j < loops.Count(); ++j)
        WriteSection(*pEdgePoints, m_triangulation, loops[j].ptIndices);
    VUZ_FRAME_END
}

void CTriangulation_Extract::WalkLoops(CZPK_Array<sOrderedEdge>* pEdges, bool firstLoopOnly, CTriangle* pStartTri,
                                       std::vector<int>* checked) const
{
    const CTriangulation& mesh = m_triangulation;
    const CTriangulation_Analyse& an = mesh.Analyse;
    const int numTris = mesh.GetNumTris();
    const CTriangle* tris = mesh.get_Tris();
    bool startChecked = false;
    int linkBreaks = 0, unclosed = 0;
    int firstBreak[2] = {-1, -1};
    int firstUnclosed = -1;
    int startLoop = -1; // with a start triangle every walk is the first one again

    // Checked, every triangle is measured once as the search passes it.
    SScan scan;
    scan.ptsFrom = reinterpret_cast<uintptr_t>(mesh.get_Pts());
    scan.ptsBytes = sizeof(CPoint3f) * static_cast<uintptr_t>(mesh.GetNumPts());
    scan.trisFrom = reinterpret_cast<uintptr_t>(tris);
    scan.trisBytes = sizeof(CTriangle) * static_cast<uintptr_t>(numTris);

    // The walks start from the triangles with an open side in ascending order, each that no walk
    // before has passed; the first loop alone needs only the first of them.
    std::vector<int> open;
    if (checked)
        open = AllOpenTriangles<true>(tris, numTris, &scan);
    else if (!firstLoopOnly)
        open = AllOpenTriangles<false>(tris, numTris, &scan);
    else
        OpenTriangles<false>(tris, 0, numTris, &open, &scan, true);
    // Per triangle: bit 0 once a walk started at it or passed it; bit 1 + k once a walk
    // entered it across side k. A step is fixed by its triangle and entry side, and it appends
    // only the open sides next to that entry, so a walk that meets a step taken before (on links
    // that do not pair up: sides of three triangles, needles, folds) would go round a path already
    // walked. It stops there: every step is taken at most once in all walks, and every open side
    // appended at most once besides the start sides.
    CWalkMarks mark(numTris);
    for (const int found : open) {
        if (mark.Get(found) & 1)
            continue;
        mark.At(found) |= 1;
        if (startLoop >= 0) {
            const sOrderedEdge again = (*pEdges)[startLoop];
            pEdges->PushBack(again);
            if (firstLoopOnly)
                break;
            continue;
        }

        const CTriangle* start = pStartTri ? pStartTri : tris + found;
        if (pStartTri && !startChecked) {
            // Before anything is appended: a foreign triangle or one without an open side.
            an.GetTriangleIndex(pStartTri);
            an.GetPointIndex(pStartTri->get_pt1());
            an.GetPointIndex(pStartTri->get_pt2());
            an.GetPointIndex(pStartTri->get_pt3());
            if (!pStartTri->HasNullEdge())
                VUZ_THROW(ZPK_INDEX_OUT_OF_RANGE, "VUZ::CTriangulation_Extract::EdgePointsOrdered");
            startChecked = true;
        }

        sOrderedEdge loop;
        const auto add = [&](const CPoint3f* p, const CTriangle* owner) {
            loop.ptIndices.PushBack(an.GetPointIndex(p));
            if (owner)
                loop.triIndices.PushBack(an.GetTriangleIndex(owner));
        };

        const bool o1 = !start->get_t1(), o2 = !start->get_t2(), o3 = !start->get_t3();
        CPoint3f* c1 = start->get_pt1();
        CPoint3f* c2 = start->get_pt2();
        CPoint3f* c3 = start->get_pt3();
        const CTriangle* next = nullptr;
        const CPoint3f* startPoint = nullptr;
        const int startTri = an.GetTriangleIndex(start);
        if (o1 && o2 && o3) {
            add(c1, nullptr);
            add(c2, start);
            add(c3, start);
            add(c1, start);
        } else {
            // The start is the step that enters the triangle across the closed side before its
            // first open one.
            const CPoint3f* seq[3];
            int count, entry;
            if (o1 && o2) {
                seq[0] = c1, seq[1] = c2, seq[2] = c3, count = 3, next = start->get_t3(), entry = 2;
            } else if (o1 && o3) {
                seq[0] = c3, seq[1] = c1, seq[2] = c2, count = 3, next = start->get_t2(), entry = 1;
            } else if (o1) {
                seq[0] = c1, seq[1] = c2, count = 2, next = start->get_t2(), entry = 2;
            } else if (o2 && o3) {
                seq[0] = c2, seq[1] = c3, seq[2] = c1, count = 3, next = start->get_t1(), entry = 0;
            } else if (o2) {
                seq[0] = c2, seq[1] = c3, count = 2, next = start->get_t3(), entry = 0;
            } else {
                seq[0] = c3, seq[1] = c1, count = 2, next = start->get_t1(), entry = 1;
            }
            startPoint = seq[0];
            for (int i = 0; i < count; ++i)
                add(seq[i], i ? start : nullptr);
            mark.At(startTri) |= static_cast<unsigned char>(2 << entry);
        }

        // Rotate about the shared corner from triangle to triangle until the walk is back at its
        // start triangle and start point.
        const int startIndex = startPoint ? an.GetPointIndex(startPoint) : -1;
        const CTriangle* prev = start;
        const CTriangle* cur = next;
        while (cur) {
            if (cur == start && loop.ptIndices.Back() == startIndex)
                break;
            const int index = an.GetTriangleIndex(cur);
            unsigned char& here = mark.At(index);
            here |= 1;
            int k = -1;
            for (int s = 0; s < 3; ++s)
                if (cur->get_t(s) == prev) {
                    k = s;
                    break;
                }
            if (k < 0) {
                if (linkBreaks++ == 0)
                    firstBreak[0] = index, firstBreak[1] = an.GetTriangleIndex(prev);
                break;
            }
            const unsigned char entered = static_cast<unsigned char>(2 << k);
            if (here & entered) {
                if (unclosed++ == 0)
                    firstUnclosed = startTri;
                break;
            }
            here |= entered;
            const int k1 = (k + 1) % 3, k2 = (k + 2) % 3;
            const CTriangle* move;
            if (cur->get_t(k1)) {
                move = cur->get_t(k1);
            } else {
                add(cur->get_pt(k2), cur);
                if (cur->get_t(k2)) {
                    move = cur->get_t(k2);
                } else {
                    add(cur->get_pt(k), cur);
                    move = prev;
                }
            }
            prev = cur;
            cur = move;
        }
        pEdges->PushBack(loop);
        if (pStartTri)
            startLoop = pEdges->Count() - 1;
        if (firstLoopOnly)
            break;
    }

    if (checked) {
        if (scan.outside) {
            // The lookups fail for the first reference outside, as they always did.
            for (int i = 0; i < numTris; ++i)
                for (int k = 0; k < 3; ++k) {
                    an.GetPointIndex(tris[i].get_pt(k));
                    if (const CTriangle* u = tris[i].get_t(k))
                        an.GetTriangleIndex(u);
                }
        }
        *checked = std::move(open);
    }
    // One line for each kind of stop, not one per walk: a damaged scan has thousands.
    if (linkBreaks == 1)
        Output.Warning("Boundary walk stopped: triangle %d does not link back to triangle %d", firstBreak[0],
                       firstBreak[1]);
    else if (linkBreaks > 1)
        Output.Warning("Boundary walk stopped %d times at triangles that do not link back (the first: triangle %d "
                       "to triangle %d)",
                       linkBreaks, firstBreak[0], firstBreak[1]);
    if (unclosed == 1)
        Output.Warning("Boundary walk stopped: the open sides from triangle %d do not close into a loop",
                       firstUnclosed);
    else if (unclosed > 1)
        Output.Warning("Boundary walk stopped: %d walks do not close into a loop (the first from triangle %d)",
                       unclosed, firstUnclosed);
}

// ---- separation of loops that touch themselves ----

void CTriangulation_Extract::SeparateAll(CZPK_Array<sOrderedEdge>* pEdges) const
{
    const CZPK_Array<sOrderedEdge> copy(*pEdges);
    pEdges->Reset();
    // The work stack takes every loop in order and gives back the last first; a loop's parts go on
    // top of it, so each loop is taken apart whole before the one in front of it.
    for (int i = copy.Count() - 1; i >= 0; --i) {
        sOrderedEdgeNew edge(copy[i]);
        ComputeDegree(&edge);
        SeperateLoops(edge, pEdges);
    }
}

void CTriangulation_Extract::ComputeDegree(sOrderedEdgeNew* edge) const
{
    const int m = edge->ptIndices.Count() - 1;
    if (m < 1)
        return;
    CZPK_Array<sNode> nodes(m);
    for (int i = 0; i < m; ++i) {
        nodes[i].ptIndex = edge->ptIndices[i];
        nodes[i].position = i;
    }
    // Equal points stay in loop order, so the result does not depend on the sort.
    std::stable_sort(nodes.GetArray(), nodes.GetArray() + m,
                     [](const sNode& a, const sNode& b) { return a.ptIndex < b.ptIndex; });
    CZPK_Array<int> mark(m);
    mark.Set(0);
    // The runs of 2 added from the last first occurrence on, as differences: one pass at the end.
    std::vector<int> runs(static_cast<std::size_t>(m) + 1, 0);
    int lastFirst = 0;
    for (int j = 1; j < m; ++j) {
        if (nodes[j].ptIndex != nodes[j - 1].ptIndex)
            continue;
        const int lo = std::min(nodes[j].position, nodes[j - 1].position);
        const int hi = std::max(nodes[j].position, nodes[j - 1].position);
        mark[hi] = -1;
        edge->degree[lo] += 2;
        edge->degree[hi] += 2;
        if (mark[lo] == 0) {
            mark[lo] = 1;
            lastFirst = lo;
        } else if (mark[lo] == -1 && lastFirst < lo) {
            runs[static_cast<std::size_t>(lastFirst)] += 2;
            runs[static_cast<std::size_t>(lo)] -= 2;
        }
    }
    int add = 0;
    for (int p = 0; p < m; ++p) {
        add += runs[static_cast<std::size_t>(p)];
        edge->degree[p] += add;
    }
}

void CTriangulation_Extract::SeperateLoops(const sOrderedEdgeNew& x, CZPK_Array<sOrderedEdge>* out) const
{
    // The splits cut nested or separate runs of loop positions: a part is the positions of its
    // range [first, end) that no split of it has cut out, and every cut lies before the point its
    // scan has reached. So the next pass of the split point within a part is the next pass in the
    // whole loop when that lies before the part's end, each position is scanned once, and only
    // the parts that come out are copied: a loop that touches itself at many points comes apart
    // in time near its length. The nodes of each part stay linked in loop order for that copy.
    const int m = x.ptIndices.Count() - 1;
    if (m < 1 || x.degree.Count() < m) {
        out->PushBack(x);
        return;
    }
    const auto point = [&x](int j) { return x.ptIndices[j]; };
    std::vector<int> order(static_cast<std::size_t>(m)), again(static_cast<std::size_t>(m), m);
    for (int j = 0; j < m; ++j)
        order[static_cast<std::size_t>(j)] = j;
    std::stable_sort(order.begin(), order.end(), [&point](int a, int b) { return point(a) < point(b); });
    for (int j = 0; j + 1 < m; ++j)
        if (point(order[static_cast<std::size_t>(j)]) == point(order[static_cast<std::size_t>(j) + 1]))
            again[static_cast<std::size_t>(order[static_cast<std::size_t>(j)])] =
                order[static_cast<std::size_t>(j) + 1];

    std::vector<int> next(static_cast<std::size_t>(m)), prev(static_cast<std::size_t>(m)),
        degree(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) {
        next[static_cast<std::size_t>(j)] = j + 1 < m ? j + 1 : -1;
        prev[static_cast<std::size_t>(j)] = j - 1;
        degree[static_cast<std::size_t>(j)] = x.degree[j];
    }
    struct SPart {
        int first, scan, end, closing;
    };
    std::vector<SPart> work{SPart{0, 0, m, x.ptIndices[m]}};
    bool split = false;
    while (!work.empty()) {
        const SPart part = work.back();
        work.pop_back();
        int i = part.scan;
        while (i < part.end && degree[static_cast<std::size_t>(i)] <= 2)
            ++i;
        // A point passed three times or more can leave a raised degree without a later pass: the
        // part goes out as it is.
        const int k = i < part.end && again[static_cast<std::size_t>(i)] < part.end ? again[static_cast<std::size_t>(i)]
                                                                                    : -1;
        if (k < 0) {
            if (!split) {
                out->PushBack(x); // never split: as it came
                continue;
            }
            sOrderedEdge loop;
            for (int j = part.first; j >= 0; j = next[static_cast<std::size_t>(j)]) {
                loop.ptIndices.PushBack(point(j));
                loop.triIndices.PushBack(x.triIndices[j]);
            }
            loop.ptIndices.PushBack(part.closing);
            out->PushBack(loop);
            continue;
        }
        // The inner part: i up to the node before k, closed on i's point; the remainder goes on at k.
        const int before = prev[static_cast<std::size_t>(i)];
        next[static_cast<std::size_t>(prev[static_cast<std::size_t>(k)])] = -1;
        prev[static_cast<std::size_t>(i)] = -1;
        prev[static_cast<std::size_t>(k)] = before;
        if (before >= 0)
            next[static_cast<std::size_t>(before)] = k;
        degree[static_cast<std::size_t>(i)] -= 2;
        degree[static_cast<std::size_t>(k)] -= 2;
        split = true;
        work.push_back(SPart{i, i, k, point(i)});
        work.push_back(SPart{before >= 0 ? part.first : k, k, part.end, part.closing});
    }
}

} // namespace VUZ
