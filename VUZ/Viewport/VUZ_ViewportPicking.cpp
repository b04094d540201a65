// Picking with the left button: a click selects what lies under the cursor, a drag over empty
// space draws a rubber band that selects (or, armed by the zoom-window command, zooms to) what it
// covers. A handled press holds the viewport lock and the pointer capture until its release.
#include "VUZ/Viewport/VUZ_Viewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdio>

#include "VUZ/Commands/Help/VUZ_HelpLink.h"
#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_ViewportInput.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"
#include "platform/file/file_write.h"

namespace VUZ {

namespace pw = platform::win;
namespace pg = platform::gl;

namespace detail {

void AppendScriptLine(const CZPK_String& line)
{
    // Appended in one write; a recording that is a link is refused.
    platform::file::AppendText(Info.GetScriptFilename(), std::string(line.GetString()) + "\n");
}

// Turns an offset in window pixels into the world vector that moves the model by as much on
// screen. Being a difference of points, it needs no pan: only the zoom, the view scales and the
// rotation are undone. It uses the current zoom, so call it before changing that.
CPoint3f PixelOffsetToWorld(CZPK_Viewport& viewport, double dx, double dy)
{
    pw::RECT client;
    pw::GetClientRect(vuz_app.GetMainHwnd(), &client);
    const double width = client.right - client.left;
    const double height = client.bottom - client.top;
    // The smaller window side spans -1 .. 1, so half of it in pixels is one view unit. In an 800 x
    // 600 window with zoom 2 and scale 1, sx is 2 * 1 * 600 * 0.5 = 600, and 60 pixels give 0.1.
    const double d = viewport.GetAspectRatio() > 1.0 ? height : width;
    const double zoom = viewport.GetOrientation().ZoomGetZoom();
    const double sx = zoom * viewport.GetScaleX() * d * 0.5;
    const double sy = zoom * viewport.GetScaleY() * d * 0.5;
    // Window y grows downwards and view y upwards, hence the minus. A zero scale gives a zero
    // offset instead of a division by zero.
    const CPoint3f view(static_cast<float>(sx != 0.0 ? dx / sx : 0.0), static_cast<float>(sy != 0.0 ? -dy / sy : 0.0),
                        0.0f);
    return view * viewport.GetOrientation().GetRotationMatrix().GetInverted();
}

} // namespace detail

using detail::CurrentContext;
using detail::WindowDC;

namespace {

// A pick's drawing scope: the main window's device context with the viewport's rendering context
// current, and the client size the frame's matrices return to (read once the context is current).
struct PickScope {
    explicit PickScope(pg::HGLRC rc) : dc(vuz_app.GetMainHwnd()), current(dc.dc, rc)
    {
        if (!current.ok)
            return;
        pw::RECT client;
        pw::GetClientRect(dc.window, &client);
        width = client.right - client.left;
        height = client.bottom - client.top;
    }
    // The order of these two members matters: the rendering context is made current on dc.dc, so
    // dc must be built first and released last.
    WindowDC dc;
    CurrentContext current;
    int width = 0;
    int height = 0;
};

bool Ctrl(uintptr_t flags)
{
    return (flags & pw::MK_CONTROL) != 0;
}

// A band dragged up or to the left has its corners swapped: from (300, 200) to (100, 50) it
// becomes left 100, top 50, right 300, bottom 200. Widths and heights taken afterwards are not
// negative.
pw::RECT Normalised(const pw::RECT& r)
{
    pw::RECT n;
    n.left = std::min(r.left, r.right);
    n.right = std::max(r.left, r.right);
    n.top = std::min(r.top, r.bottom);
    n.bottom = std::max(r.top, r.bottom);
    return n;
}

// False for a press released where it began and for a band that is flat in one direction. This
// keeps zero sizes away from the pick matrix and from the divisions in WindowZoom.
bool HasArea(const pw::RECT* r)
{
    return r != nullptr && r->right != r->left && r->bottom != r->top;
}

// Projection of the pick: a w x h region centred on the client point over the orthographic box
// of the frames.
void LoadPickProjection(int x, int y, int w, int h, double aspect)
{
    GLint view[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, view);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // OpenGL counts y from the bottom, the window from the top. With equal margins above and below
    // the viewport the client height is 2 * view[1] + view[3]: for a margin of 50 and a height of
    // 500, y = 100 becomes 500. The pick matrix must come before glOrtho, which multiplies onto
    // it.
    gluPickMatrix(x, 2.0 * view[1] + view[3] - y, w, h, view);
    if (aspect > 1.0)
        glOrtho(-aspect, aspect, -1.0, 1.0, -1000.0, 1000.0);
    else
        glOrtho(-1.0, 1.0, -1.0 / aspect, 1.0 / aspect, -1000.0, 1000.0);
}

// The error exit of a pick, called from its handler: back to render mode, the frame's matrices
// (restore), the errors the abandoned pick left drained; then the exception goes on.
template <class Restore>
[[noreturn]] void AbandonPick(const Restore& restore)
{
    // The bare throw below passes on the exception being handled, so this may run only inside a
    // catch block.
    glRenderMode(GL_RENDER);
    restore();
    while (glGetError() != GL_NO_ERROR) {
    }
    throw;
}

} // namespace

// A handled press returns with the critical section still entered; ClosePress leaves it, and must
// do so on the same thread. A press is ignored without a viewport, during another drag or while
// one is already open.
void CZPK_Viewport::LButtonDn(int x, int y, uintptr_t flags)
{
    Note(pw::WM_LBUTTONDOWN, x, y, flags);
    if (!ViewportExists() || vuz_app.IsDragging() || m_bPressOpen.load())
        return;
    EnterCriticalSection(&m_csViewport);
    vuz_app.SetDragging(true);
    m_bPressOpen.store(true);
    m_iLastX = x;
    m_iLastY = y;
    // The release must come back here even when the pointer leaves the window.
    pw::SetCapture(vuz_app.GetMainHwnd());

    // With the zoom window armed nothing is picked and the band starts at once. While a prompt is
    // active there is neither a pick nor a new selection band.
    if (!m_State.get_zoom_window() && !vuz_app.IsPromptActive()) {
        bool hit;
        {
            detail::EntityAccessGuard access;
            // The 5 x 5 pixel region lets a click slightly beside a thin line still hit it.
            hit = ProcessSelection(x, y, 5, 5, Ctrl(flags));
        }
        if (!hit)
            m_State.set_selection_window(true);
    }
    if (!m_State.get_zoom_window() && !m_State.get_selection_window())
        return;

    // The rectangle is allocated at the first band and reused by later ones, while the tracker is
    // made anew for each band.
    auto* band = static_cast<pw::RECT*>(m_State.get_pLastTrackRect());
    if (band == nullptr) {
        band = new pw::RECT;
        m_State.set_pLastTrackRect(band);
    }
    *band = pw::RECT{x, y, x, y};
    delete static_cast<pw::CRectTracker*>(m_State.get_pTrack());
    // Cleared before the allocation, so that a failing new leaves no pointer to the deleted
    // tracker behind.
    m_State.set_pTrack(nullptr);
    m_State.set_pTrack(new pw::CRectTracker(*band, pw::CRectTracker::dottedLine));
}

void CZPK_Viewport::LButtonUp(int x, int y, uintptr_t flags)
{
    Note(pw::WM_LBUTTONUP, x, y, flags);
    if (!m_bPressOpen.load())
        return;
    m_iLastX = x;
    m_iLastY = y;
    // Whatever happens below, the press ends here.
    struct Closer {
        // Its destructor runs on each return and on an exception. Being declared before the device
        // context and the entity guard, it is destroyed after them, so the viewport lock is the
        // last thing given back.
        CZPK_Viewport* viewport;
        ~Closer() { viewport->ClosePress(); }
    } closer{this};
    if (!ViewportExists())
        return;

    WindowDC dc(vuz_app.GetMainHwnd());
    auto* tracker = static_cast<pw::CRectTracker*>(m_State.get_pTrack());
    auto* band = static_cast<pw::RECT*>(m_State.get_pLastTrackRect());
    // Clears the local and the stored pointer together, so a second call, as after a zoom, deletes
    // only null.
    auto dropTracker = [this, &tracker] {
        delete tracker;
        tracker = nullptr;
        m_State.set_pTrack(nullptr);
    };

    if (tracker != nullptr && m_State.get_selection_window() && HasArea(band)) {
        tracker->DrawTrackerRect(band, dc.window, dc.dc, dc.window);
        *band = Normalised(*band);
        const int w = band->right - band->left;
        const int h = band->bottom - band->top;
        detail::EntityAccessGuard access;
        // The pick wants a centre and a size: a band from (100, 50) to (300, 200) becomes a 200 x
        // 150 region around (200, 125).
        ProcessSelection(band->left + w / 2, band->top + h / 2, w, h, Ctrl(flags));
    }
    if (tracker != nullptr && m_State.get_zoom_window()) {
        if (HasArea(band)) {
            tracker->DrawTrackerRect(band, dc.window, dc.dc, dc.window);
            *band = Normalised(*band);
            // Disarmed only once a band with an area exists. After a plain click the command stays
            // armed and the next press can draw the band.
            m_State.set_zoom_window(false);
            const pw::RECT zoomBand = *band;
            dropTracker();
            WindowZoom(zoomBand);
            Redraw();
        }
        dropTracker();
    } else if (tracker != nullptr && m_State.get_selection_window()) {
        if (band != nullptr)
            tracker->DrawTrackerRect(band, dc.window, dc.dc, dc.window);
        m_State.set_selection_window(false);
        dropTracker();
    } else if (m_State.get_modify_entity()) {
        m_State.set_modify_entity(false);
        const auto standard = reinterpret_cast<pw::HCURSOR>(m_State.get_hStd_Cur());
        if (pw::GetCursor() != standard)
            pw::SetCursor(standard);
    }
}

void CZPK_Viewport::ClosePress()
{
    // The exchange lets just one call through for each press, so the lock is left once. Clearing
    // the flag first also lets ReleaseCaptureIfIdle see no open press, and a CaptureLost caused by
    // the release does nothing.
    if (!m_bPressOpen.exchange(false))
        return;
    // A selection band left behind by a failed pick must not outlive its press.
    if (m_State.get_selection_window()) {
        m_State.set_selection_window(false);
        delete static_cast<pw::CRectTracker*>(m_State.get_pTrack());
        m_State.set_pTrack(nullptr);
    }
    vuz_app.SetDragging(false);
    ReleaseCaptureIfIdle();
    LeaveCriticalSection(&m_csViewport);
}

// The capture is shared between the press and the navigation modes, so it is kept until the last
// of them has ended.
void CZPK_Viewport::ReleaseCaptureIfIdle()
{
    const bool keys = m_State.get_bTumble() || m_State.get_bZoom() || m_State.get_bPan() || m_State.get_bRotate() ||
                      m_State.get_f5() || m_State.get_f6();
    if (!m_bPressOpen.load() && !keys && pw::GetCapture() == vuz_app.GetMainHwnd())
        pw::ReleaseCapture();
}

void CZPK_Viewport::CaptureLost()
{
    // Finishes the press as a release at the last recorded position. Flags of 0 mean no Ctrl, so a
    // band still open then replaces the selection instead of toggling it.
    if (m_bPressOpen.load())
        LButtonUp(m_iLastX, m_iLastY, 0);
}

void CZPK_Viewport::RButtonDn(int x, int y, uintptr_t flags)
{
    Note(pw::WM_RBUTTONDOWN, x, y, flags);
}

void CZPK_Viewport::RButtonUp(int x, int y, uintptr_t flags)
{
    Note(pw::WM_RBUTTONUP, x, y, flags);
}

// Draws each entity by itself in selection mode, so everything under the region is hit, not just
// the nearest entity. Returns whether anything was hit, even if the toggle deselected it.
bool CZPK_Viewport::ProcessSelection(int x, int y, int w, int h, bool toggle)
{
    if (!ViewportExists())
        return false;
    if (GetViewType() == VIEW_HELP)
        return ProcessSelectionHelp(x, y, w, h);

    const PickScope scope(m_hRC);
    if (!scope.current.ok)
        return false;

    LoadPickProjection(x, y, w, h, m_dAspectRatio);
    CEntityList<CRealEntity> snapshot;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    InitialiseFrameBuffer();
    RotateScaleTranslate();
    // Kept to be reloaded after each entity, because Select and Deselect run under the frame's
    // matrices.
    GLdouble pickProjection[16], pickModelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, pickProjection);
    glGetDoublev(GL_MODELVIEW_MATRIX, pickModelView);
    glEnable(GL_DEPTH_TEST);

    // The frame's own matrices, as Select and the next frame expect them.
    auto frameMatrices = [&] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        SetViewport(scope.width, scope.height);
    };
    const EViewType type = GetViewType();
    const bool recording = IsRecording();
    bool any = false;
    try {
        for (int i = 0; i < snapshot.Size(); ++i) {
            CRealEntity* e = snapshot[i];
            if (e == nullptr)
                continue;
            // Entities this view does not show are skipped and keep their selection state, even
            // without the toggle.
            if ((type == VIEW_NORMAL && e->IsHidden()) || (type == VIEW_HIDDEN && !e->IsHidden()))
                continue;
            const bool was = e->IsSelected();
            const bool hit = RenderForSelection(e) == 1;
            any = any || hit;
            // With the toggle a hit flips the entity and a miss leaves it alone. Without it the
            // selection becomes exactly what was hit, so a click on empty space deselects the
            // entities looked at.
            const bool now = toggle ? (hit ? !was : was) : hit;

            frameMatrices();
            RotateScaleTranslate();
            if (now)
                e->Select();
            else
                e->Deselect();
            // Only real changes are recorded, and an entity whose name gives an empty recorded
            // word is left out of the script.
            if (now != was && recording) {
                const CZPK_String name = CCommandTranslator::RecordedWord(e->GetName());
                if (name.Length() > 0)
                    detail::AppendScriptLine(
                        CZPK_String(now ? "EditSelectSelectByName " : "EditSelectDeselectByName ") + name);
            }

            glMatrixMode(GL_PROJECTION);
            glLoadMatrixd(pickProjection);
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixd(pickModelView);
        }
    } catch (...) {
        // The guards give the rest back.
        AbandonPick(frameMatrices);
    }

    frameMatrices();
    glFlush();
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        Output.Error("OpenGL rendering error - %s", reinterpret_cast<const char*>(gluErrorString(error)));
    // Needed without a hit too, since a miss may have deselected entities.
    RequestRedraw();
    return any;
}

bool CZPK_Viewport::ProcessSelectionHelp(int x, int y, int w, int h)
{
    // Always false: a press in the help view starts a band all the same.
    if (!ViewportExists())
        return false;
    const PickScope scope(m_hRC);
    if (!scope.current.ok)
        return false;

    LoadPickProjection(x, y, w, h, m_dAspectRatio);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Undoes the push above and so must run exactly once, either after the loop or through
    // AbandonPick.
    auto restore = [&] {
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        SetViewport(scope.width, scope.height);
    };
    try {
        CEntityList<CHelpLink> links;
        for (int i = 0; i < links.Size(); ++i) {
            CHelpLink* link = links[i];
            if (link == nullptr || !link->RenderForSelection())
                continue;
            // Following a link deletes every link: no other one is looked at.
            link->SetSelected(true);
            break;
        }
    } catch (...) {
        AbandonPick(restore);
    }
    restore();
    glFlush();
    return false;
}

// Answers 1 for a hit, 0 for a miss or a null entity and -1 without a viewport. The caller's pick
// projection and model view must be loaded already.
int CZPK_Viewport::RenderForSelection(CRealEntity* entity)
{
    if (!ViewportExists())
        return -1;
    if (entity == nullptr)
        return 0;
    // A hit record with one name takes four values, so one record fits. The buffer must be set
    // before selection mode is entered.
    GLuint buffer[5] = {};
    glSelectBuffer(5, buffer);
    glRenderMode(GL_SELECT);
    glInitNames();
    // Puts one name on the stack, because glLoadName is an error while the stack is empty.
    glPushName(0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    try {
        entity->Render();
        RenderTreeItem(entity);
    } catch (...) {
        // The matrix mode is set again because rendering may have changed it, and the pop must
        // reach the model view stack.
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glRenderMode(GL_RENDER);
        throw;
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // An overflowing buffer answers -1: a hit all the same.
    return glRenderMode(GL_RENDER) != 0 ? 1 : 0;
}

// Only arms the command; the next left press starts the band.
void CZPK_Viewport::StartWindowZoom()
{
    if (ViewportExists())
        m_State.set_zoom_window(true);
}

// Expects a normalised band with an area, as LButtonUp passes it; a height of zero would divide by
// zero.
void CZPK_Viewport::WindowZoom(const pw::RECT& band)
{
    pw::RECT client;
    pw::GetClientRect(vuz_app.GetMainHwnd(), &client);
    const double W = client.right - client.left;
    const double H = client.bottom - client.top;
    const double w = band.right - band.left;
    const double h = band.bottom - band.top;
    const double cx = (w * 0.5 + band.left) - W * 0.5;
    const double cy = (h * 0.5 + band.top) - H * 0.5;
    // Saved before the pan and the zoom, so that the stored view is the one from before both.
    m_Orientation.SaveCurrentView();
    // Moves the band's centre to the window's centre. This comes before the zoom because the pixel
    // offset is converted at the old one.
    m_Orientation.PanAddPan(detail::PixelOffsetToWorld(*this, -cx, -cy));
    // The tighter side decides, so the whole band stays visible. A 400 x 200 band in an 800 x 600
    // window has ratio 2 against 1.33 and zooms by 800 / 400 = 2; 600 / 200 = 3 would make it 1200
    // pixels wide.
    const double factor = w / h <= m_dAspectRatio ? H / h : W / w;
    m_Orientation.ZoomFactor(static_cast<float>(factor));
}

} // namespace VUZ
