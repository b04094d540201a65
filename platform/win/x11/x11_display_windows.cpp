// The Xlib back-end's window records: top-level windows and dialogs made, shown, placed, retitled,
// resized and destroyed as the window layer asks; child windows made for command windows, bars and
// dialog controls; the window manager's state requests; and the replay of a window's recorded
// paint operations onto its X window.
#include "platform/win/x11/x11_display_internal.h"

#include <strings.h>
#include <chrono>
#include <cstdlib>

namespace platform::win::x11::impl {

// Sorts a new window into one of three: a top-level dialog, a child of a window already shown, or
// the main window, which is built here as a frame holding the menu strip and the client area. A
// second call for the same main window changes nothing. The frame stays unmapped until Shown asks
// for it.
void X11Display::Created(HWND window)
{
    // A top-level dialog is a dialog also where it is the program's first window (a wizard).
    if (strcasecmp(GetClassNameOf(window), "#32770") == 0 && (Style(window) & WS_CHILD) == 0) {
        CreateDialogTop(window);
        return;
    }
    if (detail::MainWindow() != window) {
        CreateChild(window);
        return;
    }
    if (Find(window) != nullptr)
        return;
    // A client rectangle starts at 0,0, so right and bottom are the width and height. The frame is
    // taller by the strip: a client of 640 by 480 under a strip of 20 gives a frame of 640 by 500,
    // with the client at y 20.
    RECT r{};
    GetClientRect(window, &r);
    char title[512];
    GetWindowTextA(window, title, sizeof title);
    const char* cls = GetClassNameOf(window);

    auto* t = new TopLevel;
    t->hwnd = window;
    t->width = r.right;
    t->height = r.bottom;
    const int strip = StripHeight();
    const int screen = DefaultScreen(m_dpy);
    const Window root = RootWindow(m_dpy, screen);
    XSetWindowAttributes a{};
    a.background_pixel = GreyPixel();
    // The strip and the client do not select key events, so X passes keys pressed over them up to
    // the frame, which does.
    a.event_mask = StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask;
    t->frame = XCreateWindow(m_dpy, root, 0, 0, Positive(t->width), Positive(t->height + strip), 0, CopyFromParent,
                             InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask;
    t->strip = XCreateWindow(m_dpy, t->frame, 0, 0, Positive(t->width), Positive(strip), 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixel | CWEventMask, &a);
    XSetWindowAttributes c{};
    // A window whose visual differs from its parent's needs a border pixel and a colormap of its
    // own; with the inherited ones XCreateWindow fails with BadMatch.
    unsigned long mask = CWBackPixel | CWBorderPixel | CWEventMask;
    int depth = CopyFromParent;
    Visual* visual = CopyFromParent;
    if (m_visual.visual != nullptr) {
        c.colormap = XCreateColormap(m_dpy, root, m_visual.visual, AllocNone);
        mask |= CWColormap;
        depth = m_visual.depth;
        visual = m_visual.visual;
    }
    c.background_pixel = 0;
    c.border_pixel = 0;
    c.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;
    t->client = XCreateWindow(m_dpy, t->frame, 0, strip, Positive(t->width), Positive(t->height), 0, depth, InputOutput,
                              visual, mask, &c);
    // Mapped now but not visible before the frame is, so Shown need only map the frame.
    XMapWindow(m_dpy, t->strip);
    XMapWindow(m_dpy, t->client);

    XStoreName(m_dpy, t->frame, title);
    SetUtf8Name(t->frame, title);
    XClassHint hint;
    // XClassHint wants writable strings, so the class name is copied; the copy has to live until
    // XSetClassHint has returned.
    std::string name = cls;
    hint.res_name = name.data();
    hint.res_class = name.data();
    XSetClassHint(m_dpy, t->frame, &hint);
    // Asks the window manager to send a message when the user closes the window, instead of
    // cutting the program's connection.
    XSetWMProtocols(m_dpy, t->frame, &m_atoms.deleteWindow, 1);
    SetPid(t->frame);
    XDefineCursor(m_dpy, t->client, CursorFor(nullptr));
    // Xlib reads format 32 data as an array of long, even where long has 64 bits, so the value
    // must not be a 32-bit integer. SetPid follows the same rule.
    const long dndVersion = 5;
    XChangeProperty(m_dpy, t->frame, m_atoms.dndAware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dndVersion), 1);
    Adopt(window, t);
    // Stored after Adopt, with release order: a thread that reads the id through DisplayThread
    // also sees the records made before it.
    m_thread.store(GetWindowThreadId(window), std::memory_order_release);
    Sent();
}

// Takes the window's record out of the maps, clears what points to it, then destroys the X window
// and deletes the record. A window that has no record, such as a tool-tip control, is passed over.
void X11Display::Destroying(HWND window)
{
    TopLevel* t = nullptr;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto c = m_children.find(window);
        if (c != m_children.end()) {
            Child* child = c->second;
            m_children.erase(c);
            m_targets.erase(child->xw);
            // The tip, the in-place edit, the focus and the drop-down list each hold a plain
            // pointer to a Child; each must let go of this one before it is deleted.
            if (m_tipOwner == child)
                HideTipLocked();
            if (m_editList == child)
                m_editList = nullptr;
            if (m_focus == child)
                m_focus = nullptr;
            if (m_drop.combo == child)
                CloseDropLocked();
            XDestroyWindow(m_dpy, child->xw);
            delete child;
            Woke();
            return;
        }
        auto it = m_tops.find(window);
        if (it == m_tops.end())
            return;
        t = it->second;
        m_tops.erase(it);
        m_targets.erase(t->frame);
        // A dialog has no strip, and Adopt registered none for it.
        if (t->strip != 0)
            m_targets.erase(t->strip);
        m_targets.erase(t->client);
        if (m_grabbed == window)
            m_grabbed = nullptr;
        // The popups' targets carry a TopLevel pointer, so the menus close before t is deleted,
        // whichever window they hang from.
        CloseMenusLocked();
    }
    // Destroying the frame also destroys the strip, the client and every X window inside them.
    XDestroyWindow(m_dpy, t->frame);
    XFlush(m_dpy);
    delete t;
    Woke();
}

// Carries a move or a new size from the window layer to X. A child gets both; for the main window
// only the size counts, and a dialog's frame is left alone.
void X11Display::Placed(HWND window)
{
    if (Child* c = FindChild(window)) {
        const RECT r = PixelRect(c->top, window);
        XMoveResizeWindow(m_dpy, c->xw, r.left, r.top, Positive(r.right - r.left), Positive(r.bottom - r.top));
        // Maps a visible child but never unmaps one: hiding goes through Shown.
        if (Visible(window))
            XMapWindow(m_dpy, c->xw);
        c->MarkStale();
        Sent();
        return;
    }
    TopLevel* t = Find(window);
    if (t == nullptr || t->dialog)
        return;
    RECT r{};
    GetClientRect(window, &r);
    // Resized writes the same size to the record and to the window layer, so a call that merely
    // echoes a resize from the display stops here and is not sent back to X.
    if (r.right == t->width && r.bottom == t->height)
        return;
    // t->width and t->height are not updated here. Resized compares the new size with them, and
    // would send no WM_SIZE if they already matched.
    XResizeWindow(m_dpy, t->frame, Positive(r.right), Positive(r.bottom + StripHeight()));
    Sent();
}

// Sets both the old window name and the UTF-8 one, since window managers may read either. A title
// is cut at 511 bytes, and child windows are ignored because Find knows top-level windows only.
void X11Display::Retitled(HWND window)
{
    TopLevel* t = Find(window);
    if (t == nullptr)
        return;
    char title[512];
    GetWindowTextA(window, title, sizeof title);
    XStoreName(m_dpy, t->frame, title);
    SetUtf8Name(t->frame, title);
    Sent();
}

// Draws nothing itself: the flag is atomic and may be set from any thread, and the display thread
// does the drawing. A top-level window has no such flag and is skipped.
void X11Display::Invalidated(HWND window)
{
    if (Child* c = FindChild(window)) {
        c->MarkStale(); // the next look redraws the control
        Woke();
    }
}

// Replays what the window has recorded since firstOp: with 12 operations and firstOp 9 it draws
// numbers 9, 10 and 11. Earlier ones must not be repeated, because a rubber band drawn a second
// time disappears. For a top-level window the target is the GL client, where Replay draws frames
// only.
void X11Display::Painted(HWND window, size_t firstOp)
{
    Child* c = FindChild(window);
    TopLevel* t = c ? nullptr : Find(window);
    if (c == nullptr && t == nullptr)
        return;
    const gdi::DrawOps ops = platform::test::DrawOps(window);
    if (ops.size() <= firstOp)
        return;
    const Window xw = c ? c->xw : t->client;
    GC gc = XCreateGC(m_dpy, xw, 0, nullptr);
    if (m_font)
        XSetFont(m_dpy, gc, m_font->fid);
    for (size_t i = firstOp; i < ops.size(); ++i)
        Replay(xw, gc, ops[i], c == nullptr);
    // Drawn last, because a fill among the operations may have covered the right edge where the
    // bar lies.
    if (c != nullptr && (Style(window) & WS_VSCROLL) != 0)
        DrawOwnScrollBar(c, gc);
    XFreeGC(m_dpy, gc);
    Sent();
}

// Looks among the children first, then gives a top-level window's client, or 0 for an unknown
// window. Drawable takes the lock again, which works because it is recursive.
unsigned long X11Display::WindowOf(HWND window)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto c = m_children.find(window);
    if (c != m_children.end())
        return c->second->xw;
    return Drawable(window);
}

unsigned long X11Display::Drawable(HWND window)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_tops.find(window);
    return it == m_tops.end() ? 0 : it->second->client;
}

unsigned long X11Display::Frame(HWND window)
{
    TopLevel* t = Find(window);
    return t ? t->frame : 0;
}

// X colour channels have 16 bits; multiplying by 257 spreads an 8-bit value over them, so 192
// becomes 49344 (0xC0C0) and 255 would become 65535. White stands in when the colour cannot be
// allocated.
unsigned long X11Display::GreyPixel()
{
    XColor c{};
    c.red = c.green = c.blue = 192 * 257;
    c.flags = DoRed | DoGreen | DoBlue;
    const int screen = DefaultScreen(m_dpy);
    if (XAllocColor(m_dpy, DefaultColormap(m_dpy, screen), &c))
        return c.pixel;
    return WhitePixel(m_dpy, screen);
}

// When the screen has no such visual m_visual stays empty: Created then lets the client inherit
// its parent's visual, and VisualId returns 0.
void X11Display::ChooseVisual()
{
    const int screen = DefaultScreen(m_dpy);
    XVisualInfo vi{};
    if (XMatchVisualInfo(m_dpy, screen, 24, TrueColor, &vi))
        m_visual = vi;
}

// The property holds the bytes without the terminating zero; its length is stored beside it.
void X11Display::SetUtf8Name(Window w, const char* title)
{
    XChangeProperty(m_dpy, w, m_atoms.netWmName, m_atoms.utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
}

void X11Display::SetPid(Window frame)
{
    const long pid = static_cast<long>(getpid());
    XChangeProperty(m_dpy, frame, m_atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// From here on Destroying finds the record and deletes it. A strip of 0 is not registered, or the
// map would gain an entry for a window that does not exist.
void X11Display::Adopt(HWND window, TopLevel* t)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_tops[window] = t;
    m_targets[t->frame] = Target{t, Role::Frame};
    if (t->strip != 0)
        m_targets[t->strip] = Target{t, Role::Strip};
    m_targets[t->client] = Target{t, Role::Client};
}

// hidden is cleared before the request, so that a later unmapping counts as iconifying unless
// Shown hides the window again.
void X11Display::MapAndActivate(TopLevel* t)
{
    t->hidden = false;
    XMapRaised(m_dpy, t->frame);
    Activate(t->frame);
}

// Asks the window manager to make the window active, since raising it need not give it the
// keyboard. Such requests go to the root window with the two substructure masks, which is where a
// window manager listens.
void X11Display::Activate(Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = m_atoms.activeWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1; // from an application
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_dpy, DefaultRootWindow(m_dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// Asks the window manager to change two states of a mapped frame in one message, so that both
// directions of maximising change together. By the window manager convention action 0 removes, 1
// adds and 2 toggles; the 1 in the last field says an application is asking.
void X11Display::StateRequest(TopLevel* t, long action, Atom first, Atom second)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = t->frame;
    e.xclient.message_type = m_atoms.netWmState;
    e.xclient.format = 32;
    e.xclient.data.l[0] = action;
    e.xclient.data.l[1] = static_cast<long>(first);
    e.xclient.data.l[2] = static_cast<long>(second);
    e.xclient.data.l[3] = 1;
    XSendEvent(m_dpy, DefaultRootWindow(m_dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// Takes the frame's new size from the display, fits the strip and client into it, and tells the
// window layer if the client's size changed. A frame of 800 by 620 with a strip of 20 leaves a
// client of 800 by 600. In a dialog only the client window follows.
void X11Display::Resized(TopLevel* t, int width, int height)
{
    if (t->dialog) {
        XResizeWindow(m_dpy, t->client, Positive(width), Positive(height));
        return;
    }
    const int strip = StripHeight();
    const int cw = width;
    // A frame lower than its strip gives a client height of 0. The window layer is told 0, while
    // Positive gives the X window 1, because X refuses empty windows.
    const int ch = height - strip > 0 ? height - strip : 0;
    XResizeWindow(m_dpy, t->strip, Positive(cw), Positive(strip));
    XResizeWindow(m_dpy, t->client, Positive(cw), Positive(ch));
    if (cw == t->width && ch == t->height)
        return;
    t->width = cw;
    t->height = ch;
    bool maximised = false;
    {
        // The rectangle is updated before WM_SIZE is sent, so a handler that asks for the client
        // size gets the new one. The lock is released first: it is not recursive, and a handler
        // that reached Style or Visible would block on it.
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(t->hwnd);
        if (o == nullptr)
            return;
        o->rect.right = o->rect.left + cw;
        o->rect.bottom = o->rect.top + ch;
        maximised = (o->style & WS_MAXIMIZE) != 0;
    }
    SendMessageA(t->hwnd, WM_SIZE, maximised ? SIZE_MAXIMIZED : SIZE_RESTORED, MakeLParam(cw, ch));
    InvalidateRect(t->hwnd, nullptr, false);
}

// Turns the frame's mapping into the iconic state: unmapped without being hidden by the program
// means minimised. The former state decides whether a message is due, so a repeated unmapping
// sends nothing, and neither does the first mapping of a new window, which was not iconic.
void X11Display::Mapped(TopLevel* t, bool mapped)
{
    t->mapped = mapped;
    bool was = false;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(t->hwnd);
        if (o == nullptr)
            return;
        was = o->iconic;
        o->iconic = !mapped && !t->hidden;
    }
    if (!mapped) {
        // X ends a pointer grab when its window can no longer be seen, so the capture holder has
        // to be told.
        LoseGrab();
        if (!t->hidden && !was)
            SendMessageA(t->hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    } else if (was) {
        SendMessageA(t->hwnd, WM_SIZE, SIZE_RESTORED, MakeLParam(t->width, t->height));
        InvalidateRect(t->hwnd, nullptr, false);
    }
}

// Swaps red and blue: a COLORREF holds red in its low byte, a 24-bit TrueColor pixel commonly in
// its high one. RGB(212, 208, 200) is 0xC8D0D4 and becomes 0xD4D0C8. Nothing is allocated on the
// server.
unsigned long X11Display::Pixel(uint32_t colourRef)
{
    return ((colourRef & 0xFFu) << 16) | (colourRef & 0xFF00u) | ((colourRef >> 16) & 0xFFu);
}

// From a clock that does not jump when the time of day is set. Its zero is arbitrary, so only
// differences between two readings mean something.
long long X11Display::NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The lock covers the lookup, not the use of the result: the pointer holds good until Destroying
// deletes the record.
Child* X11Display::FindChild(HWND window)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_children.find(window);
    return it == m_children.end() ? nullptr : it->second;
}

// Takes the window layer's lock, which is not recursive, so neither this nor Style may be called
// while holding it. A window that is no longer live counts as not visible.
bool X11Display::Visible(HWND window)
{
    std::lock_guard<std::mutex> g(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    return o != nullptr && o->visible;
}

// A dead window yields 0, so every test for a style bit fails.
uint32_t X11Display::Style(HWND window)
{
    std::lock_guard<std::mutex> g(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    return o ? o->style : 0u;
}

// Makes the X window and record of a child whose parent is already on the display. Without the
// child style, a parent, or a top-level window above it, nothing is made, and a window that has
// its record keeps it. The kind is settled once, here, from the class name.
void X11Display::CreateChild(HWND window)
{
    HWND parent = GetParent(window);
    if (parent == nullptr || (Style(window) & WS_CHILD) == 0 || FindChild(window) != nullptr)
        return;
    TopLevel* t = TopOf(parent);
    if (t == nullptr)
        return;
    const std::string cls = GetClassNameOf(window);
    Kind kind = Kind::Plain;
    bool hasProc = false;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(window);
        hasProc = o != nullptr && o->proc != nullptr;
    }
    if (strcasecmp(cls.c_str(), "tooltips_class32") == 0)
        return; // the tips are drawn by the tool bar's own
    if (strcasecmp(cls.c_str(), "ToolbarWindow32") == 0)
        kind = Kind::Toolbar;
    else if (strcasecmp(cls.c_str(), "msctls_statusbar32") == 0)
        kind = Kind::StatusBar;
    else if (strcasecmp(cls.c_str(), "msctls_progress32") == 0)
        kind = Kind::ProgressBar;
    else if (strcasecmp(cls.c_str(), "SCROLLBAR") == 0)
        kind = Kind::ScrollBar;
    else if (strcasecmp(cls.c_str(), "BUTTON") == 0)
        kind = IsRadioButton(window) ? Kind::Radio : Kind::PushButton;
    else if (strcasecmp(cls.c_str(), "EDIT") == 0)
        kind = Kind::Edit;
    else if (strcasecmp(cls.c_str(), "COMBOBOX") == 0)
        kind = Kind::Combo;
    else if (strcasecmp(cls.c_str(), "STATIC") == 0)
        kind = Kind::Label;
    else if (strcasecmp(cls.c_str(), "SysListView32") == 0)
        kind = Kind::List;
    else if (hasProc)
        kind = Kind::Painted;
    // A direct child of the top-level window goes into the client area; a deeper one goes into its
    // parent's X window, since PixelRect gives positions within the parent.
    Window px = parent == t->hwnd ? t->client : 0;
    if (px == 0) {
        Child* pc = FindChild(parent);
        if (pc == nullptr)
            return;
        px = pc->xw;
    }
    const RECT r = PixelRect(t, window);
    XSetWindowAttributes a{};
    a.background_pixel = t->dialog ? kFace : Pixel(RGB(192, 192, 192));
    a.border_pixel = 0;
    a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask;
    auto* c = new Child;
    c->hwnd = window;
    c->top = t;
    c->kind = kind;
    c->xw = XCreateWindow(m_dpy, px, r.left, r.top, Positive(r.right - r.left), Positive(r.bottom - r.top), 0,
                          CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask, &a);
    {
        // Recorded before it is mapped, so that its first exposure finds a target.
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_children[window] = c;
        m_targets[c->xw] = Target{t, Role::Child, c};
    }
    if (Visible(window))
        XMapWindow(m_dpy, c->xw);
    Sent();
}

// Draws one recorded operation. On a GL client, fills and texts are skipped and only frames are
// drawn.
void X11Display::Replay(Window xw, GC gc, const gdi::DrawOp& op, bool onGl)
{
    switch (op.kind) {
    case gdi::DrawOp::Fill:
        if (onGl)
            return; // the GL view paints its own background
        XSetForeground(m_dpy, gc, Pixel(op.colour));
        XFillRectangle(m_dpy, xw, gc, op.rect.left, op.rect.top, Positive(op.rect.right - op.rect.left),
                       Positive(op.rect.bottom - op.rect.top));
        break;
    case gdi::DrawOp::Text:
        if (onGl || m_font == nullptr)
            return;
        XSetForeground(m_dpy, gc, Pixel(op.fg));
        XSetBackground(m_dpy, gc, Pixel(op.bg));
        // Paints the box behind the letters too, so a new text covers the old one. The recorded y
        // is the top of the line and X wants the baseline, hence the ascent.
        XDrawImageString(m_dpy, xw, gc, op.x, op.y + m_font->ascent, op.text.data(), static_cast<int>(op.text.size()));
        break;
    case gdi::DrawOp::Frame: {
        // The rubber band: drawn twice it is gone again.
        XGCValues v{};
        // Exclusive-or with 0xFFFFFF inverts each pixel: 0xD4D0C8 turns into 0x2B2F37, and the
        // second drawing turns it back.
        v.function = GXxor;
        v.foreground = 0xFFFFFFu;
        v.line_style = op.dotted ? LineOnOffDash : LineSolid;
        XChangeGC(m_dpy, gc, GCFunction | GCForeground | GCLineStyle, &v);
        // A band pulled to the left or upwards has its right below its left. From 100 to 40 it is
        // drawn at 40 with a width of 60, as X takes no negative sizes.
        const int x0 = std::min(op.rect.left, op.rect.right);
        const int y0 = std::min(op.rect.top, op.rect.bottom);
        XDrawRectangle(m_dpy, xw, gc, x0, y0, static_cast<unsigned>(std::abs(op.rect.right - op.rect.left)),
                       static_cast<unsigned>(std::abs(op.rect.bottom - op.rect.top)));
        // The context is shared with the operations that follow and with the window's own scroll
        // bar, so copying and solid lines are restored. The foreground is not: Fill and Text each
        // set their own.
        v.function = GXcopy;
        v.line_style = LineSolid;
        XChangeGC(m_dpy, gc, GCFunction | GCLineStyle, &v);
        break;
    }
    }
}

} // namespace platform::win::x11::impl
