#include "platform/win/x11/x11_display.h"
#include "platform/win/x11/x11_fields.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Constants.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_display.h"
#include "platform/win/win_event.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"
#include "platform/win/win_propsheet.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"
#include "platform/sys/hex_digit.h"

namespace platform::win::x11 {

namespace {

// A top-level window of ours on the display.
struct TopLevel {
    HWND hwnd = nullptr;
    Window frame = 0;
    Window strip = 0;  // menu captions
    Window client = 0; // the GL drawable and the client area
    int width = 0;     // client size last told to the window layer
    int height = 0;
    bool mapped = false;
    bool hidden = true; // unmapped by us, not iconified
    std::string captions; // what the strip shows
    // A dialog: no strip, its template's dialog units scaled by the font.
    bool dialog = false;
    double sx = 1.0;
    double sy = 1.0;
};

// A child window of ours (command window, tool bar, status bar, scroll bars, progress bars,
// dialog controls).
enum class Kind { Painted, Toolbar, StatusBar, ProgressBar, ScrollBar, PushButton, Label, List, Edit, Combo, Radio, Plain };
struct Child {
    HWND hwnd = nullptr;
    Window xw = 0;
    TopLevel* top = nullptr;
    Kind kind = Kind::Plain;
    std::string shown; // what the last drawing of a control showed
    // Scroll-bar drag.
    bool dragging = false;
    int dragOffset = 0;
    // List rows: the last click, for double clicks and for the second click that edits.
    int lastRow = -1;
    unsigned long lastClick = 0;
};

// An open menu popup; popups[0] hangs from the strip, each next one is a cascade.
struct MenuRow {
    std::string text;
    uint32_t id = 0;
    HMENU sub = nullptr;
    bool separator = false;
    bool disabled = false;
    int top = 0;
    int height = 0;
};
struct Popup {
    HMENU menu = nullptr;
    Window xw = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<MenuRow> rows;
};

// A message box on the screen.
struct Box {
    Window xw = 0;
    std::vector<std::string> lines;
    struct Choice {
        const char* text;
        int id;
        int x, y, width, height;
    };
    std::vector<Choice> choices;
    int escape = 0; // the answer of Escape and the close box
    int result = 0;
    bool done = false;
    bool entry = false; // a line the user types into, below the text
    std::string typed;
};

enum class Role { Frame, Strip, Client, Child, Popup, Tip, Box, DropList };

struct Target {
    TopLevel* top = nullptr;
    Role role = Role::Frame;
    Child* child = nullptr;
    Box* box = nullptr;
};

constexpr int kDoubleClickMs = 500;
constexpr int kTipDelayMs = 500;
constexpr int kArrow = 12; // scroll-bar arrow and thumb length

struct Atoms {
    Atom protocols = 0, deleteWindow = 0, wmState = 0, netWmState = 0, maxVert = 0, maxHorz = 0, activeWindow = 0,
         netWmName = 0, utf8 = 0, netWmPid = 0;
    // Drag and drop.
    Atom dndAware = 0, dndEnter = 0, dndPosition = 0, dndStatus = 0, dndDrop = 0, dndFinished = 0, dndLeave = 0,
         dndSelection = 0, dndCopy = 0, dndTypeList = 0, uriList = 0, dndProperty = 0;
};

// The drag over one of our windows, from XdndEnter to its drop or leave.
struct Drag {
    Window source = 0;
    Window target = 0;
    bool uris = false; // the source offers text/uri-list
};

} // namespace

void SendClientMessage(_XDisplay* display, unsigned long to, unsigned long type, const long (&data)[5])
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = to;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(display, to, False, NoEventMask, &e);
    XFlush(display);
}

// The entries of a text/uri-list: file URIs become local paths, percent-decoded; anything else
// stays as it is for the drop handler to report.
std::vector<std::string> DroppedPaths(const std::string& list)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos)
            end = list.size();
        std::string line = list.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("file://", 0) != 0) {
            out.push_back(line);
            continue;
        }
        const size_t slash = line.find('/', 7); // past the host, usually empty
        if (slash == std::string::npos) {
            out.push_back(line);
            continue;
        }
        std::string path;
        for (size_t i = slash; i < line.size(); ++i) {
            const int hi = line[i] == '%' && i + 2 < line.size() ? platform::HexDigit(line[i + 1]) : -1;
            const int lo = hi >= 0 ? platform::HexDigit(line[i + 2]) : -1;
            if (lo >= 0 && (hi != 0 || lo != 0)) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
            } else {
                path += line[i];
            }
        }
        out.push_back(path);
    }
    return out;
}

namespace {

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

uint32_t VirtualKey(KeySym ks)
{
    if (ks >= XK_F1 && ks <= XK_F12)
        return VK_F1 + static_cast<uint32_t>(ks - XK_F1);
    if (ks >= XK_a && ks <= XK_z)
        return 'A' + static_cast<uint32_t>(ks - XK_a);
    if ((ks >= XK_A && ks <= XK_Z) || (ks >= XK_0 && ks <= XK_9))
        return static_cast<uint32_t>(ks);
    if (ks >= XK_KP_0 && ks <= XK_KP_9)
        return 0x60u + static_cast<uint32_t>(ks - XK_KP_0);
    switch (ks) {
    case XK_Escape: return VK_ESCAPE;
    case XK_Delete: case XK_KP_Delete: return VK_DELETE;
    case XK_Insert: case XK_KP_Insert: return VK_INSERT;
    case XK_Left: case XK_KP_Left: return VK_LEFT;
    case XK_Up: case XK_KP_Up: return VK_UP;
    case XK_Right: case XK_KP_Right: return VK_RIGHT;
    case XK_Down: case XK_KP_Down: return VK_DOWN;
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: return VK_TAB;
    case XK_space: return VK_SPACE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: return VK_MENU;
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

int IgnoreErrors(Display*, XErrorEvent* e)
{
    // Requests on windows that went a moment ago are expected; nothing else is worth a stop.
    if (e->error_code != BadWindow && e->error_code != BadDrawable)
        std::fprintf(stderr, "[x11] request %d failed with error %d\n", e->request_code, e->error_code);
    return 0;
}

int DisplayLost(Display*)
{
    // The desktop went: the application ends as after a close of its window.
    std::fprintf(stderr, "[x11] the display connection was lost\n");
    std::_Exit(0);
}

class X11Display final : public detail::DisplayBackend {
public:
    bool Open()
    {
        XInitThreads();
        m_dpy = XOpenDisplay(nullptr);
        if (m_dpy == nullptr)
            return false;
        XSetErrorHandler(&IgnoreErrors);
        XSetIOErrorHandler(&DisplayLost);
        // A held key repeats as presses only, as keys do on the other platform; without this the
        // server sends a release before each repeat.
        Bool detectable = False;
        m_detectableRepeat = XkbSetDetectableAutoRepeat(m_dpy, True, &detectable) && detectable;
        if (pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
            XCloseDisplay(m_dpy);
            m_dpy = nullptr;
            return false;
        }
        auto atom = [&](const char* name) { return XInternAtom(m_dpy, name, False); };
        m_atoms.protocols = atom("WM_PROTOCOLS");
        m_atoms.deleteWindow = atom("WM_DELETE_WINDOW");
        m_atoms.wmState = atom("WM_STATE");
        m_atoms.netWmState = atom("_NET_WM_STATE");
        m_atoms.maxVert = atom("_NET_WM_STATE_MAXIMIZED_VERT");
        m_atoms.maxHorz = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        m_atoms.activeWindow = atom("_NET_ACTIVE_WINDOW");
        m_atoms.netWmName = atom("_NET_WM_NAME");
        m_atoms.utf8 = atom("UTF8_STRING");
        m_atoms.netWmPid = atom("_NET_WM_PID");
        m_atoms.dndAware = atom("XdndAware");
        m_atoms.dndEnter = atom("XdndEnter");
        m_atoms.dndPosition = atom("XdndPosition");
        m_atoms.dndStatus = atom("XdndStatus");
        m_atoms.dndDrop = atom("XdndDrop");
        m_atoms.dndFinished = atom("XdndFinished");
        m_atoms.dndLeave = atom("XdndLeave");
        m_atoms.dndSelection = atom("XdndSelection");
        m_atoms.dndCopy = atom("XdndActionCopy");
        m_atoms.dndTypeList = atom("XdndTypeList");
        m_atoms.uriList = atom("text/uri-list");
        m_atoms.dndProperty = atom("VUZ_XDND");
        m_font = XLoadQueryFont(m_dpy, "fixed");
        ChooseVisual();
        return true;
    }

    Display* Dpy() const { return m_dpy; }
    unsigned long VisualId() const { return m_visual.visual ? m_visual.visualid : 0; }
    int RowHeight() const { return m_font ? m_font->ascent + m_font->descent + 4 : 16; }
    int StripHeight() const { return m_font ? m_font->ascent + m_font->descent + 6 : 19; }

    uint32_t DisplayThread() const override { return m_thread.load(std::memory_order_acquire); }

    void Pump() override
    {
        while (XPending(m_dpy) > 0) {
            XEvent e;
            XNextEvent(m_dpy, &e);
            if (e.type == MappingNotify) {
                XRefreshKeyboardMapping(&e.xmapping); // else key symbols come from the old map
                continue;
            }
            if (!Filtered(e))
                Translate(e);
        }
    }

    void AddFilter(EventFilter f)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_filters.push_back(f);
    }

    bool Filtered(XEvent& e)
    {
        std::vector<EventFilter> filters;
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            filters = m_filters;
        }
        for (EventFilter f : filters)
            if (f(&e))
                return true;
        return false;
    }

    void Wait(int timeoutMs) override
    {
        RefreshControls();
        if (m_tipDue != 0) {
            const long long left = m_tipDue - NowMs();
            if (left <= 0) {
                ShowTip();
            } else if (timeoutMs < 0 || left < timeoutMs) {
                timeoutMs = static_cast<int>(left);
            }
        }
        // The flush reads what the server has sent into the queue, where poll no longer sees it:
        // look at the queue after the flush.
        XFlush(m_dpy);
        if (XEventsQueued(m_dpy, QueuedAlready) > 0)
            return;
        pollfd fds[2] = {{ConnectionNumber(m_dpy), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        poll(fds, 2, timeoutMs);
        if (fds[1].revents & POLLIN) {
            char buffer[64];
            while (read(m_wake[0], buffer, sizeof buffer) > 0) {
            }
        }
    }

    void Flush() { Sent(); }

    void Wake() override
    {
        const char c = 1;
        [[maybe_unused]] ssize_t n = write(m_wake[1], &c, 1); // a full pipe wakes as well
    }

    void Created(HWND window) override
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
        a.event_mask = StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask;
        t->frame = XCreateWindow(m_dpy, root, 0, 0, Positive(t->width), Positive(t->height + strip), 0,
                                 CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask;
        t->strip = XCreateWindow(m_dpy, t->frame, 0, 0, Positive(t->width), Positive(strip), 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        XSetWindowAttributes c{};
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
        t->client = XCreateWindow(m_dpy, t->frame, 0, strip, Positive(t->width), Positive(t->height), 0, depth,
                                  InputOutput, visual, mask, &c);
        XMapWindow(m_dpy, t->strip);
        XMapWindow(m_dpy, t->client);

        XStoreName(m_dpy, t->frame, title);
        SetUtf8Name(t->frame, title);
        XClassHint hint;
        std::string name = cls;
        hint.res_name = name.data();
        hint.res_class = name.data();
        XSetClassHint(m_dpy, t->frame, &hint);
        XSetWMProtocols(m_dpy, t->frame, &m_atoms.deleteWindow, 1);
        const long pid = static_cast<long>(getpid());
        XChangeProperty(m_dpy, t->frame, m_atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        XDefineCursor(m_dpy, t->client, CursorFor(nullptr));
        const long dndVersion = 5;
        XChangeProperty(m_dpy, t->frame, m_atoms.dndAware, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dndVersion), 1);
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_tops[window] = t;
            m_targets[t->frame] = Target{t, Role::Frame};
            m_targets[t->strip] = Target{t, Role::Strip};
            m_targets[t->client] = Target{t, Role::Client};
        }
        m_thread.store(GetWindowThreadId(window), std::memory_order_release);
        Sent();
    }

    void Destroying(HWND window) override
    {
        TopLevel* t = nullptr;
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            auto c = m_children.find(window);
            if (c != m_children.end()) {
                Child* child = c->second;
                m_children.erase(c);
                m_targets.erase(child->xw);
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
            if (t->strip != 0)
                m_targets.erase(t->strip);
            m_targets.erase(t->client);
            if (m_grabbed == window)
                m_grabbed = nullptr;
            CloseMenusLocked();
        }
        XDestroyWindow(m_dpy, t->frame);
        XFlush(m_dpy);
        delete t;
        Woke();
    }

    void Shown(HWND window, int command) override
    {
        if (Child* c = FindChild(window)) {
            if (command == SW_HIDE)
                XUnmapWindow(m_dpy, c->xw);
            else
                XMapWindow(m_dpy, c->xw);
            Sent();
            return;
        }
        TopLevel* t = Find(window);
        if (t == nullptr)
            return;
        switch (command) {
        case SW_HIDE:
            t->hidden = true;
            XUnmapWindow(m_dpy, t->frame);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
            t->hidden = false;
            XIconifyWindow(m_dpy, t->frame, DefaultScreen(m_dpy));
            break;
        case SW_SHOWMAXIMIZED: {
            Atom both[2] = {m_atoms.maxVert, m_atoms.maxHorz};
            if (!t->mapped)
                XChangeProperty(m_dpy, t->frame, m_atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(both), 2);
            MapAndActivate(t);
            StateRequest(t, 1, m_atoms.maxVert, m_atoms.maxHorz);
            break;
        }
        default:
            MapAndActivate(t);
            break;
        }
        Sent();
    }

    void Placed(HWND window) override
    {
        if (Child* c = FindChild(window)) {
            const RECT r = PixelRect(c->top, window);
            XMoveResizeWindow(m_dpy, c->xw, r.left, r.top, Positive(r.right - r.left), Positive(r.bottom - r.top));
            if (Visible(window))
                XMapWindow(m_dpy, c->xw);
            c->shown.clear();
            Sent();
            return;
        }
        TopLevel* t = Find(window);
        if (t == nullptr || t->dialog)
            return;
        RECT r{};
        GetClientRect(window, &r);
        if (r.right == t->width && r.bottom == t->height)
            return;
        XResizeWindow(m_dpy, t->frame, Positive(r.right), Positive(r.bottom + StripHeight()));
        Sent();
    }

    void Retitled(HWND window) override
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

    void Invalidated(HWND window) override
    {
        if (Child* c = FindChild(window)) {
            c->shown.clear(); // the next look redraws a control
            Woke();
        }
    }

    void Painted(HWND window, size_t firstOp) override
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
        if (c != nullptr && (Style(window) & WS_VSCROLL) != 0)
            DrawOwnScrollBar(c, gc);
        XFreeGC(m_dpy, gc);
        Sent();
    }

    void CaptureChanged(HWND holder) override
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

    void CursorChanged(const void* cursor) override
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

    void PointerMoved(int x, int y) override
    {
        TopLevel* t = Find(detail::MainWindow());
        if (t == nullptr)
            return;
        XWarpPointer(m_dpy, None, t->client, 0, 0, 0, 0, x, y);
        Sent();
    }

    bool TranslatesKeys() const override { return true; }

    bool AskBox(const char* caption, const char* text, uint32_t kind, int* result) override
    {
        Box b;
        std::string line;
        for (const char* p = text;; ++p) {
            if (*p == '\n' || *p == '\0') {
                b.lines.push_back(line);
                line.clear();
                if (*p == '\0')
                    break;
            } else if (*p != '\r') {
                line += *p;
            }
        }
        if (kind == MB_OKCANCEL) {
            b.choices = {{"OK", IDOK, 0, 0, 0, 0}, {"Cancel", IDCANCEL, 0, 0, 0, 0}};
            b.escape = IDCANCEL;
        } else if (kind == MB_YESNO) {
            b.choices = {{"Yes", IDYES, 0, 0, 0, 0}, {"No", IDNO, 0, 0, 0, 0}};
            b.escape = IDNO;
        } else {
            b.choices = {{"OK", IDOK, 0, 0, 0, 0}};
            b.escape = IDOK;
        }
        return RunBox(caption, b, result);
    }

    bool AskLine(const char* caption, const std::vector<std::string>& lines, std::string* typed) override
    {
        Box b;
        b.lines = lines;
        b.entry = true;
        b.choices = {{"OK", IDOK, 0, 0, 0, 0}, {"Cancel", IDCANCEL, 0, 0, 0, 0}};
        b.escape = IDCANCEL;
        int result = IDCANCEL;
        if (!RunBox(caption, b, &result))
            return false;
        *typed = result == IDOK ? b.typed : std::string();
        return true;
    }

    std::vector<std::string> BoxText()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        std::vector<std::string> out;
        if (m_box != nullptr) {
            out = m_box->lines;
            if (m_box->entry)
                out.push_back(m_box->typed);
        }
        return out;
    }

    // Shows the box modally on this thread, serving the thread's other messages meanwhile.
    bool RunBox(const char* caption, Box& b, int* result)
    {
        TopLevel* owner = Find(detail::MainWindow());
        if (owner == nullptr || m_font == nullptr)
            return false;
        Box* outer = &b; // a box asked while another is open
        const int lineHeight = m_font->ascent + m_font->descent + 2;
        int width = 0;
        for (const std::string& l : b.lines)
            width = std::max(width, XTextWidth(m_font, l.data(), static_cast<int>(l.size())));
        const int buttonWidth = 72, buttonHeight = lineHeight + 8, gap = 12;
        const int buttons = static_cast<int>(b.choices.size()) * (buttonWidth + gap) - gap;
        width = std::max(width, buttons) + 40;
        if (b.entry)
            width = std::max(width, 360);
        const int height = (static_cast<int>(b.lines.size()) + (b.entry ? 2 : 0)) * lineHeight + buttonHeight + 48;
        int x = (width - buttons) / 2;
        for (Box::Choice& c : b.choices) {
            c.x = x;
            c.y = height - buttonHeight - 14;
            c.width = buttonWidth;
            c.height = buttonHeight;
            x += buttonWidth + gap;
        }
        const int screen = DefaultScreen(m_dpy);
        XSetWindowAttributes a{};
        a.background_pixel = Pixel(RGB(212, 208, 200));
        a.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask;
        b.xw = XCreateWindow(m_dpy, RootWindow(m_dpy, screen), (DisplayWidth(m_dpy, screen) - width) / 2,
                             (DisplayHeight(m_dpy, screen) - height) / 2, Positive(width), Positive(height), 0,
                             CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        XStoreName(m_dpy, b.xw, caption);
        SetUtf8Name(b.xw, caption);
        XSetTransientForHint(m_dpy, b.xw, owner->frame);
        XSetWMProtocols(m_dpy, b.xw, &m_atoms.deleteWindow, 1);
        const Atom type = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialog = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(m_dpy, b.xw, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog),
                        1);
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_targets[b.xw] = Target{owner, Role::Box, nullptr, &b};
            std::swap(outer, m_box);
        }
        XMapRaised(m_dpy, b.xw);
        Activate(b.xw);
        XFlush(m_dpy);
        ServeMessagesUntil([&] { return b.done; }); // modal: the thread's other messages go on
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_targets.erase(b.xw);
            m_box = outer;
        }
        XDestroyWindow(m_dpy, b.xw);
        XFlush(m_dpy);
        *result = b.done ? b.result : b.escape;
        return true;
    }



    // Both are asked from the render thread while the interface thread may destroy the window:
    // the record is read under the lock that guards its deletion.
    unsigned long WindowOf(HWND window)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto c = m_children.find(window);
        if (c != m_children.end())
            return c->second->xw;
        return Drawable(window);
    }

    unsigned long Drawable(HWND window)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto it = m_tops.find(window);
        return it == m_tops.end() ? 0 : it->second->client;
    }
    std::vector<ScreenItem> CaptionsOnScreen(HWND window)
    {
        std::vector<ScreenItem> out;
        TopLevel* t = Find(window);
        if (t == nullptr)
            return out;
        int rx = 0, ry = 0;
        Window child = 0;
        XTranslateCoordinates(m_dpy, t->strip, DefaultRootWindow(m_dpy), 0, 0, &rx, &ry, &child);
        for (const Caption& c : Captions(GetMenu(window)))
            out.push_back(ScreenItem{c.text, rx + c.left, ry, c.right - c.left, StripHeight(), true, false});
        return out;
    }

    std::vector<std::vector<ScreenItem>> PopupsOnScreen()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        std::vector<std::vector<ScreenItem>> out;
        for (const Popup* p : m_popups) {
            std::vector<ScreenItem> rows;
            for (const MenuRow& r : p->rows)
                rows.push_back(ScreenItem{r.text, p->x, p->y + r.top, p->width, r.height, r.sub != nullptr, r.separator});
            out.push_back(std::move(rows));
        }
        return out;
    }

    unsigned long Frame(HWND window)
    {
        TopLevel* t = Find(window);
        return t ? t->frame : 0;
    }

private:
    static unsigned Positive(int v) { return v > 0 ? static_cast<unsigned>(v) : 1u; }

    unsigned long GreyPixel()
    {
        XColor c{};
        c.red = c.green = c.blue = 192 * 257;
        c.flags = DoRed | DoGreen | DoBlue;
        const int screen = DefaultScreen(m_dpy);
        if (XAllocColor(m_dpy, DefaultColormap(m_dpy, screen), &c))
            return c.pixel;
        return WhitePixel(m_dpy, screen);
    }

    // A TrueColor visual of 24 bits for the GL drawables; the GL stand-in makes its GLX context
    // on it (Mesa offers double-buffered GLX configurations on every such visual).
    void ChooseVisual()
    {
        const int screen = DefaultScreen(m_dpy);
        XVisualInfo vi{};
        if (XMatchVisualInfo(m_dpy, screen, 24, TrueColor, &vi))
            m_visual = vi;
    }

    Cursor CursorFor(const void* cursor)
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

    void SetUtf8Name(Window w, const char* title)
    {
        XChangeProperty(m_dpy, w, m_atoms.netWmName, m_atoms.utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title), static_cast<int>(std::strlen(title)));
    }

    void MapAndActivate(TopLevel* t)
    {
        t->hidden = false;
        XMapRaised(m_dpy, t->frame);
        Activate(t->frame);
    }

    void Activate(Window w)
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

    void BoxEvent(Box* b, XEvent& e)
    {
        auto answer = [&](int id) {
            b->result = id;
            b->done = true;
            PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0); // ends the box's wait
        };
        switch (e.type) {
        case Expose: {
            if (e.xexpose.count != 0)
                break;
            GC gc = XCreateGC(m_dpy, b->xw, 0, nullptr);
            XSetFont(m_dpy, gc, m_font->fid);
            const int lineHeight = m_font->ascent + m_font->descent + 2;
            XSetForeground(m_dpy, gc, BlackPixel(m_dpy, DefaultScreen(m_dpy)));
            for (size_t i = 0; i < b->lines.size(); ++i) {
                const std::string shown = FontText(b->lines[i]);
                XDrawString(m_dpy, b->xw, gc, 20, 20 + m_font->ascent + static_cast<int>(i) * lineHeight,
                            shown.data(), static_cast<int>(shown.size()));
            }
            if (b->entry) {
                const int y = 20 + static_cast<int>(b->lines.size()) * lineHeight + lineHeight / 2;
                XWindowAttributes a{};
                XGetWindowAttributes(m_dpy, b->xw, &a);
                XDrawRectangle(m_dpy, b->xw, gc, 18, y - 2, Positive(a.width - 37), Positive(lineHeight + 3));
                const std::string shown = b->typed + "_";
                XDrawString(m_dpy, b->xw, gc, 22, y + m_font->ascent, shown.data(), static_cast<int>(shown.size()));
            }
            for (const Box::Choice& c : b->choices) {
                XDrawRectangle(m_dpy, b->xw, gc, c.x, c.y, Positive(c.width - 1), Positive(c.height - 1));
                const int tw = XTextWidth(m_font, c.text, static_cast<int>(std::strlen(c.text)));
                XDrawString(m_dpy, b->xw, gc, c.x + (c.width - tw) / 2, c.y + 4 + m_font->ascent, c.text,
                            static_cast<int>(std::strlen(c.text)));
            }
            XFreeGC(m_dpy, gc);
            break;
        }
        case KeyPress: {
            const KeySym sym = XLookupKeysym(&e.xkey, 0);
            if (sym == XK_Return || sym == XK_KP_Enter) {
                answer(b->choices.front().id);
            } else if (sym == XK_Escape) {
                answer(b->escape);
            } else if (b->entry) {
                if (sym == XK_BackSpace) {
                    if (!b->typed.empty())
                        b->typed.pop_back();
                } else {
                    char text[16];
                    KeySym ignored = 0;
                    const int n = XLookupString(&e.xkey, text, sizeof text, &ignored, nullptr);
                    for (int i = 0; i < n; ++i)
                        if (static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != 0x7F)
                            b->typed += text[i];
                }
                XClearArea(m_dpy, b->xw, 0, 0, 0, 0, True); // redrawn on its Expose
            }
            break;
        }
        case ButtonPress:
            for (const Box::Choice& c : b->choices)
                if (e.xbutton.x >= c.x && e.xbutton.x < c.x + c.width && e.xbutton.y >= c.y &&
                    e.xbutton.y < c.y + c.height)
                    answer(c.id);
            break;
        case ClientMessage:
            if (e.xclient.message_type == m_atoms.protocols &&
                static_cast<Atom>(e.xclient.data.l[0]) == m_atoms.deleteWindow)
                answer(b->escape);
            break;
        default:
            break;
        }
    }

    // ---- drops of files

    void SendDnd(Window to, Atom type, long a, long b, long c, long d, long e4)
    {
        SendClientMessage(m_dpy, to, type, {a, b, c, d, e4});
    }

    bool DragMessage(TopLevel* t, const XClientMessageEvent& m)
    {
        const Window source = static_cast<Window>(m.data.l[0]);
        if (m.message_type == m_atoms.dndEnter) {
            m_drag = Drag{source, t->frame, false};
            std::vector<Atom> types;
            if (m.data.l[1] & 1) {
                Atom actual = 0;
                int format = 0;
                unsigned long count = 0, after = 0;
                unsigned char* data = nullptr;
                if (XGetWindowProperty(m_dpy, source, m_atoms.dndTypeList, 0, 1024, False, XA_ATOM, &actual, &format,
                                       &count, &after, &data) == Success && data != nullptr) {
                    const long* v = reinterpret_cast<const long*>(data);
                    types.assign(v, v + count);
                    XFree(data);
                }
            } else {
                for (int i = 2; i < 5; ++i)
                    types.push_back(static_cast<Atom>(m.data.l[i]));
            }
            m_drag.uris = std::find(types.begin(), types.end(), m_atoms.uriList) != types.end();
            return true;
        }
        if (m.message_type == m_atoms.dndPosition) {
            const bool accept = m_drag.source == source && m_drag.uris && AcceptsDroppedFiles(t->hwnd);
            SendDnd(source, m_atoms.dndStatus, static_cast<long>(t->frame), accept ? 1 : 0, 0, 0,
                    accept ? static_cast<long>(m_atoms.dndCopy) : 0);
            return true;
        }
        if (m.message_type == m_atoms.dndLeave) {
            m_drag = Drag{};
            return true;
        }
        if (m.message_type == m_atoms.dndDrop) {
            if (m_drag.source != source || !m_drag.uris) {
                SendDnd(source, m_atoms.dndFinished, static_cast<long>(t->frame), 0, 0, 0, 0);
                m_drag = Drag{};
                return true;
            }
            XConvertSelection(m_dpy, m_atoms.dndSelection, m_atoms.uriList, m_atoms.dndProperty, t->frame,
                              static_cast<Time>(m.data.l[2]));
            XFlush(m_dpy);
            return true;
        }
        return false;
    }

    void Dropped(TopLevel* t, const XSelectionEvent& n)
    {
        const Window source = m_drag.source;
        std::vector<std::string> paths;
        if (n.property != None) {
            Atom actual = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_dpy, t->frame, m_atoms.dndProperty, 0, 1 << 20, True, AnyPropertyType, &actual,
                                   &format, &count, &after, &data) == Success && data != nullptr) {
                if (format == 8)
                    paths = DroppedPaths(std::string(reinterpret_cast<const char*>(data), count));
                XFree(data);
            }
        }
        if (!paths.empty())
            platform::test::DropFiles(paths, t->hwnd);
        if (source != 0)
            SendDnd(source, m_atoms.dndFinished, static_cast<long>(t->frame), paths.empty() ? 0 : 1,
                    paths.empty() ? 0 : static_cast<long>(m_atoms.dndCopy), 0, 0);
        m_drag = Drag{};
    }

    void StateRequest(TopLevel* t, long action, Atom first, Atom second)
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

    // Sends what was asked; the display thread looks again.
    void Sent()
    {
        XFlush(m_dpy);
        Woke();
    }

    // X calls from another thread may read events into the queue: the display thread looks again.
    void Woke()
    {
        if (DisplayThread() != GetCurrentThreadId())
            Wake();
    }

    TopLevel* Find(HWND window)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto it = m_tops.find(window);
        return it == m_tops.end() ? nullptr : it->second;
    }

    // The top-level window that a window lies in.
    TopLevel* TopOf(HWND window)
    {
        for (HWND w = window; w != nullptr; w = GetParent(w))
            if (TopLevel* t = Find(w))
                return t;
        return nullptr;
    }

    bool Lookup(Window w, Target* out)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto it = m_targets.find(w);
        if (it == m_targets.end())
            return false;
        *out = it->second;
        return true;
    }

    // Where pointer input goes: the capture holder when it lies on this display, else the window.
    HWND PointerTarget(HWND window)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        return m_grabbed ? m_grabbed : window;
    }

    void Translate(XEvent& e)
    {
        Target target;
        if (!Lookup(e.xany.window, &target))
            return;
        TopLevel* t = target.top;
        const HWND hwnd = t->hwnd;
        if (target.role == Role::Child) {
            ChildEvent(target.child, e);
            return;
        }
        if (target.role == Role::Popup) {
            PopupEvent(e);
            return;
        }
        if (target.role == Role::Box) {
            BoxEvent(target.box, e);
            return;
        }
        if (target.role == Role::Tip) {
            if (e.type == Expose)
                DrawTip();
            return;
        }
        if (target.role == Role::DropList) {
            DropEvent(e);
            return;
        }
        switch (e.type) {
        case Expose:
            if (e.xexpose.count != 0)
                break;
            if (target.role == Role::Client)
                InvalidateRect(hwnd, nullptr, false);
            else if (target.role == Role::Strip)
                DrawStrip(t);
            break;
        case ConfigureNotify:
            if (target.role == Role::Frame)
                Resized(t, e.xconfigure.width, e.xconfigure.height);
            break;
        case MapNotify:
            if (target.role == Role::Frame)
                Mapped(t, true);
            break;
        case UnmapNotify:
            if (target.role == Role::Frame)
                Mapped(t, false);
            break;
        case FocusOut:
            if (target.role == Role::Frame && e.xfocus.mode == NotifyNormal && e.xfocus.detail != NotifyInferior &&
                e.xfocus.detail != NotifyPointer)
                LoseGrab();
            break;
        case SelectionNotify:
            if (target.role == Role::Frame && e.xselection.selection == m_atoms.dndSelection)
                Dropped(t, e.xselection);
            break;
        case ClientMessage:
            if (target.role == Role::Frame && !t->dialog && DragMessage(t, e.xclient))
                break;
            if (target.role == Role::Frame && e.xclient.message_type == m_atoms.protocols &&
                static_cast<Atom>(e.xclient.data.l[0]) == m_atoms.deleteWindow)
                PostMessageA(hwnd, t->dialog ? WM_COMMAND : WM_CLOSE, t->dialog ? MakeWParam(IDCANCEL, 0) : 0, 0);
            break;
        case ButtonPress:
        case ButtonRelease:
            if (target.role == Role::Client && !m_popups.empty()) {
                if (e.type == ButtonPress)
                    CloseMenus();
            } else if (target.role == Role::Client) {
                Button(hwnd, e.xbutton, false);
            }
            else if (target.role == Role::Strip && e.type == ButtonPress && e.xbutton.button == Button1)
                StripClick(t, e.xbutton.x);
            break;
        case MotionNotify:
            if (target.role == Role::Client) {
                while (XCheckTypedWindowEvent(m_dpy, e.xany.window, MotionNotify, &e)) {
                }
                PostMessageA(PointerTarget(hwnd), WM_MOUSEMOVE, Buttons(e.xmotion.state),
                             MakeLParam(e.xmotion.x, e.xmotion.y));
            }
            break;
        case KeyPress:
        case KeyRelease:
            if (t->dialog)
                DialogKey(t, e);
            else
                Key(hwnd, e);
            break;
        default:
            break;
        }
    }

    void Button(HWND hwnd, const XButtonEvent& b, bool doubleClicks)
    {
        const bool down = b.type == ButtonPress;
        uintptr_t flags = Buttons(b.state);
        const LPARAM at = MakeLParam(b.x, b.y);
        const HWND to = PointerTarget(hwnd);
        if (b.button == Button4 || b.button == Button5) {
            if (down)
                PostMessageA(to, WM_MOUSEWHEEL,
                             MakeWParam(static_cast<uint32_t>(flags), static_cast<uint32_t>(b.button == Button4 ? 120 : -120)),
                             at);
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
            return;
        }
        flags = down ? (flags | bit) : (flags & ~bit);
        PostMessageA(to, message, flags, at);
    }

    void Key(HWND hwnd, XEvent& e)
    {
        XKeyEvent& k = e.xkey;
        if (!m_popups.empty()) {
            if (e.type == KeyPress && XLookupKeysym(&k, 0) == XK_Escape)
                CloseMenus();
            return;
        }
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

    void Resized(TopLevel* t, int width, int height)
    {
        if (t->dialog) {
            XResizeWindow(m_dpy, t->client, Positive(width), Positive(height));
            return;
        }
        const int strip = StripHeight();
        const int cw = width;
        const int ch = height - strip > 0 ? height - strip : 0;
        XResizeWindow(m_dpy, t->strip, Positive(cw), Positive(strip));
        XResizeWindow(m_dpy, t->client, Positive(cw), Positive(ch));
        if (cw == t->width && ch == t->height)
            return;
        t->width = cw;
        t->height = ch;
        bool maximised = false;
        {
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

    void Mapped(TopLevel* t, bool mapped)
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
            LoseGrab();
            if (!t->hidden && !was)
                SendMessageA(t->hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
        } else if (was) {
            SendMessageA(t->hwnd, WM_SIZE, SIZE_RESTORED, MakeLParam(t->width, t->height));
            InvalidateRect(t->hwnd, nullptr, false);
        }
    }

    // The pointer grab ended without a release: the capture holder hears it lost the capture.
    void LoseGrab()
    {
        HWND holder = GetCapture();
        if (holder == nullptr || TopOf(holder) == nullptr)
            return;
        XUngrabPointer(m_dpy, CurrentTime);
        detail::DropCaptureOf(holder);
    }


    // ---- child windows

    static unsigned long Pixel(uint32_t colourRef)
    {
        return ((colourRef & 0xFFu) << 16) | (colourRef & 0xFF00u) | ((colourRef >> 16) & 0xFFu);
    }

    static long long NowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    Child* FindChild(HWND window)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        auto it = m_children.find(window);
        return it == m_children.end() ? nullptr : it->second;
    }

    static bool Visible(HWND window)
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(window);
        return o != nullptr && o->visible;
    }

    static uint32_t Style(HWND window)
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(window);
        return o ? o->style : 0u;
    }

    void CreateChild(HWND window)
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
                              CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWEventMask,
                              &a);
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_children[window] = c;
            m_targets[c->xw] = Target{t, Role::Child, c};
        }
        if (Visible(window))
            XMapWindow(m_dpy, c->xw);
        Sent();
    }

    void Replay(Window xw, GC gc, const gdi::DrawOp& op, bool onGl)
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
            XDrawImageString(m_dpy, xw, gc, op.x, op.y + m_font->ascent, op.text.data(),
                             static_cast<int>(op.text.size()));
            break;
        case gdi::DrawOp::Frame: {
            // The rubber band: drawn twice it is gone again.
            XGCValues v{};
            v.function = GXxor;
            v.foreground = 0xFFFFFFu;
            v.line_style = op.dotted ? LineOnOffDash : LineSolid;
            XChangeGC(m_dpy, gc, GCFunction | GCForeground | GCLineStyle, &v);
            const int x0 = std::min(op.rect.left, op.rect.right);
            const int y0 = std::min(op.rect.top, op.rect.bottom);
            XDrawRectangle(m_dpy, xw, gc, x0, y0, static_cast<unsigned>(std::abs(op.rect.right - op.rect.left)),
                           static_cast<unsigned>(std::abs(op.rect.bottom - op.rect.top)));
            v.function = GXcopy;
            v.line_style = LineSolid;
            XChangeGC(m_dpy, gc, GCFunction | GCLineStyle, &v);
            break;
        }
        }
    }

    struct Bar {
        int minimum = 0, maximum = 0, position = 0;
        int length = 0;     // along the bar
        int thickness = 0;  // across it
        bool vertical = true;
    };

    static Bar ReadBar(HWND window, int which, int width, int height, bool vertical)
    {
        Bar b;
        GetScrollRange(window, which, &b.minimum, &b.maximum);
        b.position = GetScrollPos(window, which);
        b.vertical = vertical;
        b.length = vertical ? height : width;
        b.thickness = vertical ? width : height;
        return b;
    }

    static int ThumbStart(const Bar& b)
    {
        const int travel = std::max(b.length - 3 * kArrow, 0);
        const int span = b.maximum - b.minimum;
        if (span <= 0)
            return kArrow;
        return kArrow + static_cast<int>(static_cast<long long>(b.position - b.minimum) * travel / span);
    }

    static int PositionAt(const Bar& b, int thumbStart)
    {
        const int travel = std::max(b.length - 3 * kArrow, 1);
        const int p = b.minimum + static_cast<int>(static_cast<long long>(thumbStart - kArrow) *
                                                   (b.maximum - b.minimum) / travel);
        return std::clamp(p, b.minimum, std::max(b.minimum, b.maximum));
    }

    // The request of a press at p along the bar; -1 on the thumb (a drag starts).
    static int HitCode(const Bar& b, int p)
    {
        const int thumb = ThumbStart(b);
        if (p < kArrow)
            return SB_LINEUP;
        if (p >= b.length - kArrow)
            return SB_LINEDOWN;
        if (p < thumb)
            return SB_PAGEUP;
        if (p >= thumb + kArrow)
            return SB_PAGEDOWN;
        return -1;
    }

    void DrawBar(Window xw, GC gc, const Bar& b, int offset)
    {
        auto rect = [&](int along, int alongLength, unsigned long pixel) {
            XSetForeground(m_dpy, gc, pixel);
            if (b.vertical)
                XFillRectangle(m_dpy, xw, gc, offset, along, Positive(b.thickness), Positive(alongLength));
            else
                XFillRectangle(m_dpy, xw, gc, along, offset, Positive(alongLength), Positive(b.thickness));
        };
        rect(0, b.length, Pixel(RGB(224, 224, 224)));
        rect(0, kArrow, Pixel(RGB(160, 160, 160)));
        rect(b.length - kArrow, kArrow, Pixel(RGB(160, 160, 160)));
        rect(ThumbStart(b), kArrow, Pixel(RGB(96, 96, 96)));
    }

    // The thin bar of a window's own vertical scroll bar, along its right edge.
    static constexpr int kOwnBar = 8;
    void DrawOwnScrollBar(Child* c, GC gc)
    {
        RECT r{};
        GetClientRect(c->hwnd, &r);
        const Bar b = ReadBar(c->hwnd, SB_VERT, kOwnBar, r.bottom, true);
        DrawBar(c->xw, gc, b, r.right - kOwnBar);
    }

    // A scroll request as the bar's owner hears it: a control's to its parent, a window's own to it.
    static void SendScroll(HWND target, int which, int code, int position)
    {
        if (which == SB_CTL)
            platform::test::Scroll(target, code, position);
        else
            platform::test::Scroll(target, which, code, position);
    }

    void ScrollPress(Child* c, HWND target, int which, const Bar& b, int p, bool down)
    {
        if (down) {
            const int code = HitCode(b, p);
            if (code < 0) {
                c->dragging = true;
                c->dragOffset = p - ThumbStart(b);
                return;
            }
            SendScroll(target, which, code, b.position);
            SendScroll(target, which, SB_ENDSCROLL, b.position);
            return;
        }
        if (!c->dragging)
            return;
        c->dragging = false;
        const int position = PositionAt(b, p - c->dragOffset);
        SendScroll(target, which, SB_THUMBPOSITION, position);
        SendScroll(target, which, SB_ENDSCROLL, position);
    }

    void ScrollDrag(Child* c, HWND target, int which, const Bar& b, int p)
    {
        if (c->dragging)
            SendScroll(target, which, SB_THUMBTRACK, PositionAt(b, p - c->dragOffset));
    }

    void ChildEvent(Child* c, XEvent& e)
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
                c->shown.clear();
                DrawControl(c);
            }
            break;
        case ButtonPress:
        case ButtonRelease: {
            if (!m_popups.empty()) {
                CloseMenus();
                break;
            }
            const bool down = e.type == ButtonPress;
            const XButtonEvent& b = e.xbutton;
            if (down && m_drop.xw != 0) {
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
                if ((Style(c->hwnd) & WS_VSCROLL) && b.button == Button1 && (b.x >= r.right - kOwnBar || c->dragging))
                    ScrollPress(c, c->hwnd, SB_VERT, ReadBar(c->hwnd, SB_VERT, kOwnBar, r.bottom, true), b.y, down);
                else
                    Button(c->hwnd, b, true);
            } else if (c->kind == Kind::ScrollBar && b.button == Button1) {
                const bool vertical = (Style(c->hwnd) & SBS_VERT) != 0;
                ScrollPress(c, c->hwnd, SB_CTL, ReadBar(c->hwnd, SB_CTL, r.right, r.bottom, vertical),
                            vertical ? b.y : b.x, down);
            } else if (c->kind == Kind::Toolbar && b.button == Button1) {
                HideTip();
                if (!down)
                    ToolbarClick(c, b.x, b.y);
            } else if (c->kind == Kind::PushButton && b.button == Button1 && !down) {
                const Size size = SizeOf(c);
                if (b.x >= 0 && b.y >= 0 && b.x < size.width && b.y < size.height)
                    platform::test::PressButton(c->hwnd);
            } else if (c->kind == Kind::List && b.button == Button1 && down) {
                ListClick(c, b);
            }
            break;
        }
        case MotionNotify: {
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
                ScrollDrag(c, c->hwnd, SB_CTL, ReadBar(c->hwnd, SB_CTL, r.right, r.bottom, vertical),
                           vertical ? m.y : m.x);
            } else if (c->kind == Kind::Toolbar) {
                TrackTip(c, m.x, m.y, m.x_root, m.y_root);
            }
            break;
        }
        case LeaveNotify:
            if (c->kind == Kind::Toolbar)
                HideTip();
            break;
        default:
            break;
        }
    }


    // ---- dialogs

    struct Size {
        int width = 0;
        int height = 0;
    };

    Size SizeOf(Child* c)
    {
        XWindowAttributes a{};
        if (XGetWindowAttributes(m_dpy, c->xw, &a) == 0)
            return Size{};
        return Size{a.width, a.height};
    }

    // The window's rectangle in its parent, in pixels (a dialog's controls are in dialog units).
    RECT PixelRect(TopLevel* t, HWND window)
    {
        RECT r{};
        GetWindowRect(window, &r);
        if (t == nullptr || !t->dialog)
            return r;
        return RECT{static_cast<int>(r.left * t->sx), static_cast<int>(r.top * t->sy), static_cast<int>(r.right * t->sx),
                    static_cast<int>(r.bottom * t->sy)};
    }

    // A dialog of a main window stays over it; a dialog without one (a wizard) is the program's
    // window and its thread serves the display.
    void CreateDialogTop(HWND window)
    {
        const HWND main = detail::MainWindow();
        TopLevel* owner = main == window ? nullptr : Find(main);
        if (m_font == nullptr || Find(window) != nullptr || (owner == nullptr && main != window))
            return;
        auto* t = new TopLevel;
        t->hwnd = window;
        t->dialog = true;
        // Dialog units: a quarter of the average character width, an eighth of its height.
        t->sx = XTextWidth(m_font, "x", 1) / 4.0;
        t->sy = (m_font->ascent + m_font->descent) / 8.0;
        RECT r{};
        GetClientRect(window, &r);
        t->width = static_cast<int>(r.right * t->sx);
        t->height = static_cast<int>(r.bottom * t->sy);
        const int screen = DefaultScreen(m_dpy);
        XSetWindowAttributes a{};
        a.background_pixel = Pixel(RGB(212, 208, 200));
        a.event_mask = StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask;
        t->frame = XCreateWindow(m_dpy, RootWindow(m_dpy, screen), (DisplayWidth(m_dpy, screen) - t->width) / 2,
                                 (DisplayHeight(m_dpy, screen) - t->height) / 2, Positive(t->width), Positive(t->height),
                                 0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        a.event_mask = ExposureMask;
        t->client = XCreateWindow(m_dpy, t->frame, 0, 0, Positive(t->width), Positive(t->height), 0, CopyFromParent,
                                  InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
        XMapWindow(m_dpy, t->client);
        char title[512];
        GetWindowTextA(window, title, sizeof title);
        XStoreName(m_dpy, t->frame, title);
        SetUtf8Name(t->frame, title);
        if (owner != nullptr)
            XSetTransientForHint(m_dpy, t->frame, owner->frame);
        XSetWMProtocols(m_dpy, t->frame, &m_atoms.deleteWindow, 1);
        const Atom type = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE", False);
        const Atom dialog = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
        XChangeProperty(m_dpy, t->frame, type, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dialog), 1);
        const long pid = static_cast<long>(getpid());
        XChangeProperty(m_dpy, t->frame, m_atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_tops[window] = t;
            m_targets[t->frame] = Target{t, Role::Frame};
            m_targets[t->client] = Target{t, Role::Client};
        }
        if (owner == nullptr)
            m_thread.store(GetWindowThreadId(window), std::memory_order_release);
        Sent();
    }

    struct ListLayout {
        int rowHeight = 0;
        std::vector<int> columnLeft; // pixel left edge of each column, and the right end last
    };

    ListLayout LayoutOf(Child* c, const ListCtrl& l)
    {
        ListLayout out;
        out.rowHeight = RowHeight();
        const int columns = std::max(l.GetColumnCount(), 1);
        const Size size = SizeOf(c);
        std::vector<int> widths;
        int total = 0;
        for (int i = 0; i < columns; ++i) {
            const int w = std::max(l.GetColumnWidth(i), 1);
            widths.push_back(w);
            total += w;
        }
        int x = 0;
        for (int i = 0; i < columns; ++i) {
            out.columnLeft.push_back(x);
            x += static_cast<int>(static_cast<long long>(widths[static_cast<size_t>(i)]) * size.width / total);
        }
        out.columnLeft.push_back(size.width);
        return out;
    }

    void ListClick(Child* c, const XButtonEvent& b)
    {
        ListCtrl l(c->hwnd);
        const ListLayout layout = LayoutOf(c, l);
        const int row = b.y / layout.rowHeight - 1; // the heading is the first row
        if (m_editList != nullptr)
            EndEdit(true); // a click elsewhere ends an edit as Enter does
        if (row < 0 || row >= l.GetItemCount())
            return;
        const bool again = c->lastRow == row && b.time - c->lastClick <= kDoubleClickMs;
        const bool wasOnlySelected = l.IsItemSelected(row) && l.GetSelectedCount() == 1;
        if (b.state & ShiftMask) {
            int anchor = l.GetNextSelectedItem(-1);
            if (anchor < 0)
                anchor = row;
            for (int i = 0; i < l.GetItemCount(); ++i)
                l.SetItemSelected(i, (i >= std::min(anchor, row) && i <= std::max(anchor, row)));
            platform::test::ClickList(c->hwnd, row, false, true);
        } else if (b.state & ControlMask) {
            if (l.IsItemSelected(row))
                l.SetItemSelected(row, false);
            else
                l.SetItemSelected(row, true);
            platform::test::ClickList(c->hwnd, l.IsItemSelected(row) ? row : -1, false, true);
        } else if (again) {
            platform::test::ClickList(c->hwnd, row, true, false);
        } else if (wasOnlySelected && b.x < layout.columnLeft[1]) {
            StartEdit(c, row); // a second, slower click on the selected row's name
        } else {
            platform::test::ClickList(c->hwnd, row, false, false);
        }
        c->lastRow = again ? -1 : row;
        c->lastClick = b.time;
        c->shown.clear();
    }

    void StartEdit(Child* list, int row)
    {
        ListCtrl l(list->hwnd);
        m_editList = list;
        m_editRow = row;
        m_editText = l.GetItemText(row, 0);
        list->shown.clear();
        DrawControl(list);
    }

    void EndEdit(bool keep)
    {
        Child* list = m_editList;
        if (list == nullptr)
            return;
        m_editList = nullptr;
        const std::string text = m_editText;
        platform::test::EndLabelEdit(list->hwnd, m_editRow, keep ? text.c_str() : nullptr);
        list->shown.clear();
    }

    Child* FirstList(TopLevel* t)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        for (auto& [hwnd, c] : m_children)
            if (c->top == t && c->kind == Kind::List)
                return c;
        return nullptr;
    }

    void DialogKey(TopLevel* t, XEvent& e)
    {
        if (e.type != KeyPress)
            return;
        XKeyEvent& k = e.xkey;
        const KeySym sym = XLookupKeysym(&k, 0);
        if (m_editList != nullptr && m_editList->top == t) {
            char text[16];
            KeySym ignored = 0;
            const int n = XLookupString(&k, text, sizeof text, &ignored, nullptr);
            if (sym == XK_Return || sym == XK_KP_Enter) {
                EndEdit(true);
            } else if (sym == XK_Escape) {
                EndEdit(false);
            } else if (sym == XK_BackSpace) {
                if (!m_editText.empty())
                    m_editText.pop_back();
            } else {
                for (int i = 0; i < n; ++i)
                    if (static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != 0x7F)
                        m_editText += text[i];
            }
            if (m_editList != nullptr) {
                m_editList->shown.clear();
                DrawControl(m_editList);
            }
            return;
        }
        if (m_drop.xw != 0 && m_drop.combo->top == t && DropKey(sym))
            return;
        if (sym == XK_Tab || sym == XK_ISO_Left_Tab) {
            MoveFocus(t, (k.state & ShiftMask) != 0 || sym == XK_ISO_Left_Tab);
            return;
        }
        const bool enter = sym == XK_Return || sym == XK_KP_Enter;
        const bool breaksLine = m_focus != nullptr && m_focus->top == t && m_focus->kind == Kind::Edit &&
                                (Style(m_focus->hwnd) & ES_MULTILINE) != 0;
        if (enter && !breaksLine) {
            PressDefault(t);
            return;
        }
        if (m_focus != nullptr && m_focus->top == t && sym != XK_Escape) {
            FieldKey(m_focus, k, sym);
            return;
        }
        if (sym == XK_Escape) {
            SendMessageA(t->hwnd, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
        } else if (sym == XK_F2) {
            if (Child* list = FirstList(t)) {
                const int row = ListCtrl(list->hwnd).GetNextSelectedItem(-1);
                if (row >= 0)
                    StartEdit(list, row);
            }
        }
    }

    void DrawDialogControl(Child* c, GC gc, const Size& size, const std::string& text, bool enabled)
    {
        const unsigned long black = BlackPixel(m_dpy, DefaultScreen(m_dpy));
        const int lineHeight = m_font->ascent + m_font->descent + 2;
        if (c->kind == Kind::PushButton) {
            XSetForeground(m_dpy, gc, Pixel(RGB(64, 64, 64)));
            XDrawRectangle(m_dpy, c->xw, gc, 0, 0, Positive(size.width - 1), Positive(size.height - 1));
            XSetForeground(m_dpy, gc, enabled ? black : Pixel(RGB(140, 140, 140)));
            const int tw = XTextWidth(m_font, text.data(), static_cast<int>(text.size()));
            XDrawString(m_dpy, c->xw, gc, (size.width - tw) / 2, (size.height + m_font->ascent - m_font->descent) / 2,
                        text.data(), static_cast<int>(text.size()));
        } else if (c->kind == Kind::Label && text.empty() && size.height <= 4) {
            DrawSeparator(m_dpy, c->xw, gc, size.width, size.height);
        } else if (c->kind == Kind::Edit || c->kind == Kind::Combo) {
            const FieldLook look = FieldLookOf(c, text, enabled);
            if (c->kind == Kind::Edit)
                DrawEdit(m_dpy, c->xw, gc, m_font, size.width, size.height, look);
            else
                DrawCombo(m_dpy, c->xw, gc, m_font, size.width, size.height, look);
        } else if (c->kind == Kind::Radio) {
            DrawRadio(m_dpy, c->xw, gc, m_font, size.width, size.height, text, enabled,
                      IsDlgButtonChecked(GetParent(c->hwnd), GetDlgCtrlID(c->hwnd)) == BST_CHECKED);
        } else if (c->kind == Kind::Label) {
            XSetForeground(m_dpy, gc, black);
            int y = m_font->ascent;
            for (const std::string& l : WrapText(m_font, text, size.width)) {
                if (y > size.height)
                    break;
                XDrawString(m_dpy, c->xw, gc, 0, y, l.data(), static_cast<int>(l.size()));
                y += lineHeight;
            }
        } else if (c->kind == Kind::List) {
            ListCtrl l(c->hwnd);
            const ListLayout layout = LayoutOf(c, l);
            XSetForeground(m_dpy, gc, Pixel(RGB(255, 255, 255)));
            XFillRectangle(m_dpy, c->xw, gc, 0, layout.rowHeight, Positive(size.width), Positive(size.height));
            const int columns = l.GetColumnCount();
            for (int col = 0; col < columns; ++col) {
                const std::string h = l.GetColumnHeading(col);
                XSetForeground(m_dpy, gc, black);
                XDrawString(m_dpy, c->xw, gc, layout.columnLeft[static_cast<size_t>(col)] + 3, 2 + m_font->ascent,
                            h.data(), static_cast<int>(h.size()));
            }
            for (int row = 0; row < l.GetItemCount(); ++row) {
                const int top = (row + 1) * layout.rowHeight;
                const bool selected = l.IsItemSelected(row);
                if (selected) {
                    XSetForeground(m_dpy, gc, Pixel(RGB(0, 0, 128)));
                    XFillRectangle(m_dpy, c->xw, gc, 0, top, Positive(size.width), Positive(layout.rowHeight));
                }
                // The row's picture before its first cell, when the list has pictures.
                int indent = 0;
                if (const ImageList* images = l.GetImageList(LVSIL_SMALL)) {
                    const int image = l.GetItemImage(row);
                    if (image >= 0 && image < images->GetImageCount())
                        DrawPicture(m_dpy, c->xw, gc, 2, top + (layout.rowHeight - images->Height()) / 2,
                                    images->Width(), images->Height(), images->Pixels(image));
                    indent = images->Width() + 2;
                }
                for (int col = 0; col < std::max(columns, 1); ++col) {
                    const std::string cell = l.GetItemText(row, col);
                    XSetForeground(m_dpy, gc, selected ? Pixel(RGB(255, 255, 255)) : black);
                    XDrawString(m_dpy, c->xw, gc, layout.columnLeft[static_cast<size_t>(col)] + 3 + (col == 0 ? indent : 0),
                                top + 2 + m_font->ascent, cell.data(), static_cast<int>(cell.size()));
                }
                if (m_editList == c && m_editRow == row) {
                    const int right = layout.columnLeft[1];
                    XSetForeground(m_dpy, gc, Pixel(RGB(255, 255, 255)));
                    XFillRectangle(m_dpy, c->xw, gc, 1, top + 1, Positive(right - 2), Positive(layout.rowHeight - 2));
                    XSetForeground(m_dpy, gc, black);
                    XDrawRectangle(m_dpy, c->xw, gc, 1, top + 1, Positive(right - 3), Positive(layout.rowHeight - 3));
                    XDrawString(m_dpy, c->xw, gc, 3, top + 2 + m_font->ascent, m_editText.data(),
                                static_cast<int>(m_editText.size()));
                }
            }
        }
    }

    std::string DialogLook(Child* c, std::string* text, bool* enabled)
    {
        char buffer[4096];
        GetWindowTextA(c->hwnd, buffer, sizeof buffer);
        *text = FontText(buffer);
        *enabled = IsWindowEnabled(c->hwnd);
        std::string look = *text + (*enabled ? "|e" : "|d");
        if (c->kind == Kind::List) {
            ListCtrl l(c->hwnd);
            for (int col = 0; col < l.GetColumnCount(); ++col)
                look += "|" + l.GetColumnHeading(col);
            for (int row = 0; row < l.GetItemCount(); ++row) {
                look += l.IsItemSelected(row) ? "\n*" : "\n ";
                for (int col = 0; col < std::max(l.GetColumnCount(), 1); ++col)
                    look += l.GetItemText(row, col) + "\t";
            }
            if (m_editList == c)
                look += "\nedit " + std::to_string(m_editRow) + " " + m_editText;
            if (const ImageList* images = l.GetImageList(LVSIL_SMALL)) {
                look += "\nimages " + std::to_string(images->GetImageCount());
                for (int row = 0; row < l.GetItemCount(); ++row)
                    look += " " + std::to_string(l.GetItemImage(row));
            }
        } else if (c->kind == Kind::Radio) {
            look += IsDlgButtonChecked(GetParent(c->hwnd), GetDlgCtrlID(c->hwnd)) == BST_CHECKED ? "|x" : "|o";
        } else if (c->kind == Kind::Edit || c->kind == Kind::Combo) {
            look += m_focus == c ? "|f" : "|-";
        }
        return look;
    }

    // ---- fields: edits, combo boxes and radio buttons

    static uint32_t NotifyCode(const Child* c) { return c->kind == Kind::Combo ? CBN_EDITCHANGE : EN_CHANGE; }

    FieldLook FieldLookOf(Child* c, const std::string& text, bool enabled)
    {
        const uint32_t style = Style(c->hwnd);
        FieldLook look;
        look.text = text;
        look.enabled = enabled;
        look.focused = m_focus == c;
        look.readOnly = c->kind == Kind::Edit && (style & ES_READONLY) != 0;
        look.multiLine = c->kind == Kind::Edit && (style & ES_MULTILINE) != 0;
        look.centred = c->kind == Kind::Edit && (style & ES_CENTER) != 0;
        return look;
    }

    // Whether the field takes keys: enabled, and an edit not read-only.
    bool Typeable(Child* c)
    {
        if ((c->kind != Kind::Edit && c->kind != Kind::Combo) || !IsWindowEnabled(c->hwnd) || !Visible(c->hwnd))
            return false;
        return c->kind == Kind::Combo || (Style(c->hwnd) & ES_READONLY) == 0;
    }

    void SetFocusTo(Child* c)
    {
        Child* old = m_focus;
        m_focus = c;
        if (old != nullptr)
            old->shown.clear();
        if (c != nullptr)
            c->shown.clear();
        Woke();
    }

    void FieldPress(Child* c, const XButtonEvent& b, bool down)
    {
        const Size size = SizeOf(c);
        if (c->kind == Kind::Radio) {
            if (!down && b.x >= 0 && b.y >= 0 && b.x < size.width && b.y < size.height)
                platform::test::PressButton(c->hwnd); // an automatic one checks itself first
            return;
        }
        if (!down || !Typeable(c))
            return;
        SetFocusTo(c);
        if (c->kind == Kind::Combo && b.x >= size.width - ComboArrowWidth(size.height) - 2)
            OpenDrop(c);
    }

    // The dialog's controls of the kinds, read under the lock and used outside it.
    std::vector<Child*> ChildrenOf(TopLevel* t, std::initializer_list<Kind> kinds)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        std::vector<Child*> out;
        for (auto& [hwnd, c] : m_children)
            if (c->top == t && std::find(kinds.begin(), kinds.end(), c->kind) != kinds.end())
                out.push_back(c);
        return out;
    }

    // Enter presses the dialog's default button: a wizard's Finish or Next, else OK.
    void PressDefault(TopLevel* t)
    {
        const std::vector<Child*> buttons = ChildrenOf(t, {Kind::PushButton});
        for (const int id : {ID_WIZFINISH, ID_WIZNEXT, IDOK})
            for (Child* c : buttons)
                if (GetDlgCtrlID(c->hwnd) == id && Visible(c->hwnd)) {
                    platform::test::PressButton(c->hwnd); // a disabled one does nothing
                    return;
                }
    }

    // The next (or, backwards, the previous) field of the dialog in reading order takes the keys.
    void MoveFocus(TopLevel* t, bool backwards)
    {
        std::vector<std::pair<std::pair<int, int>, Child*>> fields;
        for (Child* c : ChildrenOf(t, {Kind::Edit, Kind::Combo}))
            if (Typeable(c)) {
                RECT r{};
                GetWindowRect(c->hwnd, &r);
                fields.push_back({{r.top, r.left}, c});
            }
        if (fields.empty())
            return;
        std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        int at = -1;
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].second == m_focus)
                at = static_cast<int>(i);
        const int n = static_cast<int>(fields.size());
        const int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
        CloseDrop();
        SetFocusTo(fields[static_cast<size_t>(next)].second);
    }

    // A key for the field that has the focus: characters go in at the end, Backspace takes the
    // last one off, Enter breaks the line of a multi-line edit; the parent hears of each change.
    void FieldKey(Child* c, XKeyEvent& k, KeySym sym)
    {
        if (!Typeable(c))
            return;
        char buffer[4096];
        GetWindowTextA(c->hwnd, buffer, sizeof buffer);
        std::string text = buffer;
        const std::string before = text;
        const bool multiLine = c->kind == Kind::Edit && (Style(c->hwnd) & ES_MULTILINE) != 0;
        if (sym == XK_BackSpace) {
            if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
                text.resize(text.size() - 2);
            else
                text.resize(text.size() - LastCharLength(text));
        } else if (sym == XK_Return || sym == XK_KP_Enter) {
            if (multiLine)
                text += "\r\n";
        } else if (c->kind == Kind::Combo && (sym == XK_Down || sym == XK_F4)) {
            OpenDrop(c);
            return;
        } else {
            char typed[16];
            KeySym ignored = 0;
            const int n = XLookupString(&k, typed, sizeof typed, &ignored, nullptr);
            for (int i = 0; i < n; ++i)
                if (static_cast<unsigned char>(typed[i]) >= 0x20 && typed[i] != 0x7F)
                    text += Utf8Of(static_cast<unsigned char>(typed[i])); // the keyboard gives Latin-1
        }
        if (text == before)
            return;
        if (c->kind == Kind::Combo)
            ComboBox(c->hwnd).SetCurSel(-1);
        SetWindowTextA(c->hwnd, text.c_str());
        c->shown.clear();
        SendMessageA(GetParent(c->hwnd), WM_COMMAND, MakeWParam(static_cast<uint32_t>(GetDlgCtrlID(c->hwnd)), NotifyCode(c)),
                     reinterpret_cast<LPARAM>(c->hwnd));
        DrawControl(c);
    }

    void OpenDrop(Child* combo)
    {
        CloseDrop();
        ComboBox box(combo->hwnd);
        std::vector<std::string> entries;
        for (int i = 0; i < box.GetCount(); ++i)
            entries.push_back(box.GetLBText(i));
        if (entries.empty())
            return;
        int x = 0, y = 0;
        Window ignored = 0;
        XTranslateCoordinates(m_dpy, combo->xw, DefaultRootWindow(m_dpy), 0, 0, &x, &y, &ignored);
        const Size size = SizeOf(combo);
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = kLight;
        a.border_pixel = kInk;
        a.event_mask = ExposureMask | ButtonPressMask;
        const int height = static_cast<int>(entries.size()) * RowHeight();
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_drop.combo = combo;
        m_drop.width = size.width - 2;
        m_drop.entries = entries;
        m_drop.xw = XCreateWindow(m_dpy, DefaultRootWindow(m_dpy), x, y + size.height, Positive(m_drop.width),
                                  Positive(height), 1, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &a);
        m_targets[m_drop.xw] = Target{combo->top, Role::DropList, combo};
        XMapRaised(m_dpy, m_drop.xw);
        XFlush(m_dpy);
    }

    void CloseDropLocked()
    {
        if (m_drop.xw == 0)
            return;
        m_targets.erase(m_drop.xw);
        XDestroyWindow(m_dpy, m_drop.xw);
        m_drop = DropList{};
        XFlush(m_dpy);
    }

    void CloseDrop()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        CloseDropLocked();
    }

    void DrawDrop()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        if (m_drop.xw == 0 || m_font == nullptr)
            return;
        GC gc = XCreateGC(m_dpy, m_drop.xw, 0, nullptr);
        XSetFont(m_dpy, gc, m_font->fid);
        DrawDropList(m_dpy, m_drop.xw, gc, m_font, m_drop.width, RowHeight(), m_drop.entries,
                     ComboBox(m_drop.combo->hwnd).GetCurSel());
        XFreeGC(m_dpy, gc);
        XFlush(m_dpy);
    }

    // The entry becomes the combo box's choice and its parent hears of it.
    void Choose(int index)
    {
        Child* combo = m_drop.combo;
        CloseDrop();
        if (combo == nullptr || ComboBox(combo->hwnd).SetCurSel(index) < 0)
            return;
        combo->shown.clear();
        SendMessageA(GetParent(combo->hwnd), WM_COMMAND,
                     MakeWParam(static_cast<uint32_t>(GetDlgCtrlID(combo->hwnd)), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo->hwnd));
        DrawControl(combo);
    }

    void DropEvent(XEvent& e)
    {
        if (e.type == Expose && e.xexpose.count == 0)
            DrawDrop();
        else if (e.type == ButtonPress && e.xbutton.button == Button1)
            Choose(e.xbutton.y / RowHeight());
    }

    // Keys while the list is open: Up and Down move the choice, Enter takes it, Escape closes.
    bool DropKey(KeySym sym)
    {
        const int count = static_cast<int>(m_drop.entries.size());
        int at = ComboBox(m_drop.combo->hwnd).GetCurSel();
        if (sym == XK_Escape) {
            CloseDrop();
        } else if (sym == XK_Return || sym == XK_KP_Enter) {
            Choose(at);
        } else if (sym == XK_Down || sym == XK_Up) {
            at = std::clamp(at + (sym == XK_Down ? 1 : -1), 0, count - 1);
            ComboBox(m_drop.combo->hwnd).SetCurSel(at);
            m_drop.combo->shown.clear();
            DrawDrop();
        } else {
            return false;
        }
        return true;
    }

    // ---- controls drawn from their models

    void RefreshControls()
    {
        std::vector<Child*> controls;
        std::vector<TopLevel*> tops;
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            for (auto& [hwnd, c] : m_children)
                if (c->kind != Kind::Painted && c->kind != Kind::Plain)
                    controls.push_back(c);
            for (auto& [hwnd, t] : m_tops)
                tops.push_back(t);
        }
        for (TopLevel* t : tops) {
            if (t->dialog)
                continue;
            std::string look;
            for (const Caption& c : Captions(GetMenu(t->hwnd)))
                look += c.text + "\n";
            if (look != t->captions)
                DrawStrip(t);
        }
        for (Child* c : controls)
            DrawControl(c);
    }

    void DrawControl(Child* c)
    {
        RECT r{};
        GetClientRect(c->hwnd, &r);
        std::string look = std::to_string(r.right) + "x" + std::to_string(r.bottom) + ";";
        std::vector<detail::ToolbarButtonView> buttons;
        std::vector<detail::ToolTipView> tips;
        std::vector<std::pair<RECT, std::string>> panes;
        int low = 0, high = 0, pos = 0;
        Bar bar;
        std::string dialogText;
        bool dialogEnabled = true;
        switch (c->kind) {
        case Kind::Toolbar:
            detail::ViewToolbar(c->hwnd, &buttons, &tips);
            for (const auto& b : buttons)
                look += std::to_string(b.rect.left) + (b.separator ? "s" : b.enabled ? "e" : "d") +
                        std::to_string(b.image) + ",";
            break;
        case Kind::StatusBar: {
            StatusBarCtrl s;
            s.m_hWnd = c->hwnd;
            for (int i = 0; i < s.GetParts(); ++i) {
                RECT pr{};
                s.GetRect(i, &pr);
                panes.emplace_back(pr, s.GetText(i));
                look += std::to_string(pr.left) + ":" + std::to_string(pr.right) + ":" + panes.back().second + "\n";
            }
            break;
        }
        case Kind::ProgressBar:
            detail::ViewProgress(c->hwnd, &low, &high, &pos);
            look += std::to_string(low) + "," + std::to_string(high) + "," + std::to_string(pos);
            break;
        case Kind::ScrollBar:
            bar = ReadBar(c->hwnd, SB_CTL, r.right, r.bottom, (Style(c->hwnd) & SBS_VERT) != 0);
            look += std::to_string(bar.minimum) + "," + std::to_string(bar.maximum) + "," + std::to_string(bar.position);
            break;
        case Kind::PushButton:
        case Kind::Label:
        case Kind::List:
        case Kind::Edit:
        case Kind::Combo:
        case Kind::Radio:
            if (m_font == nullptr)
                return;
            look += DialogLook(c, &dialogText, &dialogEnabled);
            break;
        default:
            return;
        }
        if (look == c->shown)
            return; // nothing changed
        c->shown = look;
        GC gc = XCreateGC(m_dpy, c->xw, 0, nullptr);
        if (m_font)
            XSetFont(m_dpy, gc, m_font->fid);
        const Size size = SizeOf(c);
        XSetForeground(m_dpy, gc, c->top->dialog ? kFace : Pixel(RGB(192, 192, 192)));
        XFillRectangle(m_dpy, c->xw, gc, 0, 0, Positive(size.width), Positive(size.height));
        switch (c->kind) {
        case Kind::PushButton:
        case Kind::Label:
        case Kind::List:
        case Kind::Edit:
        case Kind::Combo:
        case Kind::Radio:
            DrawDialogControl(c, gc, size, dialogText, dialogEnabled);
            break;
        case Kind::Toolbar:
            for (const auto& b : buttons)
                DrawToolButton(c->xw, gc, b);
            break;
        case Kind::StatusBar:
            for (const auto& [pr, text] : panes) {
                XSetForeground(m_dpy, gc, Pixel(RGB(128, 128, 128)));
                XDrawRectangle(m_dpy, c->xw, gc, pr.left, pr.top, Positive(pr.right - pr.left - 1),
                               Positive(pr.bottom - pr.top - 1));
                if (m_font != nullptr && !text.empty()) {
                    XSetForeground(m_dpy, gc, BlackPixel(m_dpy, DefaultScreen(m_dpy)));
                    XDrawString(m_dpy, c->xw, gc, pr.left + 3,
                                pr.top + (pr.bottom - pr.top + m_font->ascent - m_font->descent) / 2, text.data(),
                                static_cast<int>(text.size()));
                }
            }
            break;
        case Kind::ProgressBar: {
            // In a dialog the bar sits in a white well with a sunken edge; size is in pixels there.
            const bool well = c->top->dialog;
            const int inset = well ? 2 : 0;
            const int width = (well ? size.width : r.right) - 2 * inset;
            const int height = (well ? size.height : r.bottom) - 2 * inset;
            if (well) {
                XSetForeground(m_dpy, gc, kLight);
                XFillRectangle(m_dpy, c->xw, gc, 0, 0, Positive(size.width), Positive(size.height));
                XSetForeground(m_dpy, gc, kShadow);
                XDrawLine(m_dpy, c->xw, gc, 0, 0, size.width - 1, 0);
                XDrawLine(m_dpy, c->xw, gc, 0, 0, 0, size.height - 1);
            }
            const int span = high - low;
            const int filled = span > 0 ? static_cast<int>(static_cast<long long>(pos - low) * width / span) : 0;
            XSetForeground(m_dpy, gc, Pixel(RGB(0, 0, 160)));
            if (filled > 0)
                XFillRectangle(m_dpy, c->xw, gc, inset, inset, Positive(std::min(filled, width)), Positive(height));
            break;
        }
        case Kind::ScrollBar:
            DrawBar(c->xw, gc, bar, 0);
            break;
        default:
            break;
        }
        XFreeGC(m_dpy, gc);
        XFlush(m_dpy);
    }

    // 16-pixel images of our own: a face colour per image and a mark that tells them apart.
    void DrawToolButton(Window xw, GC gc, const detail::ToolbarButtonView& b)
    {
        if (b.separator) {
            XSetForeground(m_dpy, gc, Pixel(RGB(128, 128, 128)));
            const int x = (b.rect.left + b.rect.right) / 2;
            XDrawLine(m_dpy, xw, gc, x, b.rect.top + 2, x, b.rect.bottom - 2);
            return;
        }
        static const uint32_t faces[] = {RGB(200, 60, 60),  RGB(60, 160, 60), RGB(60, 90, 200), RGB(200, 160, 40),
                                         RGB(140, 60, 170), RGB(40, 150, 160), RGB(220, 110, 40)};
        const int x = b.rect.left + (b.rect.right - b.rect.left - 16) / 2;
        const int y = b.rect.top + (b.rect.bottom - b.rect.top - 16) / 2;
        const uint32_t face = b.enabled ? faces[static_cast<unsigned>(b.image) % 7u] : RGB(170, 170, 170);
        XSetForeground(m_dpy, gc, Pixel(face));
        XFillRectangle(m_dpy, xw, gc, x, y, 16, 16);
        XSetForeground(m_dpy, gc, Pixel(b.enabled ? RGB(255, 255, 255) : RGB(210, 210, 210)));
        const int mark = b.image / 7;
        for (int k = 0; k <= mark && k < 4; ++k)
            XFillRectangle(m_dpy, xw, gc, x + 3 + 3 * k, y + 6, 2, 4 + (b.image % 3) * 2);
        XSetForeground(m_dpy, gc, Pixel(RGB(64, 64, 64)));
        XDrawRectangle(m_dpy, xw, gc, x, y, 15, 15);
    }

    void ToolbarClick(Child* c, int x, int y)
    {
        std::vector<detail::ToolbarButtonView> buttons;
        std::vector<detail::ToolTipView> tips;
        if (!detail::ViewToolbar(c->hwnd, &buttons, &tips))
            return;
        for (const auto& b : buttons)
            if (!b.separator && b.enabled && x >= b.rect.left && x < b.rect.right && y >= b.rect.top &&
                y < b.rect.bottom) {
                PostMessageA(GetParent(c->hwnd), WM_COMMAND, MakeWParam(static_cast<uint32_t>(b.command), 0),
                             reinterpret_cast<LPARAM>(c->hwnd));
                return;
            }
    }

    // ---- tool tips

    void TrackTip(Child* c, int x, int y, int rootX, int rootY)
    {
        std::vector<detail::ToolbarButtonView> buttons;
        std::vector<detail::ToolTipView> tips;
        detail::ViewToolbar(c->hwnd, &buttons, &tips);
        int hit = -1;
        for (size_t i = 0; i < tips.size(); ++i) {
            const RECT& t = tips[i].rect;
            if (x >= t.left && x < t.right && y >= t.top && y < t.bottom) {
                hit = static_cast<int>(i);
                break;
            }
        }
        std::lock_guard<std::recursive_mutex> g(m_lock);
        if (hit >= 0 && m_tipOwner == c && m_tipIndex == hit)
            return;
        HideTipLocked();
        if (hit < 0)
            return;
        m_tipOwner = c;
        m_tipIndex = hit;
        m_tipText = tips[static_cast<size_t>(hit)].text;
        m_tipX = rootX + 8;
        m_tipY = rootY + 20;
        m_tipDue = NowMs() + kTipDelayMs;
    }

    void ShowTip()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_tipDue = 0;
        if (m_tipOwner == nullptr || m_tip != 0 || m_font == nullptr)
            return;
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.background_pixel = Pixel(RGB(255, 255, 225));
        a.border_pixel = BlackPixel(m_dpy, DefaultScreen(m_dpy));
        a.event_mask = ExposureMask;
        const int w = XTextWidth(m_font, m_tipText.data(), static_cast<int>(m_tipText.size())) + 8;
        const int h = m_font->ascent + m_font->descent + 4;
        m_tip = XCreateWindow(m_dpy, DefaultRootWindow(m_dpy), m_tipX, m_tipY, Positive(w), Positive(h), 1,
                              CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &a);
        XStoreName(m_dpy, m_tip, m_tipText.c_str());
        m_targets[m_tip] = Target{m_tipOwner->top, Role::Tip, nullptr};
        XMapRaised(m_dpy, m_tip);
        XFlush(m_dpy);
    }

    void DrawTip()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        if (m_tip == 0 || m_font == nullptr)
            return;
        GC gc = XCreateGC(m_dpy, m_tip, 0, nullptr);
        XSetFont(m_dpy, gc, m_font->fid);
        XSetForeground(m_dpy, gc, BlackPixel(m_dpy, DefaultScreen(m_dpy)));
        XDrawString(m_dpy, m_tip, gc, 4, 2 + m_font->ascent, m_tipText.data(), static_cast<int>(m_tipText.size()));
        XFreeGC(m_dpy, gc);
    }

    void HideTip()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        HideTipLocked();
    }

    void HideTipLocked()
    {
        if (m_tip != 0) {
            m_targets.erase(m_tip);
            XDestroyWindow(m_dpy, m_tip);
            XFlush(m_dpy);
        }
        m_tip = 0;
        m_tipOwner = nullptr;
        m_tipIndex = -1;
        m_tipDue = 0;
    }

    // ---- menus

    struct Caption {
        int left = 0;
        int right = 0;
        int index = 0;
        std::string text;
    };

    std::vector<Caption> Captions(HMENU menu)
    {
        std::vector<Caption> out;
        if (menu == nullptr || m_font == nullptr)
            return out;
        int x = 6;
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            MENUITEMINFOA info;
            info.fMask = MIIM_TYPE | MIIM_STATE;
            std::string text;
            if (!GetMenuItemInfoA(menu, i, true, &info, &text) || (info.fType & MFT_SEPARATOR))
                continue;
            const std::string shown = Shown(text);
            const int w = XTextWidth(m_font, shown.data(), static_cast<int>(shown.size()));
            out.push_back(Caption{x - 4, x + w + 4, i, shown});
            x += w + 12;
        }
        return out;
    }

    static std::string Shown(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '&')
                continue;
            out += c == '\t' ? ' ' : c;
        }
        return out;
    }

    void StripClick(TopLevel* t, int x)
    {
        const std::vector<Caption> captions = Captions(GetMenu(t->hwnd));
        for (const Caption& c : captions) {
            if (x < c.left || x >= c.right)
                continue;
            const bool again = !m_popups.empty() && m_openCaption == c.index;
            CloseMenus();
            if (again)
                return;
            HMENU sub = GetSubMenu(GetMenu(t->hwnd), c.index);
            if (sub == nullptr)
                return;
            int rx = 0, ry = 0;
            Window child = 0;
            XTranslateCoordinates(m_dpy, t->strip, DefaultRootWindow(m_dpy), c.left, StripHeight(), &rx, &ry, &child);
            m_openCaption = c.index;
            m_menuTop = t;
            OpenPopup(sub, rx, ry);
            return;
        }
        CloseMenus();
    }

    void OpenPopup(HMENU menu, int x, int y)
    {
        if (m_font == nullptr)
            return;
        auto* p = new Popup;
        p->menu = menu;
        const int rowHeight = m_font->ascent + m_font->descent + 6;
        int top = 2;
        int widest = 60;
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            MENUITEMINFOA info;
            info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
            std::string text;
            if (!GetMenuItemInfoA(menu, i, true, &info, &text))
                continue;
            MenuRow row;
            row.separator = (info.fType & MFT_SEPARATOR) != 0;
            row.text = Shown(text);
            row.id = info.wID;
            row.sub = info.hSubMenu;
            row.disabled = (info.fState & MFS_GRAYED) != 0;
            row.top = top;
            row.height = row.separator ? 7 : rowHeight;
            top += row.height;
            widest = std::max(widest, XTextWidth(m_font, row.text.data(), static_cast<int>(row.text.size())));
            p->rows.push_back(row);
        }
        p->width = widest + 36;
        p->height = top + 2;
        const int sw = DisplayWidth(m_dpy, DefaultScreen(m_dpy));
        const int sh = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
        p->x = std::max(0, std::min(x, sw - p->width));
        p->y = std::max(0, std::min(y, sh - p->height));
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.save_under = True;
        a.background_pixel = Pixel(RGB(212, 208, 200));
        a.border_pixel = Pixel(RGB(64, 64, 64));
        a.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
        p->xw = XCreateWindow(m_dpy, DefaultRootWindow(m_dpy), p->x, p->y, Positive(p->width), Positive(p->height), 1,
                              CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect | CWSaveUnder | CWBackPixel | CWBorderPixel | CWEventMask, &a);
        XStoreName(m_dpy, p->xw, "menu");
        {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            m_popups.push_back(p);
            m_targets[p->xw] = Target{m_menuTop, Role::Popup, nullptr};
        }
        XMapRaised(m_dpy, p->xw);
        if (m_popups.size() == 1) {
            // Clicks anywhere come to the menus while they are open.
            XGrabPointer(m_dpy, p->xw, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime);
            XGrabKeyboard(m_dpy, p->xw, True, GrabModeAsync, GrabModeAsync, CurrentTime);
        }
        XFlush(m_dpy);
    }

    void DrawPopup(Popup* p)
    {
        GC gc = XCreateGC(m_dpy, p->xw, 0, nullptr);
        XSetFont(m_dpy, gc, m_font->fid);
        for (const MenuRow& row : p->rows) {
            if (row.separator) {
                XSetForeground(m_dpy, gc, Pixel(RGB(128, 128, 128)));
                XDrawLine(m_dpy, p->xw, gc, 4, row.top + 3, p->width - 5, row.top + 3);
                continue;
            }
            XSetForeground(m_dpy, gc, row.disabled ? Pixel(RGB(128, 128, 128)) : BlackPixel(m_dpy, DefaultScreen(m_dpy)));
            XDrawString(m_dpy, p->xw, gc, 16, row.top + 3 + m_font->ascent, row.text.data(),
                        static_cast<int>(row.text.size()));
            if (row.sub != nullptr)
                XDrawString(m_dpy, p->xw, gc, p->width - 12, row.top + 3 + m_font->ascent, ">", 1);
        }
        XFreeGC(m_dpy, gc);
    }

    void PopupEvent(XEvent& e)
    {
        if (e.type == Expose) {
            std::lock_guard<std::recursive_mutex> g(m_lock);
            for (Popup* p : m_popups)
                if (p->xw == e.xany.window && e.xexpose.count == 0)
                    DrawPopup(p);
            return;
        }
        if (e.type == KeyPress) {
            if (XLookupKeysym(&e.xkey, 0) == XK_Escape)
                CloseMenus();
            return;
        }
        if (e.type != ButtonPress)
            return;
        // Events outside every popup come to the first one, in its coordinates.
        const int rx = e.xbutton.x_root;
        const int ry = e.xbutton.y_root;
        size_t level = m_popups.size();
        for (size_t i = 0; i < m_popups.size(); ++i) {
            Popup* p = m_popups[i];
            if (rx >= p->x && rx < p->x + p->width && ry >= p->y && ry < p->y + p->height)
                level = i;
        }
        if (level == m_popups.size()) {
            // Over the strip the click picks another menu; elsewhere it closes them.
            if (m_menuTop != nullptr) {
                int sx = 0, sy = 0;
                Window child = 0;
                XTranslateCoordinates(m_dpy, DefaultRootWindow(m_dpy), m_menuTop->strip, rx, ry, &sx, &sy, &child);
                if (sy >= 0 && sy < StripHeight() && sx >= 0 && sx < m_menuTop->width) {
                    StripClick(m_menuTop, sx);
                    return;
                }
            }
            CloseMenus();
            return;
        }
        Popup* p = m_popups[level];
        const int y = ry - p->y;
        for (const MenuRow& row : p->rows) {
            if (y < row.top || y >= row.top + row.height)
                continue;
            if (row.separator || row.disabled)
                return;
            if (row.sub != nullptr) {
                ClosePopupsAbove(level);
                OpenPopup(row.sub, p->x + p->width - 2, p->y + row.top);
                return;
            }
            const HWND owner = m_menuTop ? m_menuTop->hwnd : nullptr;
            const uint32_t id = row.id;
            CloseMenus();
            if (owner != nullptr)
                PostMessageA(owner, WM_COMMAND, MakeWParam(id, 0), 0);
            return;
        }
    }

    void ClosePopupsAbove(size_t level)
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        while (m_popups.size() > level + 1) {
            Popup* p = m_popups.back();
            m_popups.pop_back();
            m_targets.erase(p->xw);
            XDestroyWindow(m_dpy, p->xw);
            delete p;
        }
    }

    void CloseMenus()
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        CloseMenusLocked();
    }

    void CloseMenusLocked()
    {
        if (m_popups.empty())
            return;
        for (Popup* p : m_popups) {
            m_targets.erase(p->xw);
            XDestroyWindow(m_dpy, p->xw);
            delete p;
        }
        m_popups.clear();
        m_openCaption = -1;
        XUngrabPointer(m_dpy, CurrentTime);
        XUngrabKeyboard(m_dpy, CurrentTime);
        XFlush(m_dpy);
    }

    void DrawStrip(TopLevel* t)
    {
        XClearWindow(m_dpy, t->strip);
        const std::vector<Caption> captions = Captions(GetMenu(t->hwnd));
        t->captions.clear();
        for (const Caption& c : captions)
            t->captions += c.text + "\n";
        if (captions.empty())
            return;
        GC gc = XCreateGC(m_dpy, t->strip, 0, nullptr);
        XSetFont(m_dpy, gc, m_font->fid);
        XSetForeground(m_dpy, gc, BlackPixel(m_dpy, DefaultScreen(m_dpy)));
        for (const Caption& c : captions)
            XDrawString(m_dpy, t->strip, gc, c.left + 4, 3 + m_font->ascent, c.text.data(),
                        static_cast<int>(c.text.size()));
        XFreeGC(m_dpy, gc);
        XFlush(m_dpy);
    }

    Display* m_dpy = nullptr;
    int m_wake[2] = {-1, -1};
    Atoms m_atoms;
    XFontStruct* m_font = nullptr;
    bool m_detectableRepeat = false;
    XVisualInfo m_visual{};
    std::atomic<uint32_t> m_thread{0};
    std::recursive_mutex m_lock;
    std::map<HWND, TopLevel*> m_tops;
    std::map<Window, Target> m_targets;
    std::map<unsigned, Cursor> m_cursors;
    std::map<HWND, Child*> m_children;
    std::vector<EventFilter> m_filters;
    Drag m_drag;
    HWND m_grabbed = nullptr;
    Box* m_box = nullptr; // the innermost open box
    // Double clicks.
    HWND m_lastPressWindow = nullptr;
    Time m_lastPressTime = 0;
    int m_lastPressX = 0;
    int m_lastPressY = 0;
    // Menus.
    std::vector<Popup*> m_popups;
    TopLevel* m_menuTop = nullptr;
    int m_openCaption = -1;
    // The edit field or combo box that takes the keys, and the open drop-down list.
    Child* m_focus = nullptr;
    struct DropList {
        Child* combo = nullptr;
        Window xw = 0;
        int width = 0;
        std::vector<std::string> entries;
    } m_drop;
    // The in-place edit of a list row's name.
    Child* m_editList = nullptr;
    int m_editRow = -1;
    std::string m_editText;
    // The tool tip.
    Window m_tip = 0;
    Child* m_tipOwner = nullptr;
    int m_tipIndex = -1;
    std::string m_tipText;
    int m_tipX = 0;
    int m_tipY = 0;
    long long m_tipDue = 0;
};

X11Display* g_display = nullptr;

} // namespace

bool Start()
{
    if (g_display != nullptr)
        return true;
    auto* d = new X11Display;
    if (!d->Open()) {
        delete d;
        return false;
    }
    g_display = d;
    detail::SetDisplay(d);
    return true;
}

bool Active()
{
    return g_display != nullptr;
}

unsigned long DrawableOf(HWND window)
{
    return g_display ? g_display->Drawable(window) : 0;
}

unsigned long XWindowOf(HWND window)
{
    return g_display ? g_display->WindowOf(window) : 0;
}

unsigned long GlVisualId()
{
    return g_display ? g_display->VisualId() : 0;
}

unsigned long FrameOf(HWND window)
{
    return g_display ? g_display->Frame(window) : 0;
}

unsigned long MainFrame()
{
    return g_display ? g_display->Frame(detail::MainWindow()) : 0;
}

int ListRowHeight()
{
    return g_display ? g_display->RowHeight() : 0;
}

int MenuStripHeight()
{
    return g_display ? g_display->StripHeight() : 0;
}

std::vector<ScreenItem> MenuCaptions(HWND window)
{
    return g_display ? g_display->CaptionsOnScreen(window) : std::vector<ScreenItem>{};
}

std::vector<std::string> OpenBoxText()
{
    return g_display ? g_display->BoxText() : std::vector<std::string>{};
}

std::vector<std::vector<ScreenItem>> OpenMenus()
{
    return g_display ? g_display->PopupsOnScreen() : std::vector<std::vector<ScreenItem>>{};
}

void AddEventFilter(EventFilter filter)
{
    if (g_display != nullptr && filter != nullptr)
        g_display->AddFilter(filter);
}

_XDisplay* XDisplay()
{
    return g_display ? g_display->Dpy() : nullptr;
}

bool OnDisplayThread()
{
    return g_display != nullptr && g_display->DisplayThread() == GetCurrentThreadId();
}

void ServeDisplay(int timeoutMs)
{
    if (!OnDisplayThread())
        return;
    g_display->Pump();
    g_display->Wait(timeoutMs);
    g_display->Pump();
}

void Bell()
{
    if (g_display != nullptr) {
        XBell(g_display->Dpy(), 0);
        g_display->Flush();
    }
}

void FlushDisplay()
{
    if (g_display != nullptr)
        g_display->Flush();
}

} // namespace platform::win::x11
