// Pointer and keyboard input on the Xlib back-end: X button, motion and key events turned into
// window messages (double clicks included), pointer capture as a grab, cursors from the cursor
// font, and the events of child windows passed to their controls.
#include "platform/win/x11/x11_display_internal.h"

#include <X11/cursorfont.h>
#include <cstdlib>

namespace platform::win::x11::impl {

namespace {

// Gives the Win32 virtual key for an X keysym, or 0 when there is none, in which case Key posts no
// key message. The ranges work because both sides number these keys in sequence: F3 is VK_F1 + 2.
uint32_t VirtualKey(KeySym ks)
{
    if (ks >= XK_F1 && ks <= XK_F12)
        return VK_F1 + static_cast<uint32_t>(ks - XK_F1);
    // Virtual keys for letters are the capital ASCII codes, so both cases of a letter must end at
    // the same value.
    if (ks >= XK_a && ks <= XK_z)
        return 'A' + static_cast<uint32_t>(ks - XK_a);
    if ((ks >= XK_A && ks <= XK_Z) || (ks >= XK_0 && ks <= XK_9))
        return static_cast<uint32_t>(ks);
    // Keypad digits have codes of their own, apart from the digit row: keypad 5 gives 0x65, the 5
    // above the letters gives 0x35.
    if (ks >= XK_KP_0 && ks <= XK_KP_9)
        return 0x60u + static_cast<uint32_t>(ks - XK_KP_0);
    switch (ks) {
    case XK_Escape: return VK_ESCAPE;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: return VK_TAB;
    case XK_space: return VK_SPACE;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R: return VK_MENU;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_KP_Add: return VK_ADD;
    case XK_KP_Subtract: return VK_SUBTRACT;
    default: return 0;
    }
}

// Chooses the cursor font shape by resource id; any id not listed gets the plain arrow.
unsigned FontCursorFor(const void* cursor)
{
    switch (ResourceIdOf(cursor)) {
    case 111: return XC_fleur;
    case 113: return XC_exchange;
    case 1025: return XC_sizing;
    case 156: return XC_pencil;
    case 1045: return XC_pirate;
    default: return XC_left_ptr;
    }
}

} // namespace

// Turns X modifier state into MK_ flags. X numbers the middle button 2 and the right one 3, hence
// the crossed order.
uintptr_t Buttons(unsigned state)
{
    uintptr_t f = 0;
    if (state & Button1Mask)
        f |= MK_LBUTTON;
    if (state & Button3Mask)
        f |= MK_RBUTTON;
    if (state & Button2Mask)
        f |= MK_MBUTTON;
    if (state & ShiftMask)
        f |= MK_SHIFT;
    if (state & ControlMask)
        f |= MK_CONTROL;
    return f;
}

// Keeps the X pointer grab in step with the window that holds the capture. A null holder, or one
// without a top-level window here, releases the grab and clears m_grabbed, so PointerTarget goes
// back to the window under the pointer.
void X11Display::CaptureChanged(HWND holder)
{
    TopLevel* t = holder ? TopOf(holder) : nullptr;
    Child* c = holder ? FindChild(holder) : nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_grabbed = t ? holder : nullptr;
    }
    if (t != nullptr) {
        // Events come in the holder's own coordinates.
        XGrabPointer(m_dpy, c ? c->xw : t->client, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                     GrabModeAsync, GrabModeAsync, None, None, CurrentTime);
    } else {
        XUngrabPointer(m_dpy, CurrentTime);
    }
    Sent();
}

// Sets the cursor on the client window of all top-level windows. The window list is copied under
// the lock so that the X requests can run without it.
void X11Display::CursorChanged(const void* cursor)
{
    std::vector<Window> clients;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        for (auto& [hwnd, t] : m_tops)
            clients.push_back(t->client);
    }
    const Cursor c = CursorFor(cursor);
    for (Window w : clients)
        XDefineCursor(m_dpy, w, c);
    Sent();
}

void X11Display::PointerMoved(int x, int y)
{
    TopLevel* t = Find(detail::MainWindow());
    if (t == nullptr)
        return;
    // With no source window the move is unconditional, and x and y count from the client area's
    // top left corner.
    XWarpPointer(m_dpy, None, t->client, 0, 0, 0, 0, x, y);
    Sent();
}

// Cursors are created once per shape and kept in m_cursors, so resources that share a shape share
// the cursor. Callers must not free the result.
Cursor X11Display::CursorFor(const void* cursor)
{
    const unsigned shape = FontCursorFor(cursor);
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_cursors.find(shape);
    if (it != m_cursors.end())
        return it->second;
    const Cursor c = XCreateFontCursor(m_dpy, shape);
    m_cursors[shape] = c;
    return c;
}

// While a window holds the capture, pointer messages go to it, whichever window the event was
// reported for.
HWND X11Display::PointerTarget(HWND window)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return m_grabbed ? m_grabbed : window;
}

// Posts the window message for a button event. hwnd is the window the event came from; the
// receiver may differ during a capture.
void X11Display::Button(HWND hwnd, const XButtonEvent& b, bool doubleClicks)
{
    const bool down = b.type == ButtonPress;
    uintptr_t flags = Buttons(b.state);
    const LPARAM at = MakeLParam(b.x, b.y);
    const HWND to = PointerTarget(hwnd);
    if (b.button == Button4 || b.button == Button5) {
        // X sends a press and a release for a single wheel notch; using only the press keeps it
        // from counting twice.
        if (down)
            PostMessageA(
                to, WM_MOUSEWHEEL,
                MakeWParam(static_cast<uint32_t>(flags), static_cast<uint32_t>(b.button == Button4 ? 120 : -120)), at);
        return;
    }
    uint32_t message = 0;
    uintptr_t bit = 0;
    if (b.button == Button1) {
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        bit = MK_LBUTTON;
        if (down && doubleClicks) {
            // A second press soon after the first, near it, is a double click.
            const bool second = m_lastPressWindow == hwnd && b.time - m_lastPressTime <= kDoubleClickMs &&
                                std::abs(b.x - m_lastPressX) <= 4 && std::abs(b.y - m_lastPressY) <= 4;
            // A double click clears the remembered window, so three quick presses give down,
            // double click, down.
            m_lastPressWindow = second ? nullptr : hwnd;
            m_lastPressTime = b.time;
            m_lastPressX = b.x;
            m_lastPressY = b.y;
            if (second)
                message = WM_LBUTTONDBLCLK;
        }
    } else if (b.button == Button3) {
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
        bit = MK_RBUTTON;
    } else {
        // The middle button and any extra ones post nothing; the middle one shows only as a flag
        // in other messages.
        return;
    }
    // X reports the buttons as they were before the event, Win32 as they are after it. So a press
    // adds its own bit and a release takes it out.
    flags = down ? (flags | bit) : (flags & ~bit);
    PostMessageA(to, message, flags, at);
}

// Posts the key message first and then, for a press, a WM_CHAR for each byte typed. Enter and
// Backspace also arrive as characters, while an arrow key yields no text and gives only the key
// message.
void X11Display::Key(HWND hwnd, XEvent& e)
{
    XKeyEvent& k = e.xkey;
    // An open menu takes the keyboard: Escape closes it and other keys are dropped.
    if (!m_popups.empty()) {
        if (e.type == KeyPress && XLookupKeysym(&k, 0) == XK_Escape)
            CloseMenus();
        return;
    }
    // Without detectable auto-repeat, X sends a release and a press at the same time for a held
    // key. Dropping that release leaves a row of key-downs, as Win32 programs expect. The queue is
    // checked first because XPeekEvent would block on an empty one.
    if (!m_detectableRepeat && e.type == KeyRelease && XEventsQueued(m_dpy, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(m_dpy, &next);
        if (next.type == KeyPress && next.xkey.keycode == k.keycode && next.xkey.time == k.time)
            return; // auto-repeat: the press that follows repeats the key
    }
    const uint32_t vk = VirtualKey(XLookupKeysym(&k, 0));
    char text[16];
    KeySym sym = 0;
    const int n = XLookupString(&k, text, sizeof text, &sym, nullptr);
    if (vk != 0)
        PostMessageA(hwnd, e.type == KeyPress ? WM_KEYDOWN : WM_KEYUP, vk, 1);
    if (e.type == KeyPress)
        for (int i = 0; i < n; ++i)
            if (text[i] != 0x7F) // Delete is a key, not a character
                PostMessageA(hwnd, WM_CHAR, static_cast<unsigned char>(text[i]), 1);
}

// Gives up the pointer grab and the capture together, but only if the holder belongs to a
// top-level window of this display.
void X11Display::LoseGrab()
{
    HWND holder = GetCapture();
    if (holder == nullptr || TopOf(holder) == nullptr)
        return;
    XUngrabPointer(m_dpy, CurrentTime);
    detail::DropCaptureOf(holder);
}

// Sorts a child window's event by the kind of control. Painted children get window messages and
// draw themselves; the other kinds are drawn and operated by this back-end.
void X11Display::ChildEvent(Child* c, XEvent& e)
{
    RECT r{};
    GetClientRect(c->hwnd, &r);
    switch (e.type) {
    case Expose:
        if (e.xexpose.count != 0)
            break;
        if (c->kind == Kind::Painted) {
            InvalidateRect(c->hwnd, nullptr, false);
        } else {
            c->MarkStale();
            DrawControl(c);
        }
        break;
    case ButtonPress:
    case ButtonRelease: {
        // With a menu open, a press or release on a child only closes the menu and does not
        // operate the control.
        if (!m_popups.empty()) {
            CloseMenus();
            break;
        }
        const bool down = e.type == ButtonPress;
        const XButtonEvent& b = e.xbutton;
        if (down && m_drop.xw != 0) {
            // Read before CloseDrop, which ends the state it is compared with. A press on another
            // control closes the list and then still takes effect there.
            const bool onCombo = m_drop.combo == c;
            CloseDrop();
            if (onCombo)
                break; // a press on the open combo box closes its list
        }
        if ((c->kind == Kind::Edit || c->kind == Kind::Combo || c->kind == Kind::Radio) && b.button == Button1) {
            FieldPress(c, b, down);
            break;
        }
        if (c->kind == Kind::Painted) {
            // The strip at the right edge is the scroll bar. During a drag the position no longer
            // matters, so the release reaches ScrollPress even when the pointer has left the
            // strip.
            if ((Style(c->hwnd) & WS_VSCROLL) && b.button == Button1 && (b.x >= r.right - kOwnBar || c->dragging))
                ScrollPress(c, c->hwnd, SB_VERT, ReadBar(c->hwnd, SB_VERT, kOwnBar, r.bottom, true), b.y, down);
            else
                Button(c->hwnd, b, true);
        } else if (c->kind == Kind::ScrollBar && b.button == Button1) {
            const bool vertical = (Style(c->hwnd) & SBS_VERT) != 0;
            ScrollPress(c, c->hwnd, SB_CTL, ReadBar(c->hwnd, SB_CTL, r.right, r.bottom, vertical), vertical ? b.y : b.x,
                        down);
        } else if (c->kind == Kind::Toolbar && b.button == Button1) {
            HideTip();
            if (!down)
                ToolbarClick(c, b.x, b.y);
        } else if (c->kind == Kind::PushButton && b.button == Button1 && !down) {
            // The button acts on release, and only inside its area. X keeps sending events to the
            // pressed window while the button is held, so a release elsewhere can have coordinates
            // outside: at width 80, x = 80 is already out.
            const Size size = SizeOf(c);
            if (b.x >= 0 && b.y >= 0 && b.x < size.width && b.y < size.height)
                platform::test::PressButton(c->hwnd);
        } else if (c->kind == Kind::List && b.button == Button1 && down) {
            ListClick(c, b);
        }
        break;
    }
    case MotionNotify: {
        // Skips to the newest motion event queued for this window, overwriting e, so slow drawing
        // does not lag behind the pointer.
        while (XCheckTypedWindowEvent(m_dpy, e.xany.window, MotionNotify, &e)) {
        }
        const XMotionEvent& m = e.xmotion;
        if (c->kind == Kind::Painted) {
            if (c->dragging)
                ScrollDrag(c, c->hwnd, SB_VERT, ReadBar(c->hwnd, SB_VERT, kOwnBar, r.bottom, true), m.y);
            else
                PostMessageA(PointerTarget(c->hwnd), WM_MOUSEMOVE, Buttons(m.state), MakeLParam(m.x, m.y));
        } else if (c->kind == Kind::ScrollBar) {
            const bool vertical = (Style(c->hwnd) & SBS_VERT) != 0;
            ScrollDrag(c, c->hwnd, SB_CTL, ReadBar(c->hwnd, SB_CTL, r.right, r.bottom, vertical), vertical ? m.y : m.x);
        } else if (c->kind == Kind::Toolbar) {
            TrackTip(c, m.x, m.y, m.x_root, m.y_root);
        }
        break;
    }
    case LeaveNotify:
        if (c->kind == Kind::Toolbar)
            HideTip();
        break;
    default: break;
    }
}

} // namespace platform::win::x11::impl
