/*
 * Draws annotations, each a polyline with text at its end, and collects the clicks that create
 * them. Presses add points to the operation's own list, and its Render shows the growing line. On
 * completion the user is asked for the text, and the points are copied into a new entity that
 * draws itself from then on. Access to the operation's list goes through one mutex.
 */
#include "VUZ/Viewport/VUZ_Annotation.h"

#include <GL/gl.h>

#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Renderers/VUZ_DrawingExt.h"
#include "VUZ/VUZ_Base/Lists/VUZ_LinkLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Input.h"

namespace VUZ {

namespace {

constexpr float kLeaderGrey = 0.8f;

// The lines from each point to the next, with the colour and width already set.
template <class Points>
void DrawLeader(int n, const Points& at)
{
    // n points give n - 1 lines, so zero or one point draws nothing. Taking a callable lets a
    // point set and a plain point array share the loop.
    for (int i = 0; i + 1 < n; ++i)
        CDrawingExt::CIn3DSpace::DrawLine(at(i), at(i + 1));
}

} // namespace

// ---- the annotation entity ----

CAnnotation::CAnnotation() : m_Leader(nullptr)
{
    // The leader is kept out of the point-set list; default names still count it.
    CParallelLinkListElement<CPointSet>::m_current_number.fetch_add(1);
}

// The destructor body runs before the members are destroyed, so the entity leaves the list while
// its leader and text still exist.
CAnnotation::~CAnnotation() { LeaveDrawnList(); }

void CAnnotation::Transform(const CMatrix4& m)
{
    m_Leader.Modify.Transform(m);
}

CPoint3f CAnnotation::GetCenMass()
{
    return m_Leader.GetCenMass();
}

CPoint3f CAnnotation::GetMin()
{
    return m_Leader.GetMin();
}

// The bounds come from the leader points alone; the extent of the text is not included.
CPoint3f CAnnotation::GetMax()
{
    return m_Leader.GetMax();
}

void CAnnotation::Render()
{
    const int n = m_Leader.GetNumPts();
    // Saves the colour and the enable flags, so that the depth test and lighting switched off
    // below return to their earlier state at glPopAttrib.
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    CDrawingExt::SetLineWidth(2.0f);
    if (IsSelected())
        CDrawingExt::SetColour(1.0f, 0.0f, 0.0f);
    else
        CDrawingExt::SetColour(kLeaderGrey, kLeaderGrey, kLeaderGrey);
    DrawLeader(n, [this](int i) { return m_Leader.get_Pts(i); });
    // Without this test an empty leader would ask for point -1.
    if (n > 0)
        CDrawingExt::CIn3DSpace::DrawTextA(m_Text, m_Leader.get_Pts(n - 1), 0.01, 0.01);
    glPopAttrib();
}

void CAnnotation::RenderMoving()
{
    Render();
}

void CAnnotation::ImportVUV(std::istream&, sVUV_IndexBlock&, int) {}

void CAnnotation::ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) {}

CErrorStats* CAnnotation::GetErrorStats() const
{
    return nullptr;
}

CRealEntity* CAnnotation::Copy()
{
    return nullptr;
}

// ---- placing an annotation ----

CViewCreateAnnotation::CViewCreateAnnotation()
{
    DrawMoveLeader(true);
    SetMinDragDist(12);
}

CViewCreateAnnotation::~CViewCreateAnnotation() = default;

void CViewCreateAnnotation::Start()
{
    Output.ShowText("Place annotations - right click when done.");
}

bool CViewCreateAnnotation::LButtonDown(int, int, CPoint3f point, CPoint3f)
{
    {
        std::lock_guard<std::mutex> lock(m_leaderLock);
        m_Leader.PushBack(point);
    }
    // The lock is released before the redraw is requested, so a frame that starts at once need not
    // wait for this call.
    Viewport.RequestRedraw();
    return false;
}

bool CViewCreateAnnotation::LButtonUp(int, int, CPoint3f, CPoint3f)
{
    return false;
}

void CViewCreateAnnotation::Render()
{
    std::lock_guard<std::mutex> lock(m_leaderLock);
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    CDrawingExt::SetColour(kLeaderGrey, kLeaderGrey, kLeaderGrey);
    CDrawingExt::SetLineWidth(2.0f);
    DrawLeader(m_Leader.Count(), [this](int i) { return m_Leader[i]; });
    glPopAttrib();
}

void CViewCreateAnnotation::OnComplete()
{
    DrawMoveLeader(false);
    // The prompt runs without the lock; holding it would block Render for as long as the user
    // types.
    const CZPK_String text = CZPK_Input::GetString("Please enter the leader text");
    // Without a leader point there is nowhere to put the text: the answer is taken, nothing made.
    CZPK_Points points;
    {
        std::lock_guard<std::mutex> lock(m_leaderLock);
        // Works on a copy, so the lock is not held while the entity is built.
        points = m_Leader;
    }
    if (points.Count() == 0)
        return;
    auto* annotation = new CAnnotation;
    for (int i = 0; i < points.Count(); ++i)
        annotation->GetLeader().Modify.AddPoint(points[i], false);
    annotation->SetText(text);
    // Called last, once the points and the text are in place.
    annotation->UnlockIfCreator();
}

int CViewCreateAnnotation::GetLeaderCount() const
{
    std::lock_guard<std::mutex> lock(m_leaderLock);
    return m_Leader.Count();
}

} // namespace VUZ
