// Hole filling, removal of large triangles and the exchange of two points.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_Stranded.h"
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify_FillHole.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_Ownership.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <algorithm>
#include <vector>

namespace VUZ {

namespace {

// Edits a mesh in place through its triangle flags, corner pointers and point-to-row tables. Hole
// filling is handed to a worker object. Removal clears the flag of over-long triangles, then of
// those this leaves alone, and rebuilds the mesh from what is still flagged. The exchange of two
// points moves their data between slots and re-points corners through this helper, which changes
// the first corner equal to `from` and leaves a triangle without one untouched.
void SwapCornerIn(CTriangle& t, const CPoint3f* from, CPoint3f* to)
{
    if (t.get_pt1() == from)
        t.RawSetPt1(to);
    else if (t.get_pt2() == from)
        t.RawSetPt2(to);
    else if (t.get_pt3() == from)
        t.RawSetPt3(to);
}

} // namespace

// The worker is a temporary, so none of its member state carries over from one fill to the next.
bool CTriangulation_Modify::FillHole(const CTriangulation_Extract::sOrderedEdge& loop, int ring_depth, int iterations,
                                     bool remove_layers) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FillHole")
    return CTriangulationFillHole().FillHole(loop, ring_depth, iterations, &m_triangulation, remove_layers);
    VUZ_FRAME_END
}

void CTriangulation_Modify::FillSmallHoles(CPointSet* pSkippedHolePts) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FillSmallHoles")
    CTriangulationFillHole().FillSmallHoles(&m_triangulation, pSkippedHolePts);
    VUZ_FRAME_END
}

// Clears the flag of flagged triangles that have neighbours but no flagged one, and returns how
// many. A triangle with no links at all stays, as it was already alone before the removal. Two
// flagged triangles linked to each other keep each other.
int removal::UnflagStranded(CTriangulation& mesh)
{
    const int nt = mesh.GetNumTris();
    CTriangle* tris = mesh.get_Tris();
    std::vector<int> stranded;
    for (int i = 0; i < nt; ++i) {
        if (!tris[i].get_flag())
            continue;
        bool linked = false, keeps = false;
        for (int k = 0; k < 3; ++k)
            if (const CTriangle* n = tris[i].get_t(k)) {
                linked = true;
                keeps = keeps || n->get_flag();
            }
        if (linked && !keeps)
            stranded.push_back(i);
    }
    // Cleared only after the scan, so the result does not depend on table order. Links need not be
    // mutual: with triangles 0, 1 and 2 on one side, ReComputeAdjacency links 2 to 0 but 0 to 1.
    for (const int i : stranded)
        tris[i].set_flag(false);
    if (!stranded.empty())
        Output.ShowText("%d triangles that the removal left with no neighbour were removed as well",
                        static_cast<int>(stranded.size()));
    return static_cast<int>(stranded.size());
}

void CTriangulation_Modify::RemoveLargeTriangles(float max_edge_length) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::RemoveLargeTriangles")
    if (max_edge_length < 1e-6f || max_edge_length > 1e9f)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "max_edge_length",
                    "Parameter out of range");
    CTriangulation& tri = m_triangulation;
    const int nt = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    const double limit = max_edge_length;
    // The comparison is strict: a side exactly as long as the limit stays.
    const auto tooLong = [limit](const CTriangle& t) {
        return PointDistance(*t.get_pt1(), *t.get_pt2()) > limit || PointDistance(*t.get_pt2(), *t.get_pt3()) > limit ||
               PointDistance(*t.get_pt3(), *t.get_pt1()) > limit;
    };
    // Counted before anything changes, so a refused call leaves the mesh as it was.
    std::vector<bool> drop(static_cast<std::size_t>(nt));
    int kept = 0;
    for (int i = 0; i < nt; ++i) {
        drop[static_cast<std::size_t>(i)] = tooLong(tris[i]);
        // Triangles unflagged before the call do not count as kept, since the extraction below
        // leaves them out too. An empty mesh therefore also ends in the exception.
        if (tris[i].get_flag() && !drop[static_cast<std::size_t>(i)])
            ++kept;
    }
    if (kept == 0)
        VUZ_THROW_P(ZPK_INVALID_PARAMETER, vuz_frame_name_, "max_edge_length",
                    "Specified edge length removed all triangles.");
    for (int i = 0; i < nt; ++i)
        if (drop[static_cast<std::size_t>(i)])
            tris[i].set_flag(false);
    // Needs the neighbour links of the old mesh, so it runs before the reset.
    removal::UnflagStranded(tri);

    // The survivors are gathered in a separate mesh because the reset discards the triangles they
    // are read from.
    CTriangulation kept_tris(kFreeEntity);
    tri.Extract.FlaggedTriangles(&kept_tris);
    tri.Reset();
    tri.Copy(kept_tris);
    VUZ_FRAME_END
}

void CTriangulation_Modify::SwapPoints(int index_of_pt_a, int index_of_pt_b) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SwapPoints")
    CHaltUpdate halt;
    CTriangulation& tri = m_triangulation;
    const int n = tri.GetNumPts();
    if (index_of_pt_a < 0 || index_of_pt_a > n - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "index_of_pt_a",
                    "Parameter out of range");
    if (index_of_pt_b < 0 || index_of_pt_b > n - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "index_of_pt_b",
                    "Parameter out of range");
    const int a = index_of_pt_a;
    const int b = index_of_pt_b;
    if (a == b)
        return;

    CPoint3f* pts = tri.get_Pts();
    CPoint3f* pa = pts + a;
    CPoint3f* pb = pts + b;
    const CPoint3f keep = *pa;
    pa->RawSet(*pb);
    pb->RawSet(keep);
    if (CPointEx* ptx = tri.get_Ptx())
        std::swap(ptx[a], ptx[b]);
    if (double* err = tri.get_Error())
        std::swap(err[a], err[b]);

    // Two markers that are no point's address keep the two passes apart on a triangle that uses
    // both points.
    CPoint3f markers[2];
    // Row a must list the triangles that still point at pa, so both rows are fetched before any
    // corner changes.
    const CPtsToTris_Element& rowA = tri.PtsToTris[a];
    const CPtsToTris_Element& rowB = tri.PtsToTris[b];
    // A triangle (pa, pb, c) goes to (m0, pb, c), (m0, m1, c), (pb, m1, c) and ends as (pb, pa,
    // c). Replacing pa by pb directly would give (pb, pb, c), and the second pass could not tell
    // the two apart.
    for (int r = 0; r < rowA.Count(); ++r)
        SwapCornerIn(*rowA[r], pa, &markers[0]);
    for (int r = 0; r < rowB.Count(); ++r)
        SwapCornerIn(*rowB[r], pb, &markers[1]);
    for (int r = 0; r < rowA.Count(); ++r)
        SwapCornerIn(*rowA[r], &markers[0], pb);
    for (int r = 0; r < rowB.Count(); ++r)
        SwapCornerIn(*rowB[r], &markers[1], pa);
    // Rows hold triangle pointers, which stay valid, so only the rows change places. This comes
    // last because rowA and rowB are read by all four passes.
    tri.PtsToTris.Swap(a, b);

    if (tri.PtsToPts.IsComputed()) {
        // The rows that mention a or b are those of their neighbours, as they stand now.
        std::vector<int> rows;
        for (int side : {a, b}) {
            const CPtsToPts_Element& row = tri.PtsToPts[side];
            for (int k = 0; k < row.Count(); ++k)
                rows.push_back(tri.Analyse.GetPointIndex(row[k]));
        }
        std::sort(rows.begin(), rows.end());
        // Each row may be handled only once: for a neighbour of both points, [pa, pb] becomes [pb,
        // pa], and a second visit would turn it back.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int r : rows) {
            CPoint3f** entries = tri.PtsToPts.GetArray()[r].Count() ? tri.PtsToPts.GetArray()[r].GetArray() : nullptr;
            for (int k = 0; k < tri.PtsToPts.GetArray()[r].Count(); ++k) {
                if (entries[k] == pa)
                    entries[k] = pb;
                else if (entries[k] == pb)
                    entries[k] = pa;
            }
        }
        // If a and b are neighbours, their own rows were rewritten too: row a went from pb to pa
        // and row b from pa to pb. After this exchange each again names the other point.
        tri.PtsToPts.Swap(a, b);
    }
    VUZ_FRAME_END
}

} // namespace VUZ
