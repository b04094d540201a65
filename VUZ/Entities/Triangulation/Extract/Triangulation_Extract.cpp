#include "VUZ/Entities/Triangulation/Extract/Triangulation_Extract.h"

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_Analyse.h"
#include "VUZ/Entities/Triangulation/Analyse/Triangulation_IndexInBlock.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <algorithm>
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

// What the checked search gathers: the open sides it met, and whether a corner or link of a
// triangle it passed lies outside the mesh's arrays.
struct SScan {
    uintptr_t ptsFrom = 0, ptsBytes = 0, trisFrom = 0, trisBytes = 0;
    long long open = 0;
    bool outside = false;
};

// The first triangle from search on that has an open side and that no walk has passed (bit 0 of
// its mark), marked; numTris when there is none. Checked, every triangle passed is measured into
// the scan. Kept out of line: inside the walk its counters went to the stack.
template <bool Checked>
[[gnu::noinline]] int SearchBoundary(const CTriangle* tris, int numTris, int search, unsigned char* mark, SScan* scan)
{
    long long open = 0;
    uintptr_t farPt = 0, farTri = 0;
    const uintptr_t ptsFrom = scan->ptsFrom, trisFrom = scan->trisFrom;
    for (; search < numTris; ++search) {
        const CTriangle& t = tris[search];
        const uintptr_t u1 = reinterpret_cast<uintptr_t>(t.get_t1());
        const uintptr_t u2 = reinterpret_cast<uintptr_t>(t.get_t2());
        const uintptr_t u3 = reinterpret_cast<uintptr_t>(t.get_t3());
        const int openHere = (u1 == 0) + (u2 == 0) + (u3 == 0);
        if constexpr (Checked) {
            open += openHere;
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
        if (openHere && !(mark[search] & 1)) {
            mark[search] |= 1;
            break;
        }
    }
    if constexpr (Checked) {
        scan->open += open;
        scan->outside |= farPt >= scan->ptsBytes || farTri >= scan->trisBytes;
    }
    return search;
}

} // namespace

CTriangulation_Extract::sOrderedEdge::sOrderedEdge() = default;
CTriangulation_Extract::sOrderedEdge::sOrderedEdge(const sOrderedEdge& other) = default;
CTriangulation_Extract::sOrderedEdge& CTriangulation_Extract::sOrderedEdge::operator=(const sOrderedEdge& other) = default;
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
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTriangulation_Extract::EdgePointIndices", "pEdgePtIndices",
                    "Null Pointer");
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
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTriangulation_Extract::EdgePointsOrdered", "pEdges", "Null Pointer");
    WalkLoops(pEdges, firstLoopOnly, pStartTri);
    if (pEdges->Count() == 0) {
        Output.ShowText("No edges found in triangulation");
        return;
    }
    if (separateLoops)
        SeparateAll(pEdges);
    VUZ_FRAME_END
}

long long CTriangulation_Extract::EdgePointsOrderedChecked(CZPK_Array<sOrderedEdge>* pEdges, bool separateLoops) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Extract::EdgePointsOrdered")
    if (!pEdges)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, "VUZ::CTriangulation_Extract::EdgePointsOrdered", "pEdges", "Null Pointer");
    long long openSides = 0;
    WalkLoops(pEdges, false, nullptr, &openSides);
    if (pEdges->Count() == 0) {
        Output.ShowText("No edges found in triangulation");
        return openSides;
    }
    if (separateLoops)
        SeparateAll(pEdges);
    return openSides;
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
                                       long long* openSides) const
{
    const CTriangulation& mesh = m_triangulation;
    const CTriangulation_Analyse& an = mesh.Analyse;
    const int numTris = mesh.GetNumTris();
    const CTriangle* tris = mesh.get_Tris();
    // Per triangle: bit 0 once a walk started at it or passed it; bit 1 + k once a walk
    // entered it across side k. A step is fixed by its triangle and entry side, and it appends
    // only the open sides next to that entry, so a walk that meets a step taken before (on links
    // that do not pair up: sides of three triangles, needles, folds) would go round a path already
    // walked. It stops there: every step is taken at most once in all walks, and every open side
    // appended at most once besides the start sides.
    std::vector<unsigned char> mark(static_cast<std::size_t>(numTris), 0);
    bool startChecked = false;
    int linkBreaks = 0, unclosed = 0;
    int firstBreak[2] = {-1, -1};
    int firstUnclosed = -1;
    int startLoop = -1; // with a start triangle every walk is the first one again

    // With openSides, every triangle is measured once as the search passes it.
    SScan scan;
    scan.ptsFrom = reinterpret_cast<uintptr_t>(mesh.get_Pts());
    scan.ptsBytes = sizeof(CPoint3f) * static_cast<uintptr_t>(mesh.GetNumPts());
    scan.trisFrom = reinterpret_cast<uintptr_t>(tris);
    scan.trisBytes = sizeof(CTriangle) * static_cast<uintptr_t>(numTris);

    // A walk starts from the triangle the search stops at, and the search goes on after it.
    int search = 0;
    for (;;) {
        search = openSides ? SearchBoundary<true>(tris, numTris, search, mark.data(), &scan)
                           : SearchBoundary<false>(tris, numTris, search, mark.data(), &scan);
        if (search >= numTris)
            break;
        const int found = search++;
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
            mark[startTri] |= static_cast<unsigned char>(2 << entry);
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
            mark[index] |= 1;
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
            if (mark[index] & entered) {
                if (unclosed++ == 0)
                    firstUnclosed = startTri;
                break;
            }
            mark[index] |= entered;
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

    if (openSides) {
        if (scan.outside) {
            // The lookups fail for the first reference outside, as they always did.
            for (int i = 0; i < numTris; ++i)
                for (int k = 0; k < 3; ++k) {
                    an.GetPointIndex(tris[i].get_pt(k));
                    if (const CTriangle* u = tris[i].get_t(k))
                        an.GetTriangleIndex(u);
                }
        }
        *openSides = scan.open;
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
    CZPK_Array<sOrderedEdgeNew> work;
    for (int i = 0; i < copy.Count(); ++i) {
        sOrderedEdgeNew edge(copy[i]);
        ComputeDegree(&edge);
        work.PushBack(edge);
    }
    while (work.Count() > 0) {
        const sOrderedEdgeNew edge = work.Back();
        work.PopBack();
        if (SeperateLoops(edge, &work))
            continue;
        sOrderedEdge out;
        out.ptIndices = edge.ptIndices;
        out.triIndices = edge.triIndices;
        pEdges->PushBack(out);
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
        } else if (mark[lo] == -1) {
            for (int p = lastFirst; p < lo; ++p)
                edge->degree[p] += 2;
        }
    }
}

int CTriangulation_Extract::NodeHasLoops(const sOrderedEdgeNew& edge) const
{
    for (int i = 0; i < edge.degree.Count(); ++i)
        if (edge.degree[i] > 2)
            return i;
    return -1;
}

bool CTriangulation_Extract::SeperateLoops(const sOrderedEdgeNew& x, CZPK_Array<sOrderedEdgeNew>* work) const
{
    const int i = NodeHasLoops(x);
    if (i < 0)
        return false;
    const int m = x.ptIndices.Count() - 1;
    int k = -1;
    for (int p = i + 1; p < m; ++p)
        if (x.ptIndices[p] == x.ptIndices[i]) {
            k = p;
            break;
        }
    // A point passed three times or more can leave a raised degree without a later repetition:
    // the loop goes out as it is.
    if (k < 0)
        return false;

    sOrderedEdgeNew a, b;
    for (int p = i; p <= k; ++p)
        a.ptIndices.PushBack(x.ptIndices[p]);
    for (int p = i; p < k; ++p) {
        a.triIndices.PushBack(x.triIndices[p]);
        a.degree.PushBack(x.degree[p]);
    }
    a.degree[0] -= 2;

    for (int p = 0; p < i; ++p) {
        b.ptIndices.PushBack(x.ptIndices[p]);
        b.triIndices.PushBack(x.triIndices[p]);
        b.degree.PushBack(x.degree[p]);
    }
    for (int p = k; p <= m; ++p)
        b.ptIndices.PushBack(x.ptIndices[p]);
    for (int p = k; p < m; ++p) {
        b.triIndices.PushBack(x.triIndices[p]);
        b.degree.PushBack(x.degree[p]);
    }
    b.degree[i] -= 2;

    work->PushBack(a);
    work->PushBack(b);
    return true;
}

} // namespace VUZ
