// The Xlib back-end's connection and event loop: opening the display, the wake pipe that other
// threads write to, the wait on the connection and the pipe (with the tool tip's timer), the event
// filters, and the dispatch of each X event to the window, control, menu or box it belongs to.
// The functions of x11_display.h that read the back-end are here too; the rest of the back-end
// lies in the x11_display_*.cpp files beside it.
#include "platform/win/x11/x11_display_internal.h"

#include <X11/XKBlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>

namespace platform::win::x11 {

namespace impl {

namespace {

// Xlib's default error handler ends the process; this one returns, so a failed request costs only
// itself. Errors arrive some time after the call that caused them, so the request code printed is
// the main hint to where one came from.
int IgnoreErrors(Display*, XErrorEvent* e)
{
    // Requests on windows that went a moment ago are expected; nothing else is worth a stop.
    if (e->error_code != BadWindow && e->error_code != BadDrawable)
        std::fprintf(stderr, "[x11] request %d failed with error %d\n", e->request_code, e->error_code);
    return 0;
}

// Xlib ends the process itself if this handler returns, so it leaves on its own terms. _Exit runs
// no atexit handlers or static destructors, so none of them can touch the dead connection.
int DisplayLost(Display*)
{
    // The desktop went: the application ends as after a close of its window.
    std::fprintf(stderr, "[x11] the display connection was lost\n");
    std::_Exit(0);
}

} // namespace

// Called once for a new object, before its other methods. On false no connection stays open, and
// Start deletes the object.
bool X11Display::Open()
{
    // Has to come before any other Xlib call, because other threads use this connection too: Sent,
    // for one, flushes it from whichever thread calls.
    XInitThreads();
    m_dpy = XOpenDisplay(nullptr);
    if (m_dpy == nullptr)
        return false;
    // Both handlers hold for the whole process, not for this connection alone.
    XSetErrorHandler(&IgnoreErrors);
    XSetIOErrorHandler(&DisplayLost);
    // A held key repeats as presses only, as keys do on the other platform; without this the
    // server sends a release before each repeat.
    Bool detectable = False;
    // The call can go through on a server that lacks the feature, so the answer in detectable
    // counts as well.
    m_detectableRepeat = XkbSetDetectableAutoRepeat(m_dpy, True, &detectable) && detectable;
    // Non-blocking at both ends: Wake must not hang on a full pipe, and the loop in Wait that
    // empties it ends when nothing is left. Close-on-exec keeps the pipe out of started programs.
    if (pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        XCloseDisplay(m_dpy);
        m_dpy = nullptr;
        return false;
    }
    // False makes the server create a name it does not know yet, so the atoms are valid even when
    // no window manager or other program has used them.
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
    // May be null when the server has no such font. Open still succeeds, so code that draws or
    // measures text has to allow for a null m_font.
    m_font = XLoadQueryFont(m_dpy, "fixed");
    ChooseVisual();
    return true;
}

// Empties the queue without blocking: XNextEvent would wait on an empty queue, so it runs only
// after XPending has counted something. The count is taken anew each round because handlers may
// take events out themselves, as the motion case of Translate does.
void X11Display::Pump()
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

void X11Display::AddFilter(EventFilter f)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_filters.push_back(f);
}

bool X11Display::Filtered(XEvent& e)
{
    // The filters run on a copy, outside the lock, so one of them may call AddFilter; a filter
    // added that way sees the next event first. They are asked in the order they were added, and
    // the first to return true keeps the event from the rest.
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

// Sleeps until an event, a Wake or the time limit, and dispatches nothing itself; a negative limit
// means no limit. A pending tip shortens the sleep: due in 300 ms, it cuts a limit of 1000 or -1
// to 300, while a limit of 100 stays and the tip is left to a later call.
void X11Display::Wait(int timeoutMs)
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
    // Emptied completely, so many wakes count as one; a byte left behind would end the next poll
    // at once.
    if (fds[1].revents & POLLIN) {
        char buffer[64];
        while (read(m_wake[0], buffer, sizeof buffer) > 0) {
        }
    }
}

// The byte stays in the pipe until Wait reads it, so a wake sent just before the poll is not lost.
void X11Display::Wake()
{
    const char c = 1;
    [[maybe_unused]] ssize_t n = write(m_wake[1], &c, 1); // a full pipe wakes as well
}

void X11Display::Sent()
{
    XFlush(m_dpy);
    Woke();
}

// The display thread needs no wake for its own calls, since Wait looks at the queue before it
// sleeps.
void X11Display::Woke()
{
    if (DisplayThread() != GetCurrentThreadId())
        Wake();
}

TopLevel* X11Display::Find(HWND window)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_tops.find(window);
    return it == m_tops.end() ? nullptr : it->second;
}

// Climbs from the window itself through its parents to the nearest one in m_tops; null when the
// chain ends without one.
TopLevel* X11Display::TopOf(HWND window)
{
    for (HWND w = window; w != nullptr; w = GetParent(w))
        if (TopLevel* t = Find(w))
            return t;
    return nullptr;
}

// Copies the entry out under the lock, so the caller does not hold a reference into the map. On
// false the output is untouched.
bool X11Display::Lookup(Window w, Target* out)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_targets.find(w);
    if (it == m_targets.end())
        return false;
    *out = it->second;
    return true;
}

// Routes by the X window the event names; windows without an entry in m_targets are ignored.
// Children, popups, boxes, file dialogs, tips and drop lists are dealt with first, and the switch
// then tells frame, client and strip apart.
void X11Display::Translate(XEvent& e)
{
    Target target;
    if (!Lookup(e.xany.window, &target))
        return;
    TopLevel* t = target.top;
    // Read before the role is looked at, so every entry in m_targets needs a TopLevel, those for
    // tips and boxes included.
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
    if (target.role == Role::Files) {
        FilesEvent(target.files, e);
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
        // The count says how many more Expose events follow. Of three with counts 2, 1 and 0 only
        // the last leads to a redraw.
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
        // Focus changes caused by grabs carry another mode, and a move to a window inside the
        // frame has the detail NotifyInferior. Neither means that the user left, so the grab is
        // kept.
        if (target.role == Role::Frame && e.xfocus.mode == NotifyNormal && e.xfocus.detail != NotifyInferior &&
            e.xfocus.detail != NotifyPointer)
            LoseGrab();
        break;
    case SelectionNotify:
        if (target.role == Role::Frame && e.xselection.selection == m_atoms.dndSelection)
            Dropped(t, e.xselection);
        break;
    case ClientMessage:
        // Drag messages get the first look, and only on frames that are not dialogs; what
        // DragMessage does not take goes on to the close test.
        if (target.role == Role::Frame && !t->dialog && DragMessage(t, e.xclient))
            break;
        // The close button of a dialog acts as its Cancel, while another window gets WM_CLOSE and
        // may decide for itself. The message is posted, so it is not handled inside this event.
        if (target.role == Role::Frame && e.xclient.message_type == m_atoms.protocols &&
            static_cast<Atom>(e.xclient.data.l[0]) == m_atoms.deleteWindow)
            PostMessageA(hwnd, t->dialog ? WM_COMMAND : WM_CLOSE, t->dialog ? MakeWParam(IDCANCEL, 0) : 0, 0);
        break;
    case ButtonPress:
    case ButtonRelease:
        // While a menu is open, a press in the client area closes it and does not reach the window
        // as a click.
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
            // Skips to the newest queued move for this window, so that a slow window is not fed a
            // trail of old positions.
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

// Set by Start once Open has succeeded. The functions below test it, so calls made earlier do
// nothing or answer 0, false, null or empty.
X11Display* g_display = nullptr;

} // namespace impl

using impl::g_display;
using impl::X11Display;

// A second call reports success and changes nothing. After a failure g_display is still null, so a
// later call tries again.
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

FileDialogView OpenFileDialog() { return g_display ? g_display->FilesView() : FileDialogView{}; }

std::vector<std::vector<ScreenItem>> OpenMenus()
{
    return g_display ? g_display->PopupsOnScreen() : std::vector<std::vector<ScreenItem>>{};
}

// A filter given before Start has succeeded is dropped without notice, so Start has to come first.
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

// The first Pump clears what is queued, since Wait would return at once otherwise; the second
// handles what ended the wait. On any other thread the call does nothing.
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
        // The volume is relative to the user's base setting, so 0 rings at that level and is not
        // silence.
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
