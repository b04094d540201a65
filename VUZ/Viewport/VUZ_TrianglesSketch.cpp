#include "VUZ/Viewport/VUZ_TrianglesSketch.h"

#include <exception>
#include <vector>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

namespace {

constexpr int kMinDragPixels = 7;

// Calls picked(i) for every triangle, in index order, whose centre lies nearer the pick line than
// about the same width on the screen at every zoom. The line runs through the whole model.
template <class Picked>
void ForEachPicked(CTriangulation* t, const CPoint3f& point, const CPoint3f& direction, Picked picked)
{
    const double width = 0.03 / Viewport.GetOrientation().ZoomGetZoom();
    const int n = t->GetNumTris();
    for (int i = 0; i < n; ++i)
        if (CDistance::PointToLine(t->TrisCoM[i], point, direction, nullptr) < width)
            picked(i);
}

// Breadth first from start over flagged triangles (the flag marks the visited ones false): the
// first triangle on an open side, or null when the region is closed.
CTriangle* FirstOnOpenSide(CTriangle* start)
{
    std::vector<CTriangle*> queue{start};
    start->set_flag(false);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        CTriangle* t = queue[head];
        if (t->HasNullEdge())
            return t;
        for (CTriangle* next : {t->get_t1(), t->get_t2(), t->get_t3()})
            if (next && next->get_flag()) {
                next->set_flag(false);
                queue.push_back(next);
            }
    }
    return nullptr;
}

// A new point set of the first loop through from, in loop order; null when there is none.
CPointSet* ExtractLoop(CTriangulation* t, CTriangle* from)
{
    CZPK_Array<CTriangulation_Extract::sOrderedEdge> loops;
    t->Extract.EdgePointsOrdered(&loops, true, from, false);
    if (loops.Count() == 0 || loops[0].ptIndices.Count() == 0)
        return nullptr;
    const CZPK_Array<int>& indices = loops[0].ptIndices;
    const int n = indices.Count();
    auto* loop = new CPointSet;
    loop->CheckSpace(1, n, 1);
    CPointSet_Section& section = loop->GetSection(0);
    for (int k = 0; k < n; ++k)
        section.get_Pts(k) = t->get_Pts(indices[k]);
    loop->OnModify();
    return loop;
}

} // namespace

CTrianglesPickOperation::CTrianglesPickOperation()
{
    SetMinDragDist(kMinDragPixels);
}

bool CTrianglesPickOperation::StartOnOne(const char* prompt)
{
    {
        CEntityListSelected<CTriangulation> selected;
        if (selected.Size() == 1 && selected[0]) {
            m_pTriangulation = selected[0];
            Output.ShowText("%s", prompt);
            return true;
        }
    }
    Output.ShowText("This routine requires one selected triangulation - routine exiting");
    DeleteSelf(false);
    return false;
}

// ---- deleting triangles by sketching ----

void CTrianglesDeleteBySketching::Start()
{
    StartOnOne("Delete triangles - click right button when finished or ESC to abort");
}

bool CTrianglesDeleteBySketching::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    if (CTriangulation* t = m_pTriangulation) {
        {
            // The render thread reads the flags inside this section.
            detail::EntityAccessGuard guard;
            CTriangle* tris = t->get_Tris();
            ForEachPicked(t, point, direction, [tris](int i) { tris[i].set_flag(false); });
        }
        Viewport.RequestRedraw();
    }
    return false;
}

CTrianglesDeleteBySketching::~CTrianglesDeleteBySketching()
{
    CTriangulation* old = m_pTriangulation;
    if (!old)
        return;
    detail::EntityAccessGuard guard; // flags and meshes change under the frames' section
    old->SetSelected(false);
    if (m_bCompleted) {
        auto* kept = new CTriangulation;
        try {
            old->Extract.FlaggedTriangles(kept);
        } catch (const std::exception& e) {
            // A failed copy keeps the old mesh whole rather than losing it.
            Output.Error("%s", e.what());
            delete kept;
            old->Modify.SetAllFlags(true);
            Viewport.RequestRedraw();
            return;
        }
        delete old;
        if (kept->GetNumTris() == 0) {
            delete kept;
            kept = nullptr;
        }
        Viewport.RequestRedraw();
        if (kept)
            kept->UnlockIfCreator();
        return;
    }
    old->Modify.SetAllFlags(true);
    Viewport.RequestRedraw();
}

// ---- extracting a boundary loop by selection ----

void CTrianglesExtractLoopBySelection::Start()
{
    StartOnOne("Extract Loop Points - click right button when finished or ESC to abort");
}

bool CTrianglesExtractLoopBySelection::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    CTriangulation* t = m_pTriangulation;
    if (!t)
        return false;
    // The walk marks the flags that the render thread reads inside this section.
    detail::EntityAccessGuard guard;
    CTriangle* tris = t->get_Tris();
    CTriangle* open = nullptr;
    ForEachPicked(t, point, direction, [&](int i) {
        if (!open)
            open = FirstOnOpenSide(tris + i);
    });
    if (!open) {
        t->Modify.SetAllFlags(true);
        return false;
    }
    CPointSet* loop = nullptr;
    try {
        loop = ExtractLoop(t, open);
    } catch (const std::exception& e) {
        Output.Error("%s", e.what());
    }
    t->Modify.SetAllFlags(true);
    Viewport.RequestRedraw();
    if (!loop)
        return false;
    loop->UnlockIfCreator();
    return true;
}

CTrianglesExtractLoopBySelection::~CTrianglesExtractLoopBySelection()
{
    if (m_pTriangulation)
        m_pTriangulation->SetSelected(false);
}

} // namespace VUZ
