/*
 * Keeps the process's windows as heap records in one table and implements creation, destruction,
 * showing, sizing and lookup on top of it. A handle is the record's own address, and it counts as
 * valid only while the table's live set (or, for windows of other processes, the proxy set) holds
 * it. One non-recursive mutex guards the table: functions ending in Locked expect the caller to
 * hold it, the others take it themselves. State is therefore changed under the lock, and window
 * procedures, the display backend and the hand-over functions run after it is released, since they
 * may call back in here. After each such gap the handle has to be looked up again.
 */
#include "platform/win/win_window.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/win/win_display.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"
#include "platform/win/win_thread.h"

namespace platform::win {

namespace {

// What CreateWindowExA copies from when it makes a window. Windows take their own copy of the name
// and procedure, so they outlive the class record.
struct ClassRecord {
    std::string name;
    WNDPROC proc = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
};

// Orders class names without regard to case, so "MyFrame" and "MYFRAME" are one key: the second
// registration is refused, and either spelling finds the class.
struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// A local window is in live, and also in order unless it is windowless. A proxy is in proxies and
// proxySet and in neither of the other two, so the functions that look only at live windows refuse
// it.
struct WindowTable {
    std::mutex lock;
    std::unordered_set<HWND> live;
    std::vector<HWND> order; // live windows, oldest first
    std::map<std::string, HWND> proxies;
    std::unordered_set<HWND> proxySet;
    std::map<std::string, ClassRecord, NoCase> classes;
    uint64_t nextSerial = 1;
    HWND foreground = nullptr;
    HWND active = nullptr;
    // Number of windows whose invalid flag is set; it stays right only if the flag is changed
    // through SetInvalidLocked.
    int invalid = 0;
};

WindowTable& Table()
{
    static WindowTable* table = new WindowTable; // never destroyed: windows may end in static destructors
    return *table;
}

std::atomic<detail::DisplayBackend*> g_display{nullptr};
// Registrations still to be refused on purpose; each refusal takes one off.
std::atomic<int> g_failRegister{0};
// Default size, used for CW_USEDEFAULT and for maximizing a top-level window. Atomic because
// SetClientSize changes it without taking the table lock.
std::atomic<int> g_clientWidth{1024};
std::atomic<int> g_clientHeight{768};

// These names exist without registration and cannot be registered. Their windows get no procedure
// of their own, so their messages end in DefWindowProcA.
const char* const kBuiltInClasses[] = {"BUTTON",
                                       "STATIC",
                                       "EDIT",
                                       "SCROLLBAR",
                                       "SysListView32",
                                       "msctls_statusbar32",
                                       "msctls_progress32",
                                       "ToolbarWindow32",
                                       "tooltips_class32",
                                       "COMBOBOX"};

bool IsBuiltIn(const char* name)
{
    for (const char* b : kBuiltInClasses)
        if (strcasecmp(b, name) == 0)
            return true;
    return false;
}

// Windowless handles stay out of the ordered list: entities make and drop them by the thousand.
HWND NewWindowLocked(WindowTable& t, bool windowless)
{
    HWND w = new HWND__;
    w->serial = t.nextSerial++;
    w->windowless = windowless;
    t.live.insert(w);
    if (!windowless)
        t.order.push_back(w);
    return w;
}

// Reads the size under the lock, then sends WM_SIZE without it, because the receiving procedure
// may well ask for the client rectangle and would otherwise deadlock. A window that has died in
// the meantime gets no message.
void SendSize(HWND window, uintptr_t kind)
{
    int w = 0;
    int h = 0;
    {
        std::lock_guard<std::mutex> g(Table().lock);
        HWND__* o = detail::LiveLocked(window);
        if (o == nullptr)
            return;
        w = o->rect.right - o->rect.left;
        h = o->rect.bottom - o->rect.top;
    }
    SendMessageA(window, WM_SIZE, kind, MakeLParam(w, h));
}

} // namespace

namespace detail {

// Null while no backend is set, so callers test the result first. The acquire here pairs with the
// release in SetDisplay: a thread that sees the pointer also sees what was written to the backend
// before it was published.
DisplayBackend* Display() { return g_display.load(std::memory_order_acquire); }

void SetDisplay(DisplayBackend* backend) { g_display.store(backend, std::memory_order_release); }

std::mutex& WindowLock() { return Table().lock; }

// Looks up the pointer value without reading through it, so a handle whose record is already
// deleted can be tested. The result may be used only as long as the lock is held, since another
// thread can delete the record afterwards.
HWND__* LiveLocked(HWND window)
{
    if (window == nullptr)
        return nullptr;
    return Table().live.count(window) != 0 ? window : nullptr;
}

HWND__* ProxyLocked(HWND window)
{
    if (window == nullptr)
        return nullptr;
    return Table().proxySet.count(window) != 0 ? window : nullptr;
}

// Hands out the table's own vector, so the caller keeps the lock for as long as it iterates.
// Windowless handles are not in it.
const std::vector<HWND>& AllWindowsLocked() { return Table().order; }

// Moves the counter only when the flag really changes: marking a window invalid twice adds 1 once,
// and one validation takes it back.
void SetInvalidLocked(HWND__* window, bool invalid)
{
    if (window->invalid != invalid)
        Table().invalid += invalid ? 1 : -1;
    window->invalid = invalid;
}

int InvalidCountLocked() { return Table().invalid; }

// The oldest window with no parent and a procedure of its own. One that is being destroyed is
// passed over, so during its WM_DESTROY the next candidate is given, or null.
HWND MainWindow()
{
    std::lock_guard<std::mutex> g(Table().lock);
    for (HWND w : Table().order)
        if (w->parent == nullptr && w->proc != nullptr && !w->destroying && (w->style & WS_CHILD) == 0)
            return w;
    return nullptr;
}

// One record per socket path: a later call with the same path returns the first handle, and its
// className argument is then ignored. Repeated searches thus give equal handles for the same
// remote window.
HWND ProxyFor(const std::string& socketPath, const std::string& className)
{
    WindowTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.proxies.find(socketPath);
    if (it != t.proxies.end())
        return it->second;
    HWND w = new HWND__;
    w->serial = t.nextSerial++;
    w->remote = true;
    w->socketPath = socketPath;
    w->className = className;
    w->visible = true;
    t.proxies[socketPath] = w;
    t.proxySet.insert(w);
    return w;
}

uint32_t OwnerOf(HWND window)
{
    std::lock_guard<std::mutex> g(Table().lock);
    HWND__* o = LiveLocked(window);
    return o ? o->owner : 0u;
}

// Copies the procedure pointer under the lock and calls it without, so the procedure is free to
// create, resize or destroy windows, its own included. A dead handle gives 0 and nothing runs.
LRESULT CallProcedure(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam)
{
    WNDPROC proc = nullptr;
    {
        std::lock_guard<std::mutex> g(Table().lock);
        HWND__* o = LiveLocked(window);
        if (o == nullptr)
            return 0;
        proc = o->proc;
    }
    return proc ? proc(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

// Returns a shared reference, so the model stays alive for the caller even if the window is
// destroyed right after.
std::shared_ptr<ControlModel> ModelOf(HWND window)
{
    std::lock_guard<std::mutex> g(Table().lock);
    HWND__* o = LiveLocked(window);
    return o ? o->model : nullptr;
}

bool SetModel(HWND window, std::shared_ptr<ControlModel> model)
{
    std::lock_guard<std::mutex> g(Table().lock);
    HWND__* o = LiveLocked(window);
    if (o == nullptr)
        return false;
    o->model = std::move(model);
    return true;
}

// Recursive, so a thread that holds it may take it again in a nested call. Like the table it is
// never destroyed.
std::recursive_mutex& ControlLock()
{
    static auto* m = new std::recursive_mutex;
    return *m;
}

} // namespace detail

// Has neither class nor procedure and is never announced to the display backend. It does count in
// GetLiveWindowCount until DestroyWindow ends it.
HWND CreateWindowHandle()
{
    WindowTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    HWND w = NewWindowLocked(t, true);
    w->owner = GetCurrentThreadId();
    return w;
}

// Works in stages: check the handle, move to the owner thread if needed, mark the record, notify,
// detach everything tied to the window, and delete it last. The record must stay in live through
// the notifications, or CallProcedure would not find it and WM_DESTROY would be lost.
bool DestroyWindow(HWND window)
{
    WindowTable& t = Table();
    WNDPROC proc = nullptr;
    uint32_t owner = 0;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        HWND__* o = detail::LiveLocked(window);
        if (o == nullptr || o->destroying)
            return false;
        // Ended at once on whichever thread asks, since it has no messages, children or timers to
        // take care of.
        if (o->windowless) { // an entity's handle: nothing else hangs on it
            t.live.erase(window);
            delete window;
            return true;
        }
        proc = o->proc;
        owner = o->owner;
    }
    const uint32_t self = GetCurrentThreadId();
    // Only a window with a procedure is tied to its thread. The function runs again over there,
    // where owner equals self, and its result comes back through result. If RunOnThread fails, the
    // teardown below goes on in the calling thread.
    if (proc != nullptr && owner != self) {
        intptr_t result = 0;
        if (RunOnThread(
                owner, [window] { return static_cast<intptr_t>(DestroyWindow(window)); }, &result))
            return result != 0;
        // The owner thread is gone: nobody can run the procedure any more.
    }
    std::vector<HWND> children;
    std::string className;
    bool listening = false;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        HWND__* o = detail::LiveLocked(window);
        // The lock was free since the first check, so another call may have ended the window or
        // begun to; the check is repeated in the same locked section that sets the flag.
        if (o == nullptr || o->destroying)
            return false;
        // From here a nested DestroyWindow on this window, for example from its WM_DESTROY
        // handler, returns false instead of starting a second teardown.
        o->destroying = true;
        className = o->className;
        listening = o->listening;
        // Collected into a separate list because destroying a child erases it from order, which
        // would upset a loop running over order itself.
        for (HWND w : t.order)
            if (w->parent == window)
                children.push_back(w);
    }
    // A capture holder hears that it lost it, then WM_DESTROY; then its children go.
    if (proc != nullptr) {
        detail::DropCaptureOf(window);
        detail::CallProcedure(window, WM_DESTROY, 0, 0);
    }
    // Each child goes through the full sequence and takes its own children with it, so a whole
    // tree is ended from the top down.
    for (HWND c : children)
        DestroyWindow(c);
    // The backend is told while the record still exists, so it can still look the window up.
    if (detail::DisplayBackend* d = detail::Display())
        d->Destroying(window);
    if (listening)
        detail::StopHandOver(window, className);
    detail::KillTimersOf(window, owner);
    detail::ForgetWindowInput(window);
    std::shared_ptr<detail::ControlModel> model;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        if (t.live.erase(window) == 0)
            return false;
        if (!window->windowless)
            t.order.erase(std::remove(t.order.begin(), t.order.end(), window), t.order.end());
        // Takes the window out of the invalid count; deleting a record with the flag set would
        // leave the count one too high for good.
        detail::SetInvalidLocked(window, false);
        // Cleared so that GetForegroundWindow and GetActiveWindow do not hand out a deleted
        // record.
        if (t.foreground == window)
            t.foreground = nullptr;
        if (t.active == window)
            t.active = nullptr;
        // Moved to a variable outside the locked block, so that if this was the last reference the
        // model's destructor runs with the lock free.
        model = std::move(window->model);
        delete window;
    }
    return true;
}

// Also true for a proxy of another process's window, although most functions here accept only live
// local ones.
bool IsWindow(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    return detail::LiveLocked(window) != nullptr || detail::ProxyLocked(window) != nullptr;
}

int GetLiveWindowCount()
{
    std::lock_guard<std::mutex> guard(Table().lock);
    return static_cast<int>(Table().live.size());
}

uint16_t RegisterClassExA(const WNDCLASSEXA* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || *windowClass->lpszClassName == '\0')
        return 0;
    // Comes after the argument check, so a call without a class name does not use up an injected
    // failure. With a count of 2, the next two well-formed calls return 0 and the third can
    // register.
    if (g_failRegister.load() > 0) {
        g_failRegister.fetch_sub(1);
        return 0;
    }
    WindowTable& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.classes.count(windowClass->lpszClassName) != 0 || IsBuiltIn(windowClass->lpszClassName))
        return 0;
    ClassRecord r;
    r.name = windowClass->lpszClassName;
    r.proc = windowClass->lpfnWndProc;
    r.icon = windowClass->hIcon;
    r.cursor = windowClass->hCursor;
    t.classes[r.name] = r;
    // Non-zero because the new class is already counted: the first one gives 0xC000 + 1 = 0xC001.
    return static_cast<uint16_t>(0xC000u + t.classes.size());
}

// Existing windows of the class are not checked for and go on working with their copied procedure;
// only new ones can no longer be created.
bool UnregisterClassA(const char* className)
{
    if (className == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(Table().lock);
    return Table().classes.erase(className) != 0;
}

// Fills in the record under the lock, sends WM_CREATE without it, and announces the window to the
// backend and the hand-over only once the procedure has accepted it. The size is set without a
// WM_SIZE.
HWND CreateWindowExA(uint32_t exStyle, const char* className, const char* title, uint32_t style, int x, int y,
                     int width, int height, HWND parent, int id, HINSTANCE, void* param)
{
    if (className == nullptr)
        return nullptr;
    WindowTable& t = Table();
    HWND window = nullptr;
    WNDPROC proc = nullptr;
    const bool child = (style & WS_CHILD) != 0;
    detail::EnsureQueue();
    {
        std::lock_guard<std::mutex> guard(t.lock);
        auto it = t.classes.find(className);
        if (it == t.classes.end() && !IsBuiltIn(className))
            return nullptr;
        // A null parent is never live, so this one test refuses both a child without a parent and
        // any window whose parent is dead.
        if ((child || parent != nullptr) && detail::LiveLocked(parent) == nullptr)
            return nullptr;
        proc = it != t.classes.end() ? it->second.proc : nullptr;
        window = NewWindowLocked(t, false);
        // Takes the spelling used at registration, not the caller's; a built-in class keeps the
        // caller's spelling.
        window->className = it != t.classes.end() ? it->second.name : std::string(className);
        window->proc = proc;
        window->owner = GetCurrentThreadId();
        window->parent = parent;
        window->style = style;
        window->exStyle = exStyle;
        window->id = id;
        window->text = title ? title : "";
        window->visible = (style & WS_VISIBLE) != 0;
        window->enabled = (style & WS_DISABLED) == 0;
        window->iconic = (style & WS_MINIMIZE) != 0;
        window->acceptFiles = (exStyle & WS_EX_ACCEPTFILES) != 0;
        // One default dimension replaces both: CW_USEDEFAULT by 300 gives 1024 x 768 with the
        // initial settings, not 1024 x 300. The position is decided separately for x and y, and
        // negative sizes become 0.
        const bool useDefault = width == CW_USEDEFAULT || height == CW_USEDEFAULT;
        window->rect.left = x == CW_USEDEFAULT ? 0 : x;
        window->rect.top = y == CW_USEDEFAULT ? 0 : y;
        window->rect.right = window->rect.left + (useDefault ? g_clientWidth.load() : std::max(width, 0));
        window->rect.bottom = window->rect.top + (useDefault ? g_clientHeight.load() : std::max(height, 0));
        // Only a top-level window with a procedure takes hand-overs; this flag also tells
        // DestroyWindow whether there is one to stop.
        window->listening = parent == nullptr && proc != nullptr;
    }
    if (proc != nullptr &&
        detail::CallProcedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == static_cast<LRESULT>(-1)) {
        {
            std::lock_guard<std::mutex> guard(t.lock);
            // The hand-over has not been started yet, so the flag is cleared to keep DestroyWindow
            // from stopping it. The procedure still receives WM_DESTROY after its refusal.
            window->listening = false;
        }
        DestroyWindow(window);
        return nullptr;
    }
    bool listen = false;
    std::string name;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        if (detail::LiveLocked(window) == nullptr)
            return nullptr; // destroyed by its own WM_CREATE
        listen = window->listening;
        name = window->className;
    }
    if (detail::DisplayBackend* d = detail::Display())
        d->Created(window);
    if (listen)
        detail::StartHandOver(window, name);
    return window;
}

// Changes the flags under the lock and remembers the state from before, because the return value
// and the choice of message both depend on it.
bool ShowWindow(HWND window, int command)
{
    WindowTable& t = Table();
    bool before = false;
    bool topLevel = false;
    bool wasIconic = false;
    bool proxy = false;
    {
        std::lock_guard<std::mutex> guard(t.lock);
        if (detail::ProxyLocked(window) != nullptr) {
            // A proxy always reports that it was visible. Hiding it does nothing; any other
            // command asks the other process to activate its window.
            before = true;
            proxy = true;
        } else {
            HWND__* o = detail::LiveLocked(window);
            if (o == nullptr)
                return false;
            before = o->visible;
            topLevel = o->parent == nullptr;
            wasIconic = o->iconic;
            switch (command) {
            case SW_HIDE: o->visible = false; break;
            case SW_SHOWMAXIMIZED:
                o->visible = true;
                o->iconic = false;
                // A child is only made visible and non-iconic: its rectangle stays and no WM_SIZE
                // follows.
                if (topLevel) {
                    o->rect = RECT{0, 0, g_clientWidth.load(), g_clientHeight.load()};
                    o->style |= WS_MAXIMIZE;
                }
                break;
            case SW_MINIMIZE:
            case SW_SHOWMINIMIZED:
                o->visible = true;
                o->iconic = true;
                break;
            default:
                o->visible = true;
                o->iconic = false;
                break;
            }
        }
    }
    if (proxy) {
        if (command != SW_HIDE)
            detail::RemoteActivate(window);
        return before;
    }
    if (detail::DisplayBackend* d = detail::Display())
        d->Shown(window, command);
    // Maximizing a top-level window sends WM_SIZE each time, even if the size is the same.
    // Minimizing and restoring send it only on a real change: a second SW_MINIMIZE in a row is
    // silent, and so is SW_RESTORE on a window that was not iconic.
    if (command == SW_SHOWMAXIMIZED && topLevel)
        SendSize(window, SIZE_MAXIMIZED);
    else if ((command == SW_MINIMIZE || command == SW_SHOWMINIMIZED) && !wasIconic)
        SendMessageA(window, WM_SIZE, SIZE_MINIMIZED, 0);
    else if (command == SW_RESTORE && wasIconic)
        SendSize(window, SIZE_RESTORED);
    return before;
}

// Sends no WM_PAINT; the result only says whether the handle is valid.
bool UpdateWindow(HWND window) { return IsWindow(window); }

// The insert-after handle is ignored, so stacking order is not tracked. The backend hears of every
// call on a live window, while WM_SIZE goes out only when the size changed.
bool SetWindowPos(HWND window, HWND, int x, int y, int width, int height, uint32_t flags)
{
    bool resized = false;
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        HWND__* o = detail::LiveLocked(window);
        if (o == nullptr)
            return false;
        RECT r = o->rect;
        // The move comes first and keeps the size, then the new size is measured from the moved
        // corner. For example {10,10,110,60} placed at 0,0 with 200 x 80 becomes {0,0,100,50} and
        // then {0,0,200,80}, and resized is true.
        if ((flags & SWP_NOMOVE) == 0) {
            const int w = r.right - r.left;
            const int h = r.bottom - r.top;
            r = RECT{x, y, x + w, y + h};
        }
        if ((flags & SWP_NOSIZE) == 0) {
            resized = width != r.right - r.left || height != r.bottom - r.top;
            r.right = r.left + std::max(width, 0);
            r.bottom = r.top + std::max(height, 0);
        }
        o->rect = r;
        if (flags & SWP_SHOWWINDOW)
            o->visible = true;
    }
    if (detail::DisplayBackend* d = detail::Display())
        d->Placed(window);
    if (resized)
        SendSize(window, SIZE_RESTORED);
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool)
{
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

// Windows have no frame here, so the client area is as large as the window: {10,20,210,120} gives
// {0,0,200,100}.
bool GetClientRect(HWND window, RECT* rect)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr || rect == nullptr)
        return false;
    *rect = RECT{0, 0, o->rect.right - o->rect.left, o->rect.bottom - o->rect.top};
    return true;
}

bool GetWindowRect(HWND window, RECT* rect)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr || rect == nullptr)
        return false;
    *rect = o->rect;
    return true;
}

bool IsIconic(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    return o != nullptr && o->iconic;
}

// Walks up from a child through its parents to the first window without WS_CHILD; one hidden
// window on the way makes the answer false.
bool IsWindowVisible(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    for (HWND__* o = detail::LiveLocked(window); o != nullptr; o = detail::LiveLocked(o->parent)) {
        if (!o->visible)
            return false;
        if ((o->style & WS_CHILD) == 0)
            return true;
    }
    // Reached for a dead handle, or when the chain of children breaks off before a top-level
    // window.
    return false;
}

bool EnableWindow(HWND window, bool enable)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr)
        return false;
    const bool wasDisabled = !o->enabled;
    o->enabled = enable;
    return wasDisabled;
}

bool IsWindowEnabled(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    return o != nullptr && o->enabled;
}

// Null text counts as empty. The lock is released by hand before the backend is told of the new
// title.
bool SetWindowTextA(HWND window, const char* text)
{
    std::unique_lock<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr)
        return false;
    o->text = text ? text : "";
    guard.unlock();
    if (detail::DisplayBackend* d = detail::Display())
        d->Retitled(window);
    return true;
}

int GetWindowTextA(HWND window, char* buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminator: "Viewport" with size 5 copies "View" and returns 4.
    const std::size_t n = std::min(o->text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, o->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HWND GetParent(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    return o ? o->parent : nullptr;
}

// Searches direct children only, not grandchildren; if several share the id, the oldest wins.
HWND GetDlgItem(HWND dialog, int id)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    if (detail::LiveLocked(dialog) == nullptr)
        return nullptr;
    for (HWND w : Table().order)
        if (w->parent == dialog && w->id == id && (w->style & WS_CHILD))
            return w;
    return nullptr;
}

int GetDlgCtrlID(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    return o ? o->id : 0;
}

// A local window becomes both foreground and active, with no message sent. For a proxy the lock is
// released first, because the request goes to another process.
bool SetForegroundWindow(HWND window)
{
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        if (detail::LiveLocked(window) != nullptr) {
            Table().foreground = window;
            Table().active = window;
            return true;
        }
        if (detail::ProxyLocked(window) == nullptr)
            return false;
    }
    return detail::RemoteActivate(window);
}

HWND GetForegroundWindow()
{
    std::lock_guard<std::mutex> guard(Table().lock);
    return Table().foreground;
}

// Null can mean a dead handle or simply that no window was active before.
HWND SetActiveWindow(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    if (detail::LiveLocked(window) == nullptr)
        return nullptr;
    HWND before = Table().active;
    Table().active = window;
    return before;
}

HWND GetActiveWindow()
{
    std::lock_guard<std::mutex> guard(Table().lock);
    return Table().active;
}

uint32_t GetWindowThreadId(HWND window) { return detail::OwnerOf(window); }

const char* GetClassNameOf(HWND window)
{
    std::lock_guard<std::mutex> guard(Table().lock);
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr)
        o = detail::ProxyLocked(window);
    return o ? o->className.c_str() : "";
}

LRESULT DefWindowProcA(HWND window, uint32_t message, WPARAM, LPARAM)
{
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_PAINT: {
        // Painting by default draws nothing; it just marks the window valid, which takes it out of
        // the invalid count.
        std::lock_guard<std::mutex> guard(Table().lock);
        if (HWND__* o = detail::LiveLocked(window))
            detail::SetInvalidLocked(o, false);
        return 0;
    }
    default: return 0;
    }
}

// The class is compared without regard to case, the title exactly. The title narrows down only
// local windows and is not passed on to the remote search.
HWND FindWindowA(const char* className, const char* title)
{
    if (className == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> guard(Table().lock);
        const std::vector<HWND>& all = Table().order;
        // Runs from the back because order holds the oldest first. Children and windows already
        // being destroyed are passed over.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            HWND w = *it;
            if (w->parent == nullptr && !w->windowless && !w->destroying &&
                strcasecmp(w->className.c_str(), className) == 0 && (title == nullptr || w->text == title))
                return w;
        }
    }
    return detail::FindRemoteWindow(className);
}

} // namespace platform::win

namespace platform::test {

// Replaces any count still left over rather than adding to it, so 0 switches the failures off.
void FailNextRegisterClass(int count) { platform::win::g_failRegister.store(count); }

// Existing windows keep their rectangle; the new size shows in windows created with a default size
// later and at the next maximize.
void SetClientSize(int width, int height)
{
    platform::win::g_clientWidth.store(width);
    platform::win::g_clientHeight.store(height);
}

} // namespace platform::test
