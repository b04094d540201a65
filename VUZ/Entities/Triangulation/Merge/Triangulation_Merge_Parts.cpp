/*
 * Gathers triangles into four flat arrays and later turns them into one welded mesh. The Add
 * overloads append corner records, neighbour indices and vertices, all numbered across the whole
 * collection, so nothing stored points back into a source. Vertices are split on arrival: those on
 * an open side go to the edge list, the rest to the inner list. ConstructTriangulation sorts the
 * edge list, gives each group of equal positions one output point, links open sides that meet
 * there, and then empties the arrays. Add may be called any number of times before that.
 */
#include "VUZ/Entities/Triangulation/Merge/Triangulation_Merge_Parts.h"

#include "VUZ/Entities/Triangulation/TriangleSlots.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array_Sortable.h"

#include <algorithm>

namespace VUZ {

using namespace tri_slots;

CTriangulation_Merge_Parts::CTriangulation_Merge_Parts() : m_memStep(100) { ApplyMemStep(); }

CTriangulation_Merge_Parts::CTriangulation_Merge_Parts(int memStep) : m_memStep(100)
{
    // Zero or a negative step leaves the 100 from the initialiser in force.
    if (memStep >= 1)
        m_memStep = memStep;
    ApplyMemStep();
}

CTriangulation_Merge_Parts::CTriangulation_Merge_Parts(const CTriangulation_Merge_Parts& other)
    : m_triPtIndices(other.m_triPtIndices), m_triNeighbours(other.m_triNeighbours), m_innerVerts(other.m_innerVerts),
      m_edgeVerts(other.m_edgeVerts), m_memStep(other.m_memStep)
{
    // The steps are set again from the copied m_memStep, so they do not depend on what the array
    // copies carry.
    ApplyMemStep();
}

CTriangulation_Merge_Parts& CTriangulation_Merge_Parts::operator=(const CTriangulation_Merge_Parts& other)
{
    if (this != &other) {
        m_triPtIndices = other.m_triPtIndices;
        m_triNeighbours = other.m_triNeighbours;
        m_innerVerts = other.m_innerVerts;
        m_edgeVerts = other.m_edgeVerts;
        m_memStep = other.m_memStep;
        ApplyMemStep();
    }
    return *this;
}

CTriangulation_Merge_Parts::~CTriangulation_Merge_Parts() = default;

// Records and neighbours come three to a triangle, so their arrays grow by three times the step:
// 100 gives 300 entries, room for 100 more triangles.
void CTriangulation_Merge_Parts::ApplyMemStep()
{
    m_triPtIndices.SetMemStep(3 * m_memStep);
    m_triNeighbours.SetMemStep(3 * m_memStep);
    m_innerVerts.SetMemStep(m_memStep);
    m_edgeVerts.SetMemStep(m_memStep);
}

void CTriangulation_Merge_Parts::SetMemStep(int memStep)
{
    if (memStep > 0) {
        m_memStep = memStep;
        ApplyMemStep();
    }
}

// Works through a const_cast, because the source's point-to-triangles table is cleared and filled
// again here; nothing else should be reading that table meanwhile. Either the whole source is
// added or, on an exception, the arrays go back to their earlier lengths.
void CTriangulation_Merge_Parts::Add(const CTriangulation& source)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Merge_Parts::Add")
    CTriangulation& src = const_cast<CTriangulation&>(source);
    const int nt = src.GetNumTris();
    const int np = src.GetNumPts();
    // Triangles collected so far; read before the neighbour array grows, since GetNumTris is
    // derived from that array's length. It is the offset for every triangle index stored below.
    const int b = GetNumTris();

    // Growth fits the source for this call.
    const int step = std::max(m_memStep, std::max(nt, np));
    m_triPtIndices.SetMemStep(3 * step);
    m_triNeighbours.SetMemStep(3 * step);
    m_innerVerts.SetMemStep(step);
    m_edgeVerts.SetMemStep(step);
    const int keepRecords = m_triPtIndices.Count();
    const int keepInner = m_innerVerts.Count();
    const int keepEdge = m_edgeVerts.Count();
    try {
        CHaltUpdate halt;
        const CTriangle* tris = src.get_Tris();
        m_triNeighbours.CheckSpace(3 * (b + nt));
        int32_t* nbr = nt > 0 ? m_triNeighbours.GetArray() + 3 * b : nullptr;
        for (int i = 0; i < nt; ++i) {
            for (int k = 0; k < 3; ++k) {
                const CTriangle* u = Nbr(tris[i], k);
                // Source indices become collection indices: with 10 triangles already held,
                // neighbour 4 is stored as 14. A missing neighbour stays -1 and is not shifted.
                nbr[3 * i + k] = u ? src.Analyse.GetTriangleIndex(u) + b : -1;
            }
        }

        src.PtsToTris.Clear();
        long long records = 0;
        for (int i = 0; i < np; ++i)
            records += src.PtsToTris[i].Count();
        int c = m_triPtIndices.Count();
        // The full length is set once, and the loop then fills the new entries by index through c.
        m_triPtIndices.CheckSpace(static_cast<int>(c + records));
        const CPoint3f* pts = src.get_Pts();
        for (int i = 0; i < np; ++i) {
            // A point that no triangle uses has an empty row: it is kept as an inner vertex with
            // no corner records and still becomes an output point.
            const CPtsToTris_Element& row = src.PtsToTris[i];
            const int count = row.Count();
            const int first = c;
            bool onEdge = false;
            sTriPtIndex* rec = m_triPtIndices.GetArray();
            for (int r = 0; r < count; ++r) {
                const CTriangle& t = *row[r];
                int k = -1;
                for (int q = 0; q < 3 && k < 0; ++q)
                    if (Corner(t, q) == pts + i)
                        k = q;
                if (k < 0)
                    Output.Warning("Error");
                else if (!onEdge && (!Nbr(t, k) || !Nbr(t, (k + 2) % 3)))
                    onEdge = true;
                // Written even when no corner matched, so the vertex's run of count records stays
                // unbroken; the -1 is what ConstructTriangulation later refuses.
                rec[c].m_tri = src.Analyse.GetTriangleIndex(&t) + b;
                rec[c].m_corner = k;
                ++c;
            }
            sVert v;
            v.m_pt.RawSet(pts[i]);
            v.m_numCorners = count;
            v.m_firstCorner = first;
            v.m_isFirstOfRun = false;
            (onEdge ? m_edgeVerts : m_innerVerts).PushBack(v);
        }
    } catch (...) {
        // A source referring outside its own arrays adds nothing.
        m_triNeighbours.CheckSpace(3 * b);
        m_triPtIndices.CheckSpace(keepRecords);
        m_innerVerts.CheckSpace(keepInner);
        m_edgeVerts.CheckSpace(keepEdge);
        ApplyMemStep();
        throw;
    }
    ApplyMemStep();
    VUZ_FRAME_END
}

void CTriangulation_Merge_Parts::Add(const CTriangle& tri)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Merge_Parts::Add")
    if (!tri.get_pt1() || !tri.get_pt2() || !tri.get_pt3())
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "tri", "Null Pointer");
    // Only the positions are passed on: the triangle's own neighbour links are dropped, and its
    // sides can be linked again only by the weld.
    Add(*tri.get_pt1(), *tri.get_pt2(), *tri.get_pt3());
    VUZ_FRAME_END
}

void CTriangulation_Merge_Parts::Add(CPoint3f p0, CPoint3f p1, CPoint3f p2)
{
    // Must be read before the PushBack below, which raises the count by one.
    const int n = GetNumTris();
    m_triNeighbours.PushBack(-1, 3);
    const CPoint3f* corners[3] = {&p0, &p1, &p2};
    for (int k = 0; k < 3; ++k) {
        m_triPtIndices.PushBack(sTriPtIndex{n, k});
        sVert v;
        v.m_pt.RawSet(*corners[k]);
        v.m_numCorners = 1;
        // Relies on each earlier triangle having exactly three records: triangle 4 owns records
        // 12, 13 and 14.
        v.m_firstCorner = 3 * n + k;
        v.m_isFirstOfRun = false;
        m_edgeVerts.PushBack(v);
    }
}

// The order of steps matters: records are checked while the output is still intact, the output
// gets its final size before pointers into it are stored, and all corners are set before open
// sides are compared, because that comparison is by point address.
void CTriangulation_Merge_Parts::ConstructTriangulation(CTriangulation* pOutput)
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Merge_Parts::ConstructTriangulation")
    if (!pOutput)
        VUZ_THROW_P(ZPK_NULL_PARAMETER, vuz_frame_name_, "pOutput", "Null Pointer");
    const int nRec = m_triPtIndices.Count();
    const sTriPtIndex* rec = nRec > 0 ? m_triPtIndices.GetArray() : nullptr;
    // An inconsistent source leaves a record without a corner: refused before the output changes.
    for (int r = 0; r < nRec; ++r)
        if (rec[r].m_corner < 0 || rec[r].m_corner > 2)
            VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "ind", "Parameter out of range");

    const int ne = m_edgeVerts.Count();
    const int ni = m_innerVerts.Count();
    const int nt = GetNumTris();
    sVert* edge = ne > 0 ? m_edgeVerts.GetArray() : nullptr;
    // Sorting moves whole vertices; m_firstCorner travels with each one, so the corner records
    // need not move.
    CZPK_Array_Sortable<sVert>::Sort(edge, ne);
    int runs = 0;
    for (int j = 0; j < ne; ++j) {
        // Equal positions are now adjacent, so comparing with the previous vertex finds each
        // group. Sorted positions P, P, Q give two runs.
        edge[j].m_isFirstOfRun = j == 0 || edge[j].m_pt != edge[j - 1].m_pt;
        if (edge[j].m_isFirstOfRun)
            ++runs;
    }

    {
        CHaltUpdate halt;
        const ERenderType renderType = pOutput->GetRenderType();
        pOutput->Reset();
        pOutput->SetRenderType(renderType);
        // One point per inner vertex plus one per run: 5 inner vertices and the runs P, P, Q need
        // 7 points.
        pOutput->CheckSpace(runs + ni, nt);
        if (nt > 0) {
            CTriangle* tris = pOutput->get_Tris();
            CPoint3f* pts = pOutput->get_Pts();
            const int32_t* nbr = m_triNeighbours.GetArray();
            for (int i = 0; i < nt; ++i)
                for (int k = 0; k < 3; ++k)
                    SetNbr(tris[i], k, nbr[3 * i + k] >= 0 ? tris + nbr[3 * i + k] : nullptr);

            const auto place = [&](const sVert& v, CPoint3f* p) {
                // Points every triangle corner recorded for this vertex at its output point.
                for (int r = v.m_firstCorner; r < v.m_firstCorner + v.m_numCorners; ++r)
                    SetCorner(tris[rec[r].m_tri], rec[r].m_corner, p);
            };
            const sVert* inner = ni > 0 ? m_innerVerts.GetArray() : nullptr;
            for (int j = 0; j < ni; ++j) {
                pts[j].RawSet(inner[j].m_pt);
                place(inner[j], pts + j);
            }
            // Starts one before the first boundary point; the first edge vertex always opens a
            // run, so q is ni before it is used. With 5 inner vertices, P, P, Q go to points 5, 5
            // and 6.
            int q = ni - 1;
            for (int j = 0; j < ne; ++j) {
                if (edge[j].m_isFirstOfRun) {
                    ++q;
                    pts[q].RawSet(edge[j].m_pt);
                }
                place(edge[j], pts + q);
            }

            // Sides that meet at welded points: within each run, an open side at a member's corner
            // is linked to the first open side of a later member that ends at the same point.
            for (int rs = 0; rs < ne;) {
                int re = rs + 1;
                while (re < ne && !edge[re].m_isFirstOfRun)
                    ++re;
                for (int j = rs; j + 1 < re; ++j) {
                    for (int r = edge[j].m_firstCorner; r < edge[j].m_firstCorner + edge[j].m_numCorners; ++r) {
                        CTriangle& t1 = tris[rec[r].m_tri];
                        const int k = rec[r].m_corner;
                        for (int e = 0; e < 2; ++e) {
                            // Side i runs from corner i to corner i + 1, so two sides touch corner
                            // k: side k + 2 (modulo 3), whose far end is corner k + 2, and side k,
                            // whose far end is corner k + 1. For k = 0 these are side 2 ending at
                            // corner 2 and side 0 ending at corner 1.
                            const int a = e == 0 ? (k + 2) % 3 : k;
                            const int b = e == 0 ? (k + 2) % 3 : (k + 1) % 3;
                            // Links carried over from a source, or made earlier at this side's
                            // other end, are left alone.
                            if (Nbr(t1, a))
                                continue;
                            const CPoint3f* end = Corner(t1, b);
                            bool linked = false;
                            // Earlier members have already been compared with this one, so only
                            // later ones are searched. Where three open sides coincide, the first
                            // two are linked and the third stays open.
                            for (int j2 = j + 1; j2 < re && !linked; ++j2) {
                                const sVert& v2 = edge[j2];
                                for (int r2 = v2.m_firstCorner; r2 < v2.m_firstCorner + v2.m_numCorners && !linked;
                                     ++r2) {
                                    CTriangle& t2 = tris[rec[r2].m_tri];
                                    const int k2 = rec[r2].m_corner;
                                    for (int e2 = 0; e2 < 2; ++e2) {
                                        const int a2 = e2 == 0 ? (k2 + 2) % 3 : k2;
                                        const int b2 = e2 == 0 ? (k2 + 2) % 3 : (k2 + 1) % 3;
                                        // Both triangles have a corner in this run, so an equal
                                        // far end means the same side. Address comparison suffices
                                        // because equal boundary positions now share one point.
                                        // The direction in which each triangle runs along the side
                                        // is not compared.
                                        if (!Nbr(t2, a2) && Corner(t2, b2) == end) {
                                            // Both directions are set together, which keeps the
                                            // link mutual and takes both sides out of later
                                            // searches.
                                            SetNbr(t1, a, &t2);
                                            SetNbr(t2, a2, &t1);
                                            linked = true;
                                            break;
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                rs = re;
            }
        }
    }
    // Corners were written without notices: the derived data starts over once.
    pOutput->Cache.OnTrisModify();

    // With no neighbour entries left GetNumTris is 0 again, so the next collection numbers its
    // triangles from 0.
    m_triNeighbours.Reset();
    m_innerVerts.Reset();
    m_edgeVerts.Reset();
    m_triPtIndices.CheckSpace(0); // keeps its block for the next collection
    ApplyMemStep();
    VUZ_FRAME_END
}

} // namespace VUZ
