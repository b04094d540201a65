// View navigation: function keys held while the mouse moves tumble, zoom, pan and rotate the
// view (or, with Ctrl, the selected entities), the wheel zooms, and every recorded move appends
// the view to the numbered view file of its manipulation.
#include "VUZ/Viewport/VUZ_Viewport.h"

#include <cmath>
#include <cstdio>

#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Geometry/VUZ_VectorOps.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_ViewportInput.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"

namespace VUZ {

namespace pw = platform::win;

namespace {

const double kPi = 3.14159265358979323846;

constexpr uintptr_t kF1 = pw::VK_F1;
constexpr uintptr_t kF2 = pw::VK_F1 + 1;
constexpr uintptr_t kF3 = pw::VK_F1 + 2;
constexpr uintptr_t kF4 = pw::VK_F1 + 3;
constexpr uintptr_t kF5 = pw::VK_F1 + 4;
constexpr uintptr_t kF6 = pw::VK_F1 + 5;
constexpr uintptr_t kF9 = pw::VK_F1 + 8;

// GetKeyState sets the top bit of its signed 16-bit result while the key is down, which makes the
// value negative.
bool CtrlDown() { return pw::GetKeyState(pw::VK_CONTROL) < 0; }

void SetCursorTo(uintptr_t cursor) { pw::SetCursor(reinterpret_cast<pw::HCURSOR>(cursor)); }

CZPK_String Formatted(const char* format, double value)
{
    CZPK_String s;
    s.Format(format, value);
    return s;
}

// The keys of the manipulations: their flag, cursor (none: no capture either) and whether they
// change the view (saved, redrawn and recorded at the press).
struct sKeyRow {
    uintptr_t key;
    bool (CViewport_State::*get)() const;
    bool (CViewport_State::*set)(bool);
    uintptr_t (CViewport_State::*cursor)() const;
    bool view;
};

// A new row gives a key its flag, cursor and press handling only. MouseMove and Manipulate test
// the flags by name, so a new drag mode has to be added there as well.
const sKeyRow kKeys[] = {
    {kF1, &CViewport_State::get_bTumble, &CViewport_State::set_bTumble, &CViewport_State::get_hRot_Cur, true},
    {kF2, &CViewport_State::get_bZoom, &CViewport_State::set_bZoom, &CViewport_State::get_hZoom_Cur, true},
    {kF3, &CViewport_State::get_bPan, &CViewport_State::set_bPan, &CViewport_State::get_hPan_Cur, true},
    {kF4, &CViewport_State::get_bRotate, &CViewport_State::set_bRotate, &CViewport_State::get_hRot_Cur, true},
    {kF5, &CViewport_State::get_f5, &CViewport_State::set_f5, &CViewport_State::get_hZoom_Cur, false},
    {kF6, &CViewport_State::get_f6, &CViewport_State::set_f6, &CViewport_State::get_hPan_Cur, false},
    {kF9, &CViewport_State::get_f9, &CViewport_State::set_f9, nullptr, false},
};

// Null for a key outside the table, which both key handlers take as nothing to do.
const sKeyRow* FindKey(uintptr_t key)
{
    for (const sKeyRow& row : kKeys)
        if (row.key == key)
            return &row;
    return nullptr;
}

// Zoom step of a vertical move: +1 downward, -1 upward (swapped by switch_zoom), 0 level.
int ZoomDirection(int y, int previousY, bool swapped)
{
    // Only the direction counts, not the distance: from y 100 to 104 gives +1, or -1 when swapped.
    const int d = y > previousY ? 1 : (y < previousY ? -1 : 0);
    return swapped ? -d : d;
}

} // namespace

// Sets the anchor of the coming drag, then raises the key's flag, which MouseMove acts on until
// KeyUp clears it. The anchor is worked out before the key is looked up, so other keys and repeats
// refresh it too.
void CZPK_Viewport::KeyDn(uintptr_t key, pw::HWND window)
{
    Note(pw::WM_KEYDOWN, 0, 0, key);
    if (!ViewportExists())
        return;

    int selected = 0;
    {
        // The common centre is the plain mean of the entities' centres, with no weighting: x
        // values 0, 2 and 10 give 4. Sums are kept in double and narrowed at the end. With nothing
        // selected the previous centre stays.
        CEntityListSelected<CRealEntity> list;
        CPoint3d sum(0.0, 0.0, 0.0);
        for (int i = 0; i < list.Size(); ++i) {
            if (CRealEntity* e = list[i]) {
                const CPoint3f c = e->GetCenMass();
                sum.x += c.x;
                sum.y += c.y;
                sum.z += c.z;
                ++selected;
            }
        }
        if (selected > 0)
            m_State.set_cen_rot(CPoint3f(static_cast<float>(sum.x / selected), static_cast<float>(sum.y / selected),
                                         static_cast<float>(sum.z / selected)));
    }
    // With Ctrl the entities are moved, so the anchor is the pixel where their common centre
    // appears. Otherwise it is the middle of the window: 500, 400 for 1000 x 800.
    if (CtrlDown() && selected > 0) {
        int x = 0, y = 0;
        m_Orientation.GetXYfromPoint(m_State.get_cen_rot(), &x, &y);
        m_State.set_rot_pos_x(x);
        m_State.set_rot_pos_y(y);
    } else {
        m_State.set_rot_pos_x(static_cast<int32_t>(m_State.get_screen_x() * 0.5));
        m_State.set_rot_pos_y(static_cast<int32_t>(m_State.get_screen_y() * 0.5));
    }

    SectionGuard lock(&m_csViewport);
    // Auto-repeat sends this message again and again while a key is held. Without the flag test
    // each repeat would save another view and take another record number.
    const sKeyRow* row = FindKey(key);
    if (row == nullptr || row->get == nullptr || (m_State.*row->get)())
        return; // other keys, and repeats of a held one
    (m_State.*row->set)(true);
    if (row->cursor == nullptr)
        return; // F9: the light drawing form only
    SetCursorTo((m_State.*row->cursor)());
    // Tumble, zoom and rotate moves do not save views themselves, so this is the view that
    // ZoomPrevious brings back after the drag.
    if (row->view)
        m_Orientation.SaveCurrentView();
    // Keeps mouse moves coming to this window when the pointer leaves it during the drag.
    pw::SetCapture(window);
    // The sphere's scale and origin build up during a drag, so each press starts them afresh.
    if (key == kF2)
        m_State.set_rot_sph_scale(1.0);
    if (key == kF3)
        m_State.set_rot_sph_origin(CPoint3f(0.0f, 0.0f, 0.0f));
    if (!row->view)
        return;
    RequestRedraw();
    if (IsRecording()) {
        // Each manipulation of the view takes a new view number.
        const int32_t number = m_State.get_record_view_count() + 1;
        // MouseMove builds its file name from this count, so it must be stored before the first
        // move for the script line and the file to agree. A count of 4 gives
        // view_manipulation-005.zod in both.
        m_State.set_record_view_count(number);
        CZPK_String line;
        line.Format("ViewImport view_manipulation-%.3d.zod", number);
        detail::AppendScriptLine(line);
    }
}

// Ends the drag that KeyDn began. The inner block gives up the viewport lock before Redraw is
// called.
void CZPK_Viewport::KeyUp(uintptr_t key, pw::HWND)
{
    Note(pw::WM_KEYUP, 0, 0, key);
    if (!ViewportExists())
        return;
    const sKeyRow* row = FindKey(key);
    if (row == nullptr || row->set == nullptr)
        return;
    {
        SectionGuard lock(&m_csViewport);
        (m_State.*row->set)(false);
        SetCursorTo(m_State.get_hStd_Cur());
        // A left press still under way keeps the pointer for its release.
        ReleaseCaptureIfIdle();
    }
    Redraw();
}

// Applies core about a centre: move the centre to the origin, apply core, move back. Scaling by 2
// about x = 5 takes a point at x = 6 to x = 7. With ownCentre each entity uses its own centre,
// otherwise all share the one KeyDn stored.
void CZPK_Viewport::TransformSelected(const CMatrix4& core, bool ownCentre)
{
    CEntityListSelected<CRealEntity> list;
    // MouseMove already holds the viewport lock when this is taken. Keep that order, viewport
    // first and entities second, as the frame reader does.
    detail::EntityAccessGuard access;
    for (int i = 0; i < list.Size(); ++i) {
        CRealEntity* e = list[i];
        if (e == nullptr)
            continue;
        const CPoint3f c = ownCentre ? e->GetCenMass() : m_State.get_cen_rot();
        CMatrix4 m;
        m.Translate(-c);
        m *= core;
        m.Translate(c);
        e->Transform(m);
    }
}

// Carries out one mouse step for the first flag found set, so tumble wins over zoom, zoom over
// pan, and so on. x and y are references because a tumble may wrap the pointer, and the caller
// must store the wrapped position. False tells the caller to drop the move.
bool CZPK_Viewport::Manipulate(int& x, int& y, uintptr_t flags)
{
    const bool ctrl = (flags & pw::MK_CONTROL) != 0;
    const bool shift = (flags & pw::MK_SHIFT) != 0;
    const int px = m_State.get_cur_pos_x();
    const int py = m_State.get_cur_pos_y();
    const int rx = m_State.get_rot_pos_x();
    const int ry = m_State.get_rot_pos_y();
    const CMatrix4 r = m_Orientation.GetRotationMatrix();

    if (m_State.get_bTumble()) {
        CQuaternion q;
        // The anchor's coordinates are the divisors below, so a zero in either leaves the
        // quaternion at its default.
        if (rx != 0 && ry != 0) {
            const float fx = static_cast<float>(rx), fy = static_cast<float>(ry);
            // Positions become fractions of the anchor's distance from the window edge, with y
            // turned upward. For an anchor of 500, 400 the pixel 750, 300 gives 0.5, 0.25.
            q = TrackballQuaternion((px - rx) / fx, (ry - py) / fy, (x - rx) / fx, (ry - y) / fy);
        }
        if (!ctrl) {
            m_Orientation.AddRotation(q);
        } else {
            CMatrix4 turn;
            q.ConvertToMatrix(&turn);
            // The turn is meant in screen axes but entities live in world axes: r takes them into
            // the view, turn acts there, and the inverse takes them back.
            TransformSelected(r * turn * r.GetInverted(), shift);
        }
        // Keeps the drag going past the window's sides: the cursor comes back in on the other side.
        const int screen = m_State.get_screen_x();
        // Guesses the next position by repeating the last step. With a screen width of 1000, a
        // move from 980 to 995 predicts 1010, so the pointer is wrapped to -5.
        const int n = 2 * x - px;
        if (n < 0 || n >= screen) {
            x += n < 0 ? screen : -screen;
            // SetCursorPos wants screen coordinates. As x itself has changed, the next move is
            // measured from the wrapped place and the view does not jump.
            pw::POINT at{x, y};
            pw::ClientToScreen(vuz_app.GetMainHwnd(), &at);
            pw::SetCursorPos(at.x, at.y);
        }
        return true;
    }
    if (m_State.get_bZoom()) {
        const CPoint3f a(static_cast<float>(x - rx), static_cast<float>(y - ry), 0.0f);
        const CPoint3f b(static_cast<float>(px - rx), static_cast<float>(py - ry), 0.0f);
        // At the anchor the ratio would be zero or a division by zero. The caller returns before
        // storing the position, so the next move is still measured from the last usable one.
        if (a.Mag() == 0.0f || b.Mag() == 0.0f)
            return false;
        // Distance from the anchor now over distance before: moving from 100 to 150 pixels away
        // gives 1.5.
        const double ratio = static_cast<double>(a.Mag()) / b.Mag();
        const double inc = m_Orientation.ZoomGetIncrement();
        const int step = ZoomDirection(y, py, m_State.get_switch_zoom());
        const bool fromCentre = m_Switches.m_ZoomFromCentre.IsOn();
        if (ctrl) {
            // Without the centre mode a move scales by one increment whatever its length: an
            // increment of 0.1 gives 1.1 or 0.9.
            const double s = fromCentre ? ratio : 1.0 + step * inc;
            if (fromCentre || step != 0) {
                CMatrix4 scale;
                scale.Scale(s, s, s);
                TransformSelected(scale, shift);
            }
        } else if (fromCentre) {
            m_Orientation.ZoomFactor(static_cast<float>(ratio));
            m_State.set_rot_sph_scale(m_State.get_rot_sph_scale() * ratio);
        } else {
            const double zoom = m_Orientation.ZoomGetZoom();
            const double next = zoom + step * zoom * inc;
            // An increment above 1 with a step of -1 would give a negative zoom, so the result is
            // held at 0.
            m_Orientation.ZoomSetZoom(next > 0.0 ? next : 0.0);
            const double s = m_State.get_rot_sph_scale();
            m_State.set_rot_sph_scale(s + step * s * inc);
        }
        return true;
    }
    if (m_State.get_bPan()) {
        const CPoint3f d = detail::PixelOffsetToWorld(*this, x - px, y - py);
        if (ctrl) {
            CMatrix4 move;
            move.Translate(d);
            // A pure shift comes out the same about any centre, so the flag for own centres is not
            // needed.
            TransformSelected(move, false);
        } else if (shift) {
            CEntityListSelected<CTriangulation> meshes;
            if (meshes.Size() == 2 && meshes[0] != nullptr && meshes[1] != nullptr) {
                // Held over the trial move, the test and the move back, so no other holder of this
                // lock sees the meshes overlapping.
                detail::EntityAccessGuard access;
                CMatrix4 there, back;
                there.Translate(d);
                back.Translate(-d);
                meshes[0]->Transform(there);
                // The first mesh is moved and then tested against the second; if they intersect,
                // the opposite shift undoes the step.
                if (meshes[0]->Analyse.ComputeWhetherTrisIntersect(*meshes[1]))
                    meshes[0]->Transform(back);
            }
        } else {
            m_Orientation.PanAddPan(d);
            // The pan is in world units before zooming, while the sphere's origin is kept in
            // zoomed units: a shift of 0.5 at zoom 4 adds 2.
            m_State.set_rot_sph_origin(m_State.get_rot_sph_origin() +
                                       d * static_cast<float>(m_Orientation.ZoomGetZoom()));
        }
        return true;
    }
    if (m_State.get_bRotate()) {
        if (ctrl) {
            CPoint3f a(static_cast<float>(x - rx), static_cast<float>(y - ry), 0.0f);
            CPoint3f b(static_cast<float>(px - rx), static_cast<float>(py - ry), 0.0f);
            // No direction can be taken at the anchor itself. Nothing turns, but unlike in zoom
            // the new position is stored.
            if (a.Mag() == 0.0f || b.Mag() == 0.0f)
                return true;
            a.Normalise();
            b.Normalise();
            double angle = CAngle::FromReference(a, CPoint3f::PosX(), CPoint3f::PosY()) -
                           CAngle::FromReference(b, CPoint3f::PosX(), CPoint3f::PosY());
            // Takes the short way round where the angle wraps: going from 350 to 10 degrees gives
            // -340, which becomes +20.
            if (angle > kPi)
                angle -= 2.0 * kPi;
            else if (angle < -kPi)
                angle += 2.0 * kPi;
            CMatrix4 turn;
            // The angle was measured with y downward and the axis points into the screen. Changing
            // the sign of just one of them would reverse the drag.
            turn.Rotate(m_Orientation.GetNormalToScreen(), angle);
            TransformSelected(turn, shift);
        } else {
            const CPoint3f p1(static_cast<float>(px - rx), static_cast<float>(ry - py), 0.0f);
            const CPoint3f p2(static_cast<float>(x - rx), static_cast<float>(ry - y), 0.0f);
            if (p1.Mag() > 0.0f && p2.Mag() > 0.0f)
                m_Orientation.AddRotation(CQuaternion(p1, p2));
        }
        return true;
    }
    if (m_State.get_f5()) {
        const double z = m_State.get_menu_zoom();
        const int d = y > py ? 1 : (y < py ? -1 : 0);
        // Each move changes the menu zoom by 5 percent: 2 becomes 2.1 downward and 1.9 upward. The
        // zoom swap setting is not applied here.
        m_State.set_menu_zoom(z + d * 0.05 * z);
        return true;
    }
    if (m_State.get_f6()) {
        pw::RECT client;
        pw::GetClientRect(vuz_app.GetMainHwnd(), &client);
        // Half of the height when the aspect ratio is above 1, else half of the width, is one unit
        // of menu pan. With a height of 800, a 40 pixel drag pans by 0.1. A client area of no size
        // leaves the pan alone.
        const double half = 0.5 * (m_dAspectRatio > 1.0 ? client.bottom - client.top : client.right - client.left);
        if (half > 0.0) {
            m_State.set_menu_pan_x(m_State.get_menu_pan_x() + (x - px) / half);
            m_State.set_menu_pan_y(m_State.get_menu_pan_y() - (y - py) / half);
        }
        return true;
    }
    return true;
}

// Stretches the selection band if a tracker exists, otherwise runs the active manipulation, then
// updates the pointer position and the coordinates in the status bar.
void CZPK_Viewport::MouseMove(int x, int y, uintptr_t flags)
{
    Note(pw::WM_MOUSEMOVE, x, y, flags);
    if (!ViewportExists())
        return;
    SectionGuard lock(&m_csViewport);
    const pw::HWND main = vuz_app.GetMainHwnd();
    detail::WindowDC dc(main);
    if (auto* tracker = static_cast<pw::CRectTracker*>(m_State.get_pTrack())) {
        auto* band = static_cast<pw::RECT*>(m_State.get_pLastTrackRect());
        if ((flags & pw::MK_LBUTTON) != 0 && band != nullptr) {
            // Only the right and bottom edges follow the pointer; the other two stay where the
            // band was started.
            band->right = x;
            band->bottom = y;
            tracker->m_rect = *band;
            tracker->DrawTrackerRect(band, main, dc.dc, main);
        }
        if (m_State.get_selection_window())
            tracker->m_nStyle = pw::CRectTracker::solidLine;
    } else {
        const bool any = m_State.get_bTumble() || m_State.get_bZoom() || m_State.get_bPan() || m_State.get_bRotate() ||
                         m_State.get_f5() || m_State.get_f6();
        if (any) {
            if (!Manipulate(x, y, flags))
                return; // a zoom onto or from the anchor: nothing changes
            RequestRedraw();
            // Export refuses entity manipulations (Ctrl held) with a box: skip it rather than show
            // one on every move.
            if (IsRecording() && (flags & pw::MK_CONTROL) == 0 && !CtrlDown()) {
                char file[64];
                // The count changes at a key press, not here, so all moves of one drag go to the
                // same file.
                std::snprintf(file, sizeof file, "view_manipulation-%.3d.zod", m_State.get_record_view_count());
                m_Orientation.Export(file, true);
            }
        }
    }

    // Stored after Manipulate, which needs the previous position to measure the step.
    m_State.set_cur_pos_x(x);
    m_State.set_cur_pos_y(y);
    if (m_bPressOpen.load()) {
        m_iLastX = x;
        m_iLastY = y;
    }
    pw::RECT client;
    pw::GetClientRect(main, &client);
    const double cx = x - (client.right - client.left) * 0.5;
    const double cy = y - (client.bottom - client.top) * 0.5;
    // Drawing adds the pan to a point, so taking it off here leads back to world coordinates. The
    // point lies in the plane through the view's centre that faces the viewer.
    const CPoint3f coord = detail::PixelOffsetToWorld(*this, cx, cy) - m_Orientation.PanGetPan();
    m_State.set_coord(coord);
    CZPK_StatusBar& bar = Window.GetStatusBar();
    bar.SetCoordX(Formatted("x = %.3f", coord.x));
    bar.SetCoordY(Formatted("y = %.3f", coord.y));
    bar.SetCoordZ(Formatted("z = %.3f", coord.z));
}

void CZPK_Viewport::MouseWheel(int x, int y, uintptr_t flags)
{
    Note(pw::WM_MOUSEWHEEL, x, y, flags);
    if (!ViewportExists())
        return;
    SectionGuard lock(&m_csViewport);
    m_Orientation.SaveCurrentView();
    // Whole notches only: a delta of 240 gives 2, and one of 60 gives 0 and leaves the factor at
    // 1.
    const int notches = pw::GetWheelDelta(flags) / pw::WHEEL_DELTA;
    const double inc = m_Orientation.ZoomGetIncrement();
    // One notch counts as three increments: with 0.05 the factor is 0.85, or 1.15 with the zoom
    // swapped.
    const double step = notches * 3 * inc;
    float f = static_cast<float>(m_State.get_switch_zoom() ? 1.0 + step : 1.0 - step);
    // A fast spin could push the factor to zero or below, which ZoomFactor refuses with a warning.
    // Ten notches at 0.05 give -0.5, held at 0.01.
    if (f < 0.01f)
        f = 0.01f;
    if (f >= 100.0f)
        f = 100.0f;
    m_Orientation.ZoomFactor(f);
    RequestRedraw();
}

} // namespace VUZ
