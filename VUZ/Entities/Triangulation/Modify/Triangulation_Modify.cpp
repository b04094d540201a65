// The per-triangle marks: flags, status, types, flood fills and smoothing by type.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Frame.h"
#include "VUZ/Misc/VUZ_Locks.h"
#include "VUZ/Structures/Triangulation/VUZ_PointExClaim.h"

#include <cstring>
#include <vector>

namespace VUZ {

namespace {

// Compares the three channels bit by bit, not by value: 0.0 and -0.0 count as different colours,
// while a NaN matches another NaN with the same bits.
bool SameColour(const CZPK_Colour& a, const CZPK_Colour& b)
{
    return std::memcmp(&a.r, &b.r, sizeof(float)) == 0 && std::memcmp(&a.g, &b.g, sizeof(float)) == 0 &&
           std::memcmp(&a.b, &b.b, sizeof(float)) == 0;
}

// Breadth-first paint of the status; `enter` decides whether a neighbour is entered.
template <class Enter>
void FloodStatus(CTriangle& start, int status, Enter enter)
{
    // `enter` must reject a triangle that already holds `status`. That is what keeps each triangle
    // from being queued twice and makes the loop end.
    CZPK_Array<CTriangle*> queue;
    queue.SetMemStep(1000);
    queue.PushBack(&start);
    // The start is painted before the loop, so its neighbours see it as done and do not queue it
    // again.
    start.set_status(status);
    // The front of the queue advances by index; the array is the queue's storage.
    for (int head = 0; head < queue.Count(); ++head) {
        // The array pointer is fetched anew each round and the element copied out, because the
        // PushBack below may move the storage.
        CTriangle* t = queue.GetArray()[head];
        for (CTriangle* u : {t->get_t1(), t->get_t2(), t->get_t3()}) {
            if (u && enter(*u)) {
                // Painting happens on queueing, not on removal; otherwise two neighbours could
                // both queue the same triangle.
                u->set_status(status);
                queue.PushBack(u);
            }
        }
    }
}

} // namespace

void CTriangulation_Modify::MakeBasic() const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::MakeBasic")
    m_triangulation.MakeBasic();
    VUZ_FRAME_END
}

void CTriangulation_Modify::SetAllFlags(bool flag) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SetAllFlags")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].set_flag(flag);
    // The extent follows the flags.
    if (n > 0)
        m_triangulation.Cache.SetMinMaxBoxModified();
    VUZ_FRAME_END
}

void CTriangulation_Modify::SetAllStatus(int status) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SetAllStatus")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].set_status(status);
    VUZ_FRAME_END
}

void CTriangulation_Modify::SetAllTypes(int type) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SetAllTypes")
    const int n = m_triangulation.GetNumTris();
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = 0; i < n; ++i)
        tris[i].set_type(type);
    VUZ_FRAME_END
}

void CTriangulation_Modify::SetTypeForRange(int start_index, int end_index, int type) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SetTypeForRange")
    const int n = m_triangulation.GetNumTris();
    // Tested in this order, a reversed range such as 5 .. 3 is reported as "end_index". An empty
    // mesh fails one of the two checks for every range, and both come before the first write.
    if (end_index < start_index || end_index > n - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "end_index", "Parameter out of range");
    if (start_index < 0 || start_index > n - 1)
        VUZ_THROW_P(ZPK_PARAMETER_OUT_OF_RANGE, vuz_frame_name_, "start_index", "Parameter out of range");
    CTriangle* tris = m_triangulation.get_Tris();
    for (int i = start_index; i <= end_index; ++i)
        tris[i].set_type(type);
    VUZ_FRAME_END
}

void CTriangulation_Modify::FloodFillStatus(int status, CTriangle& tri_to_start) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FloodFillStatus")
    (void)m_triangulation.Analyse.GetTriangleIndex(&tri_to_start);
    // The index looked up above is discarded: the call is there for its check of the start
    // triangle, and so it precedes any painting.
    FloodStatus(tri_to_start, status, [status](const CTriangle& u) { return u.get_status() != status; });
    VUZ_FRAME_END
}

void CTriangulation_Modify::FloodFillStatus(int status, int stop_status, CTriangle& tri_to_start) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FloodFillStatus")
    (void)m_triangulation.Analyse.GetTriangleIndex(&tri_to_start);
    // The start triangle does not pass through this test, so the fill spreads from it even if it
    // holds the stop status. With equal `status` and `stop_status` the result is that of the
    // two-argument form.
    FloodStatus(tri_to_start, status, [status, stop_status](const CTriangle& u) {
        return u.get_status() != stop_status && u.get_status() != status;
    });
    VUZ_FRAME_END
}

void CTriangulation_Modify::FloodFillColour(const CZPK_Colour& colour, CTriangle& tri_to_start) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::FloodFillColour")
    (void)m_triangulation.Analyse.GetTriangleIndex(&tri_to_start);
    const CZPK_Colour paint = colour; // the argument may be a triangle's own colour
    CZPK_Array<CTriangle*> queue;
    queue.SetMemStep(1000);
    queue.PushBack(&tri_to_start);
    for (int head = 0; head < queue.Count(); ++head) {
        CTriangle* t = queue.GetArray()[head];
        // The cleared flag marks the triangle as visited. Triangles whose flag was already clear
        // look the same and so act as walls.
        t->set_flag(false);
        // Read before SetColour below: neighbours are matched against the colour this triangle
        // still has. Painting first would compare them with the new colour and stop the fill at
        // the start triangle.
        const CZPK_Colour own = t->GetTriShow().m_colour;
        for (CTriangle* u : {t->get_t1(), t->get_t2(), t->get_t3()}) {
            if (u && u->get_flag() && SameColour(u->GetTriShow().m_colour, own))
                queue.PushBack(u);
        }
        t->SetColour(paint);
    }
    // Restores the flags used as visit marks, including those that were clear on entry, and
    // reports the extent as modified.
    SetAllFlags(true);
    VUZ_FRAME_END
}

// Works in two stages: collect the distinct points to move, using `i3` as the marker, then run the
// passes over that fixed list with `p3` holding the new positions.
void CTriangulation_Modify::SmoothByType(int passes, int type, bool keep_border) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::SmoothByType")
    CHaltUpdate halt;
    CTriangulation& tri = m_triangulation;
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    tri.AllocPtx();
    const CPointExClaim scratch(tri, {PTX_I3, PTX_P3}, "VUZ::CTriangulation_Modify::SmoothByType");
    for (int i = 0; i < np; ++i)
        tri.get_Ptx(i).i3 = 0; // the marker: point judged

    CZPK_Array<int> moving;
    if (np > 0)
        moving.SetMemStep(np);
    const CTriangle* tris = tri.get_Tris();
    for (int t = 0; t < nt; ++t) {
        if (tris[t].get_type() != type)
            continue;
        for (const CPoint3f* p : {tris[t].get_pt1(), tris[t].get_pt2(), tris[t].get_pt3()}) {
            const int index = tri.Analyse.GetPointIndex(p);
            CPointEx& ex = tri.get_Ptx(index);
            // A corner is usually shared by several triangles; judging it once keeps `moving` free
            // of duplicates and runs the border test once per point.
            if (ex.i3 != 0)
                continue;
            if (!keep_border || !tri.Analyse.IsPointOnEdgeOfTypeRegion(index, type))
                moving.PushBack(index);
            // Set for border points that stay as well, so the marker means "looked at", not "will
            // move".
            ex.i3 = 1;
        }
    }

    const int nm = moving.Count();
    for (int pass = 0; pass < passes && nm > 0; ++pass) {
        const int* list = moving.GetArray();
        // Means go to `p3` first and are copied back in a second loop. Writing straight into the
        // points would let later means in the pass use already moved neighbours. Neighbours at x =
        // 0, 3 and 6 give x = 3.
        for (int m = 0; m < nm; ++m) {
            const CPtsToPts_Element& row = tri.PtsToPts[list[m]];
            CPoint3f sum(0.0f, 0.0f, 0.0f);
            for (int k = 0; k < row.Count(); ++k)
                sum += *row[k];
            tri.get_Ptx(list[m]).p3 = sum / static_cast<float>(row.Count());
        }
        CPoint3f* pts = tri.get_Pts();
        for (int m = 0; m < nm; ++m)
            pts[list[m]].RawSet(tri.get_Ptx(list[m]).p3);
    }
    // Called once after the last pass, and also when no point was moved.
    tri.Cache.OnPtsModify();
    VUZ_FRAME_END
}

void CTriangulation_Modify::ExpandTypeRegion(int depth, int type, int stop_type) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::ExpandTypeRegion")
    // A depth below 1 adds no ring (a negative one would otherwise walk every path of the mesh).
    if (depth <= 0)
        return;
    CTriangulation& tri = m_triangulation;
    const int n = tri.GetNumTris();
    CTriangle* tris = tri.get_Tris();
    // Breadth first from every border triangle at once: a triangle is reached when some path of
    // at most depth steps through flagged triangles not of the stop type leads to it, which is what
    // the per-triangle depth walks reach.
    std::vector<int> ring(static_cast<std::size_t>(n), -1);
    CZPK_Array<int> queue;
    queue.SetMemStep(1000);
    // Seeds are all chosen before any type is rewritten, so triangles added below cannot become
    // seeds themselves. If `type` equals `stop_type` there are no seeds and nothing changes.
    for (int i = 0; i < n; ++i) {
        const CTriangle& t = tris[i];
        if (t.get_type() != type || t.get_type() == stop_type)
            continue;
        bool border = false;
        // A missing neighbour does not count: a triangle whose only boundary is an open side of
        // the mesh is not a seed.
        for (const CTriangle* u : {t.get_t1(), t.get_t2(), t.get_t3()})
            border = border || (u && u->get_type() != type);
        if (border) {
            ring[static_cast<std::size_t>(i)] = 0;
            queue.PushBack(i);
        }
    }
    for (int head = 0; head < queue.Count(); ++head) {
        const int i = queue.GetArray()[head];
        CTriangle& t = tris[i];
        // Neighbours are entered only with their flag set, so this changes something only for a
        // seed whose flag was clear.
        t.set_flag(true);
        const int d = ring[static_cast<std::size_t>(i)];
        // With depth 2, seeds are ring 0, their neighbours ring 1 and the next ones ring 2; ring 2
        // triangles take the type but are not expanded.
        if (d >= depth)
            continue;
        for (CTriangle* u : {t.get_t1(), t.get_t2(), t.get_t3()}) {
            if (!u || !u->get_flag() || u->get_type() == stop_type)
                continue;
            const int j = tri.Analyse.GetTriangleIndex(u);
            // Breadth-first order means the first ring number a triangle gets is its smallest, so
            // it never needs lowering.
            if (ring[static_cast<std::size_t>(j)] >= 0)
                continue;
            ring[static_cast<std::size_t>(j)] = d + 1;
            u->set_type(type);
            queue.PushBack(j);
        }
    }
    VUZ_FRAME_END
}

// Lists the used points by index, then swaps them one by one into the lowest slots still held by
// unused points.
int CTriangulation_Modify::MoveVerticesOfTriangleTypeToStart(int type) const
{
    VUZ_FRAME_BEGIN("VUZ::CTriangulation_Modify::MoveVerticesOfTriangleTypeToStart")
    CTriangulation& tri = m_triangulation;
    tri.AllocPtx();
    const CPointExClaim judged(tri, {PTX_I3}, "VUZ::CTriangulation_Modify::MoveVerticesOfTriangleTypeToStart");
    const int np = tri.GetNumPts();
    const int nt = tri.GetNumTris();
    for (int i = 0; i < np; ++i)
        tri.get_Ptx(i).i3 = 0;
    const CTriangle* tris = tri.get_Tris();
    CZPK_Array<int> list;
    list.SetMemStep(1000);
    for (int i = 0; i < nt; ++i) {
        if (tris[i].get_type() != type)
            continue;
        for (const CPoint3f* p : {tris[i].get_pt1(), tris[i].get_pt2(), tris[i].get_pt3()}) {
            const int k = tri.Analyse.GetPointIndex(p);
            if (tri.get_Ptx(k).i3 == 0) {
                tri.get_Ptx(k).i3 = 1;
                list.PushBack(k);
            }
        }
    }
    const int result = list.Count();
    int head = 0;
    int j = 0;
    // `j` is the lowest slot holding an unused point. Each swap touches only that slot and the
    // current entry's, so later entries of `list` still name the right points. Example: with six
    // points and list 5, 1, 4, slots 5 and 0 are swapped, 1 is skipped because `j` is by then 2,
    // and slots 4 and 2 are swapped; the used points fill slots 0 to 2.
    while (head < list.Count()) {
        while (j < np && tri.get_Ptx(j).i3 != 0)
            ++j;
        int k = -1;
        while (head < list.Count()) {
            const int c = list[head++];
            // An entry below `j` already lies in the front block and keeps its slot.
            if (c > j) {
                k = c;
                break;
            }
        }
        if (k < 0)
            break;
        // The marker travels with the point's extra data, so slot `j` is now marked and slot `k`
        // is not, which the scan for the next `j` relies on.
        SwapPoints(k, j);
        ++j;
    }
    return result;
    VUZ_FRAME_END
}

} // namespace VUZ
