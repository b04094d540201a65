/*
 * Mouse tools that place, delete, smooth, split or slice points or set where a section starts.
 * Start prompts and, in the tools that work on an existing set, checks the selection and ends the
 * tool if it does not fit; LButtonDown then does the work of one click. Some effects wait for the
 * destructor: deletion just marks points while clicking and rebuilds the sections at the end, and
 * the cross-section view shows all points again there. Marks and visibility share one status per
 * point, written under a guard because the render thread reads it.
 */
#include "VUZ/Viewport/VUZ_PointOperations.h"

#include <cmath>
#include <exception>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Geometry/VUZ_Distance.h"
#include "VUZ/Geometry/VUZ_Intersect.h"
#include "VUZ/Geometry/VUZ_Misc.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/Misc/VUZ_Exception.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Utils/VUZ_Ini.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_ScrollBarViews.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Window.h"

namespace VUZ {

namespace {

constexpr const char* kNeedsOnePointSet = "This routine requires one selected point set - routine exiting";
// Starting value for the last picked point, meant to differ from a real first pick so that it is
// not dropped as a repeat.
constexpr float kUnsetCoordinate = 1.0e9f;
constexpr short kShown = 0;
constexpr short kHidden = 1;
constexpr short kMarked = 2;
constexpr unsigned long kPointsAndStatus = 0x201;

// The one selected point set, or null after the refusal message.
CPointSet* OneSelectedPointSet(unsigned long extraKinds)
{
    CEntityListSelected<CPointSet> selected;
    if (selected.Size() != 1) {
        Output.ShowText("%s", kNeedsOnePointSet);
        return nullptr;
    }
    CPointSet* pointSet = selected[0];
    // Arrays a tool needs beyond the points are requested here once; the loops that use statuses
    // still skip a section without them.
    if (extraKinds)
        for (int s = 0; s < pointSet->GetNumSec(); ++s) {
            CPointSet_Section& section = pointSet->GetSection(s);
            section.CheckSpace(section.GetNumPts(), extraKinds);
        }
    return pointSet;
}

// Start of the tools that need one point set: false when the tool is to end.
bool StartOnOne(CPointSet** slot, unsigned long extraKinds, const char* prompt)
{
    *slot = OneSelectedPointSet(extraKinds);
    if (!*slot)
        return false;
    Output.ShowText("%s", prompt);
    return true;
}

// About the same width on the screen at every zoom.
double PickWidth()
{
    // Inverse to the zoom: 0.03 at zoom 1 and 0.01 at zoom 3, in model units.
    return 0.03 / Viewport.GetOrientation().ZoomGetZoom();
}

double Distance(const CPoint3f& a, const CPoint3f& b)
{
    // The operands are widened before subtracting, so close points far from the origin lose
    // nothing to float rounding of the difference.
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The point nearest the pick line as section and index; false for a set without points. A new
// pick of the last picked point, or of a section's first or last point, is no pick either.
bool PickNearest(CPointSet* pointSet, const CPoint3f& point, const CPoint3f& direction, CPoint3f* lastPicked,
                 int* section, int* index, bool reportRange)
{
    *section = -1;
    *index = -1;
    pointSet->Analyse.ComputeClosestPointToLine(point, direction, section, index);
    // Both outputs start at -1, so a search that finds nothing fails this test before they are
    // used as indices.
    if (*section < 0 || *section >= pointSet->GetNumSec() || *index < 0 ||
        *index >= pointSet->GetSection(*section).GetNumPts()) {
        if (reportRange)
            Output.Error("An error occurred whilst extracting closest point");
        return false;
    }
    // A copy, remembered even when it is then rejected as an end point. In a section of five
    // points, indices 1 to 3 are accepted and 0 and 4 refused.
    const CPoint3f picked = pointSet->GetSection(*section).get_Pts(*index);
    if (picked == *lastPicked)
        return false;
    *lastPicked = picked;
    return *index != 0 && *index != pointSet->GetSection(*section).GetNumPts() - 1;
}

} // namespace

void SetAllStatuses(CPointSet* pointSet, short status)
{
    // The render thread reads the statuses while it draws the set.
    detail::EntityAccessGuard guard;
    for (int s = 0; s < pointSet->GetNumSec(); ++s) {
        CPointSet_Section& section = pointSet->GetSection(s);
        if (!section.get_Sta())
            continue;
        for (int i = 0; i < section.GetNumPts(); ++i)
            section.set_Sta(i, status);
    }
}

// ---- sketching in the view plane ----

CPointsSketch::CPointsSketch()
{
    SetMinDragDist(12);
    DrawMoveLeader(true);
}

CPointsSketch::~CPointsSketch() = default;

void CPointsSketch::Start()
{
    Output.ShowText("Place points - click right button when finished");
}

bool CPointsSketch::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    CZPK_Points snaps;
    // The snap point closest to the pick line replaces the clicked position; without one, the
    // click is used as it came.
    if (Viewport.GetSnapPoints(&snaps)) {
        const int nearest = snaps.FindClosest(point, direction);
        if (nearest >= 0)
            point = snaps[nearest];
    }
    if (!m_pSketched) {
        m_pSketched = new CPointSet;
        m_pSketched->Modify.AddPoint(point, false);
        m_pSketched->SetRenderSize(2.0f);
        m_pSketched->SetRenderType(RENDER_POLYLINES);
        m_pSketched->UnlockIfCreator();
    } else {
        // A second click on the last point adds nothing, though the message below is still shown.
        const CPointSet_Section* last = m_pSketched->GetTail();
        if (!last || last->GetNumPts() == 0 || last->get_Pts(last->GetNumPts() - 1) != point)
            m_pSketched->Modify.AddPoint(point, false);
    }
    Viewport.RequestRedraw();
    // The message grows with the sketch: a position for one point, a distance from two, an angle
    // from three. The indices n - 3 to n - 1 exist in the last case.
    const int n = m_pSketched->GetNumPts();
    if (n == 1) {
        Output.ShowText("Point created at x=%f, y=%f, z=%f", point.x, point.y, point.z);
    } else if (n == 2) {
        Output.ShowText("Point created at x=%f, y=%f, z=%f - distance = %f", point.x, point.y, point.z,
                        Distance(m_pSketched->get_Pts(0), m_pSketched->get_Pts(1)));
    } else {
        const double pi = 4.0 * std::atan(1.0);
        const double angle = CAngle::FromThreePoints(m_pSketched->get_Pts(n - 3), m_pSketched->get_Pts(n - 2),
                                                     m_pSketched->get_Pts(n - 1));
        Output.ShowText("Point created at x=%f, y=%f, z=%f - distance = %f - angle = %f", point.x, point.y, point.z,
                        Distance(m_pSketched->get_Pts(n - 2), m_pSketched->get_Pts(n - 1)), angle * 180.0 / pi);
    }
    SetLeaderStart(point);
    return false;
}

// ---- sketching on a point set ----

CPointsSketchOnPointSet::CPointsSketchOnPointSet()
    : m_iClusterSize(ReadIniLong(IniKey::SketchOnPointSetNumClosest)),
      m_fOffsetDist(ReadIniFloat(IniKey::SketchOnPointSetOffsetDist))
{
    SetMinDragDist(7);
}

CPointsSketchOnPointSet::~CPointsSketchOnPointSet()
{
    // The remembered cluster position belongs to the tool; the sketched points are left in place
    // as its result.
    delete m_pLastCluster;
}

void CPointsSketchOnPointSet::Start()
{
    if (!StartOnOne(&m_pSelected, 0, "Place points - click right button when finished"))
        DeleteSelf(false);
}

bool CPointsSketchOnPointSet::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    if (!m_pSelected)
        return false;
    // cluster is the position found on the selected set and towards the unit direction of the
    // offset: back along the pick line in OFFSET mode, otherwise from the cluster to the clicked
    // point.
    CPoint3f cluster, towards;
    try {
        if (m_iMode == OFFSET) {
            int section = -1, index = -1;
            m_pSelected->Analyse.ComputeClosestPointToLine(point, direction, &section, &index);
            if (section < 0)
                return false;
            cluster = m_pSelected->GetSection(section).get_Pts(index);
            towards = (-direction).GetNormalised();
        } else {
            cluster = m_iMode == MEDIAN ? m_pSelected->Analyse.ComputeClusterMedian(point, direction, m_iClusterSize)
                                        : m_pSelected->Analyse.ComputeClusterCentreOfMass(point, direction,
                                                                                          m_iClusterSize);
            towards = (point - cluster).GetNormalised();
        }
    } catch (const CZPK_Exception& e) {
        // A failed cluster search is reported and the click dropped, leaving the sketch and the
        // last cluster unchanged.
        Output.Error(m_iMode == MEDIAN ? "Invalid Median: %s ." : "Invalid centre of mass: %s .",
                     e.GetText().GetString());
        return false;
    }
    // Compares the cluster, not the placed point, so clicks in a row that find the same one add no
    // duplicate.
    if (m_pLastCluster && Distance(*m_pLastCluster, cluster) == 0.0)
        return false;
    const CPoint3f placed = cluster + towards * m_fOffsetDist;
    if (!m_pSketched) {
        m_pSketched = new CPointSet(1, 1, 3);
        m_pSketched->GetSection(0).get_Pts(0) = placed;
        m_pSketched->SetRenderSize(2.0f);
    } else {
        // The set grows by one: with n = 1 it is given room for two points and the new one goes to
        // index 1. OnModify follows because the coordinate is written directly and not through
        // Modify.
        const int n = m_pSketched->GetNumPts();
        m_pSketched->CheckSpace(1, n + 1, 3);
        m_pSketched->GetSection(0).get_Pts(n) = placed;
        m_pSketched->OnModify();
    }
    if (!m_pLastCluster)
        m_pLastCluster = new CPoint3f;
    *m_pLastCluster = cluster;
    m_pSketched->SetRenderType(RENDER_POLYLINES);
    m_pSketched->UnlockIfCreator();
    Output.ShowText("Point created at x=%f, y=%f, z=%f", cluster.x, cluster.y, cluster.z);
    return false;
}

// ---- a point from two pick lines ----

CPointFromTwoVectors::~CPointFromTwoVectors()
{
    delete m_pVectorDisplay;
    Viewport.RequestRedraw();
}

void CPointFromTwoVectors::Start()
{
    Output.ShowText("Place first vector");
}

bool CPointFromTwoVectors::LButtonDown(int x, int y, CPoint3f, CPoint3f)
{
    CPoint3f origin, direction;
    // The line is taken from the window position and the orientation, not from the two unnamed
    // arguments.
    Viewport.GetOrientation().GetNormThroughXY(x, y, &origin, &direction);
    if (m_iPicksMade == 0) {
        m_firstOrigin = origin;
        m_firstDirection = direction;
        // The line shown for the first pick reaches 120 / zoom to either side, 60 at zoom 2, and
        // is removed by the destructor.
        const float half = static_cast<float>(120.0 / Viewport.GetOrientation().ZoomGetZoom());
        m_pVectorDisplay = new CLineSet;
        m_pVectorDisplay->Modify.AddLine(origin - direction * half, origin + direction * half);
        m_pVectorDisplay->UnlockIfCreator();
        Output.ShowText("Place second vector");
        m_iPicksMade = 1;
    } else if (m_iPicksMade == 1) {
        m_secondOrigin = origin;
        m_secondDirection = direction;
        m_iPicksMade = 2;
    }
    if (m_iPicksMade == m_iPicksExpected) {
        // Parallel lines have no single closest pair, so no point is made; the tool ends in this
        // case too.
        if (CMisc::AreParallel(m_firstDirection, m_secondDirection)) {
            Output.Warning("The two vectors must not be parallel");
        } else {
            CPoint3f c1, c2;
            CDistance::LineToLine(m_firstOrigin, m_firstDirection, m_secondOrigin, m_secondDirection, &c1, &c2);
            // Two picked lines seldom meet in space, so the point goes midway between their
            // closest points; where they do cross, c1 and c2 coincide and it is the crossing.
            const CPoint3f p = (c1 + c2) * 0.5f;
            CPointSet* created = new CPointSet;
            created->Modify.AddPoint(p, false);
            Output.DebugOut("Point created at x=%f, y=%f, z=%f", p.x, p.y, p.z);
            created->UnlockIfCreator();
        }
        DeleteSelf(true);
    }
    return false;
}

// ---- deleting points by sketching ----

CPointsDeleteBySketching::CPointsDeleteBySketching()
{
    SetMinDragDist(7);
}

void CPointsDeleteBySketching::Start()
{
    if (!StartOnOne(&m_pPointSet, kPointsAndStatus, "Delete points - click right button when finished or ESC to abort"))
        DeleteSelf(false);
}

// Marks the points within the pick width of the line and removes nothing yet, so an abort can
// still clear the marks.
bool CPointsDeleteBySketching::LButtonDown(int x, int y, CPoint3f point, CPoint3f direction)
{
    if (m_pPointSet) {
        const double width = PickWidth();
        detail::EntityAccessGuard guard; // the render thread draws the marks
        for (int s = 0; s < m_pPointSet->GetNumSec(); ++s) {
            CPointSet_Section& section = m_pPointSet->GetSection(s);
            if (!section.get_Sta())
                continue;
            const CPoint3f* pts = section.get_Pts();
            for (int i = 0; i < section.GetNumPts(); ++i)
                if (CDistance::PointToLine(pts[i], point, direction, nullptr) < width)
                    section.set_Sta(i, kMarked);
        }
    }
    RecordLButtonDown(x, y);
    Viewport.RequestRedraw();
    return false;
}

CPointsDeleteBySketching::~CPointsDeleteBySketching()
{
    if (!m_pPointSet)
        return;
    m_pPointSet->SetSelected(false);
    if (!m_bCompleted) {
        SetAllStatuses(m_pPointSet, kShown);
        Viewport.RequestRedraw();
        return;
    }
    CZPK_Array<CPointSet_Section*> removed;
    // The sections are listed first because inserting and deleting below would change the sequence
    // while it is walked.
    CZPK_Array<CPointSet_Section*> sections;
    for (int s = 0; s < m_pPointSet->GetNumSec(); ++s)
        sections.PushBack(&m_pPointSet->GetSection(s));
    for (int s = 0; s < sections.Count(); ++s) {
        CPointSet_Section* old = sections[s];
        const int n = old->GetNumPts();
        // Five points of which two are marked give kept = 3 and a new section filled at k = 0, 1
        // and 2. A section with no marks is left as it is, and one with all points marked gets no
        // replacement.
        int kept = 0;
        for (int i = 0; i < n; ++i)
            kept += old->GetStatus(i) != kMarked;
        if (kept == n)
            continue;
        removed.PushBack(old);
        if (kept == 0)
            continue;
        auto* section = new CPointSet_Section(kept, old->FindFlags(), nullptr, nullptr);
        for (int i = 0, k = 0; i < n; ++i)
            if (old->GetStatus(i) != kMarked)
                section->CopyElement(k++, i, old);
        // old must still exist here, as it is passed to the insertion; that is why removal waits
        // for the second loop.
        m_pPointSet->Modify.InsertSection(section, old);
    }
    for (int s = 0; s < removed.Count(); ++s)
        delete removed[s];
    // No section left means that all points were deleted, so the empty set goes as well.
    if (!m_pPointSet->GetHead())
        delete m_pPointSet;
    else
        m_pPointSet->OnModify();
    Viewport.RequestRedraw();
}

// ---- smoothing by sketching ----

CPointsSmoothBySketching::CPointsSmoothBySketching()
{
    SetMinDragDist(7);
}

void CPointsSmoothBySketching::Start()
{
    if (!StartOnOne(&m_pPointSet, 0, "Smooth points - click right button when finished"))
        DeleteSelf(false);
}

bool CPointsSmoothBySketching::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    if (!m_pPointSet)
        return false;
    const double width = PickWidth();
    bool moved = false;
    for (int s = 0; s < m_pPointSet->GetNumSec(); ++s) {
        CPointSet_Section& section = m_pPointSet->GetSection(s);
        const int n = section.GetNumPts();
        CPoint3f* p = section.get_Pts();
        // In place and in index order: p[i - 1] is already the smoothed one.
        for (int i = 1; i < n - 1; ++i) {
            if (CDistance::PointToLine(p[i], point, direction, nullptr) < width) {
                // Heights 0, 3, 0, 3, 0 become 0, 1, 1.33, 1.44, 0 when all are in reach. The end
                // points stay, and a section of fewer than three points is not changed.
                p[i] = (p[i - 1] + p[i] + p[i + 1]) / 3.0f;
                moved = true;
            }
        }
    }
    if (moved)
        m_pPointSet->OnModify();
    return false;
}

// ---- setting the start and segmenting by sketching ----

CPointsSetStartBySketching::CPointsSetStartBySketching() : m_lastPicked(kUnsetCoordinate)
{
    SetMinDragDist(7);
}

void CPointsSetStartBySketching::Start()
{
    if (!StartOnOne(&m_pPointSet, 0, "Place points - click right button when finished"))
        DeleteSelf(false);
}

bool CPointsSetStartBySketching::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    int section, index;
    // section and index are set by PickNearest, which is not reached without a point set; the last
    // argument asks it to report a failed search.
    if (!m_pPointSet || !PickNearest(m_pPointSet, point, direction, &m_lastPicked, &section, &index, true))
        return false;
    m_pPointSet->Modify.SetStartPoint_ForSection(section, index);
    Viewport.RequestRedraw();
    return false;
}

CPointsSegmentBySketching::CPointsSegmentBySketching() : m_lastPicked(kUnsetCoordinate)
{
    SetMinDragDist(7);
}

void CPointsSegmentBySketching::Start()
{
    if (!StartOnOne(&m_pPointSet, 0, "Left button to segment - right button when done"))
        DeleteSelf(false);
}

bool CPointsSegmentBySketching::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    int section, index;
    if (!m_pPointSet || !PickNearest(m_pPointSet, point, direction, &m_lastPicked, &section, &index, false))
        return false;
    // The pick was inside the section, not at its ends, so there are points on both sides of the
    // split.
    m_pPointSet->Segment.SplitSectionAtIndex(section, index);
    Viewport.RequestRedraw();
    Output.ShowText("Points segmented at number %d on sections %d", index, section);
    return false;
}

// ---- the cross-section view ----

CPointSet* CPointsViewCrossSection::s_pPointSet = nullptr;
// Replaced by the H0 position when that bar moves; static like the set and the normal because the
// scroll callbacks have no object to read from.
int32_t CPointsViewCrossSection::s_iDivisor = 200;
CPoint3f CPointsViewCrossSection::s_normal(0.0f, 0.0f, -1.0f);

CPointsViewCrossSection::CPointsViewCrossSection()
{
    s_pPointSet = nullptr;
    s_iDivisor = 200;
}

void CPointsViewCrossSection::Start()
{
    CEntityListSelected<CPointSet> selected;
    if (selected.Size() == 0) {
        Output.ShowText("%s", kNeedsOnePointSet);
        DeleteSelf(false);
        return;
    }
    CZPK_ScrollBars& bars = Window.GetScrollBars();
    bars.CreateH0Scroll();
    bars.CreateV0Scroll();
    // Tells the destructor that bars, callbacks and statuses are there to undo, which is not so
    // after the early return above.
    m_bBarsCreated = true;
    CPointSet* pointSet = selected[0];
    for (int s = 0; s < pointSet->GetNumSec(); ++s) {
        CPointSet_Section& section = pointSet->GetSection(s);
        section.CheckSpace(section.GetNumPts(), kPointsAndStatus);
    }
    // Taken once at the start, so turning the view later does not turn the slab. Normal and point
    // set are stored before the callbacks are installed, since OnV0Scroll reads both.
    s_normal = Viewport.GetOrientation().GetNormalToScreen();
    s_pPointSet = pointSet;
    bars.InstallH0CallBack(&OnH0Scroll);
    bars.InstallV0CallBack(&OnV0Scroll);
    bars.SetH0ScrollPos(500);
    // Called directly so that a slab is shown before the user moves a bar.
    OnV0Scroll(500);
    Output.ShowText("Drag the scroll bar to alter the cross-section - press escape when done.");
}

void CPointsViewCrossSection::OnH0Scroll(int position)
{
    // Only while a cross section is current, and pinned so that no end runs meanwhile.
    COperationPin current = COperation::PinnedCurrent();
    if (!dynamic_cast<CPointsViewCrossSection*>(current.Get()))
        return;
    s_iDivisor = position;
    // A new divisor changes the slab at the present V0 position, so the other callback does the
    // rest.
    OnV0Scroll(Window.GetScrollBars().GetV0ScrollPos());
}

void CPointsViewCrossSection::OnV0Scroll(int position)
{
    COperationPin current = COperation::PinnedCurrent();
    if (!dynamic_cast<CPointsViewCrossSection*>(current.Get()))
        return;
    CPointSet* pointSet = s_pPointSet;
    if (!pointSet)
        return;
    const sViewSlab slab(pointSet->GetMin(), pointSet->GetMax(), s_normal, s_iDivisor, position);
    detail::EntityAccessGuard guard; // the render thread draws the statuses
    for (int s = 0; s < pointSet->GetNumSec(); ++s) {
        CPointSet_Section& section = pointSet->GetSection(s);
        if (!section.get_Sta())
            continue;
        const CPoint3f* pts = section.get_Pts();
        // The status is set for shown and hidden points alike, so a move need not undo the
        // previous one.
        for (int i = 0; i < section.GetNumPts(); ++i)
            section.set_Sta(i, slab.Shows(pts[i]) ? kShown : kHidden);
    }
    Viewport.RequestRedraw();
}

CPointsViewCrossSection::~CPointsViewCrossSection()
{
    // Kept in a local because the static is cleared before the statuses are reset.
    CPointSet* pointSet = s_pPointSet;
    if (m_bBarsCreated) {
        CZPK_ScrollBars& bars = Window.GetScrollBars();
        bars.RemoveH0CallBack();
        bars.RemoveV0CallBack();
        bars.DeleteH0Scroll();
        bars.DeleteV0Scroll();
        s_pPointSet = nullptr;
    }
    // Without this, points outside the last slab would stay hidden after the tool ends.
    if (pointSet && m_bBarsCreated)
        SetAllStatuses(pointSet, kShown);
}

} // namespace VUZ
