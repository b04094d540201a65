/*
 * Gives the tests a private desktop: a virtual X server with a window manager on it, both child
 * processes, and one Xlib connection through which input is sent and window properties are read.
 * Start brings up the server, the connection and the manager in that order, since each needs the
 * one before, and points DISPLAY at the new server until the destructor restores it. Programs
 * under test are forked onto the same display and reaped through WaitExit. Since they act in their
 * own time, tests poll for results with WaitFor, whose conditions query the server anew.
 */
#include "platform/win/x11/tests/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/win/platform_init.h"
#include <cstdlib>
#include <cstring>

namespace x_test {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as waiting without end.
int Remaining(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Returns the child's pid, or -1 when fork fails. A failed chdir or exec shows only later, as exit
// code 127. An empty display or cwd leaves the inherited one, and argv needs at least the
// program's name.
pid_t Launch(const std::vector<std::string>& argv, const std::string& display, const std::string& cwd, int keepFd)
{
    // These point into the caller's strings, which the child has as its own copy after fork;
    // execvp needs the closing null.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    if (!display.empty())
        setenv("DISPLAY", display.c_str(), 1);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0)
        _exit(127);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, 0);
        if (std::getenv("X_TEST_VERBOSE") == nullptr) {
            dup2(null, 1);
            dup2(null, 2);
        }
    }
    // Keeps this process's X connection and pipe ends out of the child. keepFd is the one
    // descriptor the child is told about by number; -1 keeps none.
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            close(fd);
    execvp(args[0], args.data());
    _exit(127);
}

// Xlib's default handler ends the process on an error. A window may vanish between being listed
// and being read, and with this handler the call just reports failure.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

// A pidfd turns readable when its process ends, so poll sleeps exactly that long or until the
// time-out. A child still running then is killed and reaped. The result is the exit code, so
// exit(2) gives 2, while a time-out or death by a signal gives -1.
int WaitExit(pid_t pid, int timeoutMs)
{
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        poll(&p, 1, timeoutMs);
        close(fd);
    }
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The desktop is started once per process and shared by its tests. A failed start is remembered
// too: later callers get null and the same reason at once instead of waiting through it again.
Session* Shared(std::string* why)
{
    static Session* session = nullptr;
    static bool tried = false;
    static std::string reason;
    if (!tried) {
        tried = true;
        auto* s = new Session;
        if (s->Start(&reason)) {
            session = s;
            std::atexit([] { delete session; });
        } else {
            delete s;
        }
    }
    *why = reason;
    return session;
}

bool UseDesktop()
{
    platform::Options o;
    o.x11 = true;
    return platform::Init(o) == platform::Backend::X11;
}

// The window manager is ended before the server it is connected to. A pid that is not positive was
// never launched or failed to fork, and kill would take such a number as a process group.
Session::~Session()
{
    if (m_dpy != nullptr)
        XCloseDisplay(m_dpy);
    for (pid_t* p : {&m_wm, &m_xvfb}) {
        if (*p > 0) {
            kill(*p, SIGTERM);
            if (WaitExit(*p, 3000) == -1)
                kill(*p, SIGKILL);
        }
    }
    if (m_hadDisplay)
        setenv("DISPLAY", m_oldDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

bool Session::Start(std::string* why)
{
    if (const char* d = std::getenv("DISPLAY")) {
        m_hadDisplay = true;
        // Copied, because the setenv further down may invalidate the pointer getenv gave.
        m_oldDisplay = d;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe";
        return false;
    }
    // Xvfb picks a free display number and writes it to the pipe once it listens.
    m_xvfb = Launch({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                    "", "", fds[1]);
    // From here only Xvfb holds the write end. If it dies, read returns 0 and the loop ends at
    // once instead of running to the deadline.
    close(fds[1]);
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // The deadline covers the whole number, not each byte. The bytes 1, 2 and a newline give "12",
    // hence the display ":12".
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, Remaining(deadline)) <= 0)
            break;
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        *why = "Xvfb did not start";
        return false;
    }
    m_name = ":" + number;
    setenv("DISPLAY", m_name.c_str(), 1);
    m_dpy = XOpenDisplay(m_name.c_str());
    if (m_dpy == nullptr) {
        *why = "cannot connect to Xvfb";
        return false;
    }
    XSetErrorHandler(&IgnoreErrors);
    // A key held past the repeat delay, as when this process is descheduled between a press and
    // its release on a loaded machine, would repeat: synthesised taps stay single taps.
    XAutoRepeatOff(m_dpy);
    const Window root = DefaultRootWindow(m_dpy);
    // These root events, such as property changes and windows being mapped or reparented, are what
    // wakes WaitFor early.
    XSelectInput(m_dpy, root, PropertyChangeMask | SubstructureNotifyMask);
    m_wm = Launch({"openbox", "--sm-disable"}, m_name, "", -1);
    // This property holds a window id, which Cardinals finds on its second try.
    m_wmUp = WaitFor([&] { return !Cardinals(root, "_NET_SUPPORTING_WM_CHECK").empty(); }, 20000);
    if (m_wmUp) {
        // Up once it manages a new window: a probe window gets its frame extents. A window mapped
        // while the manager is still starting (its check window is set early) is never managed, so
        // a probe that stays bare is replaced by a new one.
        m_wmUp = false;
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (!m_wmUp && Remaining(deadline) > 0) {
            const Window probe = XCreateSimpleWindow(m_dpy, root, 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(m_dpy, probe);
            m_wmUp = WaitFor([&] { return Cardinals(probe, "_NET_FRAME_EXTENTS").size() == 4; }, 250);
            XDestroyWindow(m_dpy, probe);
            XSync(m_dpy, False);
        }
    }
    // Also true without a working window manager; m_wmUp alone tells that.
    return true;
}

// The condition is tested before the time is, so it runs at least once, even with a time-out of 0,
// and once more after the last sleep. It may run many times and may use this connection itself.
// Events are thrown away here, so nothing else can wait for one on m_dpy.
bool Session::WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        const int left = Remaining(deadline);
        if (left == 0)
            return false;
        // Wakes on any event of this connection, and looks again at least every 20 ms for what
        // sends none (another connection's state, a process).
        XFlush(m_dpy);
        pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
        // Xlib may already have read events into its own queue, where poll on the socket cannot
        // see them.
        if (XPending(m_dpy) == 0)
            poll(&p, 1, left < 20 ? left : 20);
        while (XPending(m_dpy) > 0) {
            XEvent e;
            XNextEvent(m_dpy, &e);
        }
    }
}

void Session::MoveTo(int x, int y)
{
    // Positions are on the root window. The last argument is a delay, and CurrentTime is 0, so the
    // event goes out at once.
    XTestFakeMotionEvent(m_dpy, DefaultScreen(m_dpy), x, y, CurrentTime);
    Flush();
}

void Session::Button(int button, bool down)
{
    XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    Flush();
}

void Session::Click(int button)
{
    Button(button, true);
    Button(button, false);
}

void Session::DoubleClick(int button)
{
    // Both clicks go out in one flush, without a round trip between them that could stretch the
    // gap.
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), False, CurrentTime);
    }
    Flush();
}

void Session::Key(const char* keysymName, bool down)
{
    const KeySym sym = XStringToKeysym(keysymName);
    // Only the key itself is pressed: a character on its shifted level needs the caller to hold
    // Shift_L.
    const KeyCode code = XKeysymToKeycode(m_dpy, sym);
    XTestFakeKeyEvent(m_dpy, code, down ? True : False, CurrentTime);
    Flush();
}

void Session::Tap(const char* keysymName)
{
    Key(keysymName, true);
    Key(keysymName, false);
}

// Letters and digits are their own keysym names, but punctuation has words: "2.5" taps 2, period
// and 5.
void Session::Type(const std::string& text)
{
    for (char c : text) {
        const char name[2] = {c, 0};
        switch (c) {
        case ' ': Tap("space"); break;
        case ',': Tap("comma"); break;
        case '.': Tap("period"); break;
        case '/': Tap("slash"); break;
        default: Tap(name);
        }
    }
}

// Returns once the server has processed the requests, though the receiving program may not have
// handled the events yet. False keeps queued events.
void Session::Flush() { XSync(m_dpy, False); }

int Session::Run(const std::vector<std::string>& argv)
{
    const pid_t pid = Launch(argv, m_name, "", -1);
    // A bound for a hung program, not a speed check: sanitized builds run several times slower.
    return pid > 0 ? WaitExit(pid, 60000) : -1;
}

// Does not wait; the caller reaps the child with WaitExit.
pid_t Session::Spawn(const std::vector<std::string>& argv, const std::string& workingDirectory)
{
    return Launch(argv, m_name, workingDirectory, -1);
}

unsigned long Session::Intern(const char* name) { return XInternAtom(m_dpy, name, False); }

namespace {

template <class T>
std::vector<T> Property(Display* dpy, Window w, ::Atom property, ::Atom type)
{
    std::vector<T> out;
    ::Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, property, 0, 4096, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
        if (format == 32) {
            // Xlib hands out format 32 items as longs, even where a long has 64 bits, so the data
            // must not be read as 32-bit integers.
            const long* v = reinterpret_cast<const long*>(data);
            for (unsigned long i = 0; i < count; ++i)
                out.push_back(static_cast<T>(v[i]));
        }
        XFree(data);
    }
    return out;
}

} // namespace

std::vector<unsigned long> Session::AtomList(unsigned long window, const char* property)
{
    return Property<unsigned long>(m_dpy, window, Intern(property), XA_ATOM);
}

// Reads window ids as well as numbers: when no CARDINAL value is there, the property is asked for
// again as WINDOW.
std::vector<long> Session::Cardinals(unsigned long window, const char* property)
{
    std::vector<long> v = Property<long>(m_dpy, window, Intern(property), XA_CARDINAL);
    if (v.empty())
        v = Property<long>(m_dpy, window, Intern(property), XA_WINDOW);
    return v;
}

std::string Session::Utf8(unsigned long window, const char* property)
{
    std::string out;
    ::Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(m_dpy, window, Intern(property), 0, 4096, False, AnyPropertyType, &actual, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 8)
            out.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return out;
}

// Gives the first managed window whose title matches exactly, passing over except, or 0 when there
// is none. Windows the manager has not listed yet are not found.
unsigned long Session::FindClient(const std::string& title, unsigned long except)
{
    const Window root = DefaultRootWindow(m_dpy);
    ::Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long found = 0;
    if (XGetWindowProperty(m_dpy, root, Intern("_NET_CLIENT_LIST"), 0, 4096, False, XA_WINDOW, &actual, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        const long* v = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count && found == 0; ++i)
            if (static_cast<unsigned long>(v[i]) != except && Utf8(static_cast<Window>(v[i]), "_NET_WM_NAME") == title)
                found = static_cast<unsigned long>(v[i]);
        XFree(data);
    }
    return found;
}

// Both must agree: the manager's note of the active window and the server's real focus, which
// decides where keys go.
bool Session::HasFocus(unsigned long window)
{
    const std::vector<long> active = Cardinals(DefaultRootWindow(m_dpy), "_NET_ACTIVE_WINDOW");
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &focus, &revert);
    return !active.empty() && static_cast<unsigned long>(active[0]) == window && focus == window;
}

// Translates the window's own origin, since the x and y in its attributes are relative to its
// parent, which may be the manager's frame.
bool Session::RootPosition(unsigned long window, int* x, int* y)
{
    Window child = 0;
    return XTranslateCoordinates(m_dpy, window, DefaultRootWindow(m_dpy), 0, 0, x, y, &child) == True;
}

bool Session::Size(unsigned long window, int* width, int* height)
{
    XWindowAttributes a{};
    if (XGetWindowAttributes(m_dpy, window, &a) == 0)
        return false;
    *width = a.width;
    *height = a.height;
    return true;
}

} // namespace x_test
