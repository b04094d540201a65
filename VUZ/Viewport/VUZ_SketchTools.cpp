/*
 * Turns left presses in the view plane into vectors, control points or line segments, and builds
 * the curve tools' cubic curves in OnComplete. The working points, lines and preview are entities
 * in their own right, so once they are unlocked they are changed inside an EntityAccessGuard
 * section. The destructors delete these helpers whether or not a curve was made. A curve built in
 * OnComplete does not depend on them afterwards and stays.
 */
#include "VUZ/Viewport/VUZ_SketchTools.h"

#include <exception>

#include "VUZ/Entities/LineSet/LineSet.h"
#include "VUZ/Entities/NURBS_Curve/NURBS_Curve.h"
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Vectors/Vector.h"
#include "VUZ/Geometry/VUZ_SubDivIndex.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"

namespace VUZ {

namespace {

constexpr const char* kPlaceVectors = "Place vectors - click right button when finished";
constexpr const char* kPlaceCurvePoints = "Left click to create curve points - right click when done";
// Stands for "no press yet" in m_previous and m_current, which are tested against it by exact
// comparison.
const CPoint3f kNone(1.0e9f);

CPoint3f PointUnderCursor(int x, int y)
{
    CPoint3f point(0.0f);
    Viewport.GetOrientation().GetNormThroughXY(x, y, &point, nullptr);
    return point;
}

// The clicked points of the line set: the start of the first line and the end of every line.
void ClickedPoints(const CLineSet& lines, CPointSet* out)
{
    lines.Extract.PointSet(out);
}

// Cubic curves through each section of the points; they stay in the model, unlocked.
CNURBS_Curve* Interpolate(const CPointSet& points)
{
    CZPK_ObjectList<CNURBS_Curve> curves;
    CNURBS_Curve_Create::InterpolateScans(points, &curves, 3, 0);
    return curves.GetFirst();
}

} // namespace

// ---- vectors ----

CVectorsSketch::~CVectorsSketch() = default;

void CVectorsSketch::Start()
{
    SetMinDragDist(12);
    Output.ShowText("%s", kPlaceVectors);
}

bool CVectorsSketch::LButtonDown(int, int, CPoint3f point, CPoint3f direction)
{
    // The drawn length is this length times the zoom: at zoom 2 the vector is 0.25 long and still
    // covers 0.5 of the view.
    const float length = static_cast<float>(0.5 / Viewport.GetOrientation().ZoomGetZoom());
    auto* vector = new CVector(point, direction, length);
    vector->UnlockIfCreator();
    Output.ShowText("Vector created at x=%f, y=%f, z=%f with direction x=%f, y=%f, z=%f", point.x, point.y, point.z,
                    direction.x, direction.y, direction.z);
    return false;
}

CVectorsSketchTwoPoints::CVectorsSketchTwoPoints()
{
    SetMinDragDist(12);
}

CVectorsSketchTwoPoints::~CVectorsSketchTwoPoints() = default;

void CVectorsSketchTwoPoints::Start()
{
    Output.ShowText("%s", kPlaceVectors);
}

bool CVectorsSketchTwoPoints::LButtonDown(int, int, CPoint3f point, CPoint3f)
{
    // Counted before the test, so presses 1 and 3 only store a start, while presses 2 and 4 make a
    // vector. Four presses A, B, C, D give A to B and C to D, with nothing between B and C.
    ++m_iClicks;
    if (m_iClicks % 2 == 0) {
        auto* vector = new CVector(m_previous, point);
        vector->UnlockIfCreator();
    }
    m_previous = point;
    return false;
}

// ---- a curve on the clicked control points ----

CCurveFromSketchPoints::CCurveFromSketchPoints() : m_pWorking(new CPointSet)
{
    SetMinDragDist(12);
}

CCurveFromSketchPoints::~CCurveFromSketchPoints()
{
    m_pWorking->Delete();
    Viewport.RequestRedraw();
}

void CCurveFromSketchPoints::Start()
{
    Output.ShowText("%s", kPlaceCurvePoints);
}

bool CCurveFromSketchPoints::LButtonDown(int, int, CPoint3f point, CPoint3f)
{
    CZPK_Points snaps;
    if (Viewport.GetSnapPoints(&snaps)) {
        // A negative index means that no snap point was found, and the pressed point is used as it
        // is.
        const int nearest = snaps.FindClosest(point);
        if (nearest >= 0)
            point = snaps[nearest];
    }
    {
        // Once unlocked the working points are drawn by the render thread inside this section.
        detail::EntityAccessGuard guard;
        m_pWorking->Modify.AddPoint(point, false);
        m_pWorking->SetRenderType(RENDER_POLYLINES);
    }
    m_pWorking->UnlockIfCreator();
    Viewport.RequestRedraw();
    return false;
}

void CCurveFromSketchPoints::OnComplete()
{
    // A cubic curve needs at least four control points, so fewer presses end the tool without a
    // curve.
    if (m_pWorking->GetNumPts() < 4)
        return;
    {
        detail::EntityAccessGuard guard;
        m_pWorking->Modify.MakeBasic();
    }
    auto* curve = new CNURBS_Curve;
    try {
        curve->Create.FromCtrlNet(*m_pWorking, 3);
    } catch (...) {
        // Still locked: no other holder has seen it.
        detail::EntityAccessGuard guard;
        delete curve;
        throw;
    }
    // Released only after FromCtrlNet has succeeded, so a half-built curve is not handed over.
    curve->UnlockIfCreator();
}

// ---- a curve through the clicked points ----

CInterpolateFromSketchPoints::CInterpolateFromSketchPoints() : m_previous(kNone), m_current(kNone) {}

CInterpolateFromSketchPoints::~CInterpolateFromSketchPoints()
{
    if (m_pPreview)
        m_pPreview->Delete();
    if (m_pLines)
        m_pLines->Delete();
    Viewport.RequestRedraw();
}

void CInterpolateFromSketchPoints::Start()
{
    Output.ShowText("%s", kPlaceCurvePoints);
}

bool CInterpolateFromSketchPoints::LButtonDown(int x, int y, CPoint3f point, CPoint3f direction)
{
    // On the first press both members are kNone, so m_previous stays kNone and no line is made. A
    // second press on the same spot makes the two equal, which keeps a line of no length out of
    // the set.
    if (m_current != kNone)
        m_previous = m_current;
    // Taken from the cursor position by the same function as in MouseMove, so that the exact
    // comparison there holds for an unmoved cursor.
    m_current = PointUnderCursor(x, y);
    if (m_previous != kNone && m_previous != m_current) {
        if (!m_pLines)
            m_pLines = new CLineSet;
        {
            detail::EntityAccessGuard guard;
            m_pLines->Modify.AddLine(m_previous, m_current);
            m_pLines->Modify.SetColour(m_pLines->GetNumLines() - 1, 0.8f, 0.3f, 0.3f);
        }
        m_pLines->UnlockIfCreator();
    }
    // Refreshes the preview at once, without waiting for the mouse to move.
    MouseMove(x, y, point, direction);
    return false;
}

bool CInterpolateFromSketchPoints::MouseMove(int x, int y, CPoint3f, CPoint3f)
{
    // Three lines join four points, the fewest that the cubic fit is given.
    if (m_pLines && m_pLines->GetNumLines() >= 3) {
        CPointSet scratch(nullptr);
        ClickedPoints(*m_pLines, &scratch);
        const CPoint3f cursor = PointUnderCursor(x, y);
        // Right after a press the cursor is still on the last line's end; adding it again would
        // pass the same point twice to the fit.
        if (cursor != m_current)
            scratch.Modify.AddPoint(cursor, false);
        CNURBS_Curve* preview = nullptr;
        try {
            preview = Interpolate(scratch);
        } catch (const std::exception&) {
            // Points the fit cannot take: the preview stays as it was until the next move.
            Viewport.RequestRedraw();
            return true;
        }
        // The old preview goes only after the new fit has succeeded.
        if (m_pPreview)
            m_pPreview->Delete();
        m_pPreview = preview;
    }
    Viewport.RequestRedraw();
    return true;
}

void CInterpolateFromSketchPoints::OnComplete()
{
    if (!m_pLines || m_pLines->GetNumLines() < 3)
        return;
    CPointSet scratch(nullptr);
    ClickedPoints(*m_pLines, &scratch);
    // Fits the presses alone, without the cursor point that the preview includes. The result needs
    // no pointer here, since the curve stays in the model.
    Interpolate(scratch);
}

} // namespace VUZ
