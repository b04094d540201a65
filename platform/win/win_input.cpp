/*
 * Keeps one process-wide record of mouse capture, cursor, pointer position, key bits and open file
 * drops behind a single mutex. Calls that change the capture, cursor or pointer update the record,
 * let go of the lock and only then tell the display backend or the windows concerned. Window
 * fields such as style, place and the accept flag are read under the window lock instead, and no
 * function here holds both locks. The test functions for keys, characters and the mouse only post
 * messages, so a key's bits change when a message loop passes the message to NoteKeyMessage.
 */
#include "platform/win/win_input.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/win/win_display.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"

namespace platform::win {

// One drop's files. DropFiles allocates it and DragFinish deletes it; in between its handle is
// listed in InputState::drops.
struct HDROP__ {
    std::vector<std::string> paths;
};

namespace {

struct Resource {
    enum Kind { Icon, Bitmap, Cursor } kind;
    uintptr_t id;
    int images;
};

// The compiled-in resources; a handle is the address of its entry.
const Resource kResources[] = {
    {Resource::Icon, 106, 0},        {Resource::Bitmap, 106, 19},      {Resource::Cursor, 111, 0},
    {Resource::Cursor, 113, 0},      {Resource::Cursor, 156, 0},       {Resource::Cursor, 1025, 0},
    {Resource::Cursor, 1045, 0},     {Resource::Cursor, IDC_ARROW, 0}, {Resource::Cursor, IDC_CROSS, 0},
    {Resource::Cursor, IDC_WAIT, 0},
};

// Kind and id must both match, since 106 names an icon as well as a bitmap. The handle points into
// a static table, so it is never freed and the same id gives the same handle each time.
const Resource* FindResource(Resource::Kind kind, uintptr_t id)
{
    for (const Resource& r : kResources)
        if (r.kind == kind && r.id == id)
            return &r;
    return nullptr;
}

// Compares addresses and never reads through the handle, so a stale or foreign pointer gives null
// instead of a bad read.
const Resource* AsResource(const void* handle)
{
    for (const Resource& r : kResources)
        if (&r == handle)
            return &r;
    return nullptr;
}

struct InputState {
    // Guards every field below. It is not recursive: a window procedure or backend that called
    // GetCapture while it was held would deadlock, so it is released before such calls.
    std::mutex lock;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    POINT cursorPos;
    uint8_t keys[256] = {}; // bit 0x80 down, bit 0x01 toggled
    // Drops handed out and not yet finished. A handle may be dereferenced only while it is in this
    // set.
    std::unordered_set<HDROP> drops;
};

InputState& Input()
{
    // Never deleted, so the state stays usable while other static objects are being destroyed at
    // exit.
    static auto* s = new InputState;
    return *s;
}

HWND Target(HWND window) { return window ? window : detail::MainWindow(); }

} // namespace

namespace detail {

void NoteKeyMessage(const MSG& msg)
{
    const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (!down && !up)
        return;
    const uint8_t vk = static_cast<uint8_t>(msg.wParam & 0xFF);
    std::lock_guard<std::mutex> g(Input().lock);
    uint8_t& k = Input().keys[vk];
    if (down) {
        // Auto-repeat sends more key-downs while bit 0x80 is set, so the toggle flips only on the
        // step from up to down. From 0x00, a press gives 0x81, a repeat leaves 0x81, the release
        // gives 0x01 and the next press 0x80.
        if ((k & 0x80) == 0)
            k ^= 0x01;
        k |= 0x80;
    } else {
        k &= static_cast<uint8_t>(~0x80);
    }
}

// Clears the capture without sending a message, unlike DropCaptureOf. A capture held by another
// window stays.
void ForgetWindowInput(HWND window)
{
    std::lock_guard<std::mutex> g(Input().lock);
    if (Input().capture == window)
        Input().capture = nullptr;
}

void DropCaptureOf(HWND window)
{
    {
        std::lock_guard<std::mutex> g(Input().lock);
        // With no capture both sides would be null and compare equal, hence the test for a null
        // window. Checking and clearing under one lock keeps a capture that another window has
        // just taken.
        if (Input().capture != window || window == nullptr)
            return;
        Input().capture = nullptr;
    }
    SendMessageA(window, WM_CAPTURECHANGED, 0, 0);
}

} // namespace detail

HWND SetCapture(HWND window)
{
    // A refused window leaves the current capture alone. Null is thus returned both for a refusal
    // and when nobody held the capture before.
    if (!IsWindow(window))
        return nullptr;
    HWND before;
    {
        std::lock_guard<std::mutex> g(Input().lock);
        before = Input().capture;
        Input().capture = window;
    }
    if (detail::DisplayBackend* d = detail::Display())
        d->CaptureChanged(window);
    // Told outside the lock: the loser's procedure may take the capture again.
    if (before != nullptr && before != window)
        SendMessageA(before, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    return before;
}

// Succeeds even when nobody holds the capture; the backend is still told, but no message is sent.
bool ReleaseCapture()
{
    HWND before;
    {
        std::lock_guard<std::mutex> g(Input().lock);
        before = Input().capture;
        Input().capture = nullptr;
    }
    if (detail::DisplayBackend* d = detail::Display())
        d->CaptureChanged(nullptr);
    if (before != nullptr)
        SendMessageA(before, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture()
{
    std::lock_guard<std::mutex> g(Input().lock);
    return Input().capture;
}

HCURSOR LoadCursorA(HINSTANCE, uintptr_t id) { return FindResource(Resource::Cursor, id); }

HCURSOR SetCursor(HCURSOR cursor)
{
    std::unique_lock<std::mutex> g(Input().lock);
    HCURSOR before = Input().cursor;
    Input().cursor = cursor;
    // Unlocked before the backend call. The old cursor, read under the lock, also serves to skip
    // the call when nothing changed.
    g.unlock();
    if (detail::DisplayBackend* d = detail::Display(); d != nullptr && before != cursor)
        d->CursorChanged(cursor);
    return before;
}

HCURSOR GetCursor()
{
    std::lock_guard<std::mutex> g(Input().lock);
    return Input().cursor;
}

bool SetCursorPos(int x, int y)
{
    std::unique_lock<std::mutex> g(Input().lock);
    Input().cursorPos = POINT{x, y};
    g.unlock();
    if (detail::DisplayBackend* d = detail::Display())
        d->PointerMoved(x, y);
    return true;
}

bool GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return false;
    std::lock_guard<std::mutex> g(Input().lock);
    *point = Input().cursorPos;
    return true;
}

bool ClientToScreen(HWND window, POINT* point)
{
    if (point == nullptr)
        return false;
    std::lock_guard<std::mutex> g(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr)
        return false;
    // Climbs until the first window without WS_CHILD, whose own place is not added. Point (1,1) in
    // a child at (10,20), inside a child at (5,5) of a top-level window, becomes (16,26).
    for (; o != nullptr && (o->style & WS_CHILD); o = detail::LiveLocked(o->parent)) {
        point->x += o->rect.left;
        point->y += o->rect.top;
    }
    return true;
}

int16_t GetKeyState(uint32_t virtualKey)
{
    std::lock_guard<std::mutex> g(Input().lock);
    const uint8_t k = Input().keys[virtualKey & 0xFF];
    // The cast makes 0x8000 the sign bit: a key that is down and toggled gives 0x8001, which is
    // -32767.
    return static_cast<int16_t>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

void DragAcceptFiles(HWND window, bool accept)
{
    std::lock_guard<std::mutex> g(detail::WindowLock());
    if (HWND__* o = detail::LiveLocked(window))
        o->acceptFiles = accept;
}

bool AcceptsDroppedFiles(HWND window)
{
    std::lock_guard<std::mutex> g(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    return o != nullptr && o->acceptFiles;
}

uint32_t DragQueryFileA(HDROP drop, uint32_t index, char* buffer, uint32_t size)
{
    // Held for the whole call, so a DragFinish on another thread cannot delete the drop while its
    // path is being copied.
    std::lock_guard<std::mutex> g(Input().lock);
    if (Input().drops.count(drop) == 0)
        return 0;
    // Must come before the range check, which would turn this index away as too large.
    if (index == 0xFFFFFFFFu)
        return static_cast<uint32_t>(drop->paths.size());
    if (index >= drop->paths.size())
        return 0;
    const std::string& p = drop->paths[index];
    if (buffer == nullptr)
        return static_cast<uint32_t>(p.size());
    if (size == 0)
        return 0;
    // Size is at least 1 here, so size - 1 cannot wrap. An 8-character path with size 5 copies 4
    // characters, puts the terminator at index 4 and returns 4.
    const std::size_t n = std::min<std::size_t>(p.size(), size - 1);
    std::memcpy(buffer, p.data(), n);
    buffer[n] = '\0';
    return static_cast<uint32_t>(n);
}

void DragFinish(HDROP drop)
{
    std::lock_guard<std::mutex> g(Input().lock);
    // Only the call that takes the handle out of the set deletes it, so a second DragFinish or an
    // unknown handle does nothing.
    if (Input().drops.erase(drop) != 0)
        delete drop;
}

HICON LoadIconA(HINSTANCE, uintptr_t id) { return FindResource(Resource::Icon, id); }

HBITMAP LoadBitmapA(HINSTANCE, uintptr_t id) { return FindResource(Resource::Bitmap, id); }

int BitmapImageCount(HBITMAP bitmap)
{
    // The kind is checked too, so an icon or cursor handle counts 0 images.
    const Resource* r = AsResource(bitmap);
    return r != nullptr && r->kind == Resource::Bitmap ? r->images : 0;
}

uintptr_t ResourceIdOf(const void* handle)
{
    const Resource* r = AsResource(handle);
    return r ? r->id : 0;
}

} // namespace platform::win

namespace platform::test {

using namespace platform::win;

bool Key(uint32_t virtualKey, bool down, HWND window)
{
    // Both carry repeat count 1; a key-up also sets bits 30 and 31, which mark the key as down
    // before and now being released.
    return PostMessageA(Target(window), down ? WM_KEYDOWN : WM_KEYUP, virtualKey,
                        down ? 1 : static_cast<intptr_t>(0xC0000001u));
}

bool Char(uint32_t character, HWND window) { return PostMessageA(Target(window), WM_CHAR, character, 1); }

bool Mouse(uint32_t message, int x, int y, uintptr_t flags, HWND window)
{
    return PostMessageA(Target(window), message, flags, MakeLParam(x, y));
}

bool Wheel(int delta, int x, int y, uintptr_t flags, HWND window)
{
    return PostMessageA(Target(window), WM_MOUSEWHEEL,
                        MakeWParam(static_cast<uint32_t>(flags), static_cast<uint32_t>(delta)), MakeLParam(x, y));
}

bool LoseCapture()
{
    HWND holder = GetCapture();
    if (holder == nullptr)
        return false;
    // DropCaptureOf checks the holder again, so a capture that moved on since GetCapture stays
    // with its new window.
    detail::DropCaptureOf(holder);
    return true;
}

bool DropFiles(const std::vector<std::string>& paths, HWND window)
{
    HWND target = Target(window);
    if (!IsWindow(target))
        return false;
    auto* drop = new HDROP__{paths};
    {
        // Listed before the message is posted, because the receiving thread may query the drop at
        // once.
        std::lock_guard<std::mutex> g(Input().lock);
        Input().drops.insert(drop);
    }
    if (!PostMessageA(target, WM_DROPFILES, reinterpret_cast<uintptr_t>(drop), 0)) {
        // No window will receive the handle, so it is freed here. After a successful post the
        // receiver owns it and ends it with DragFinish.
        DragFinish(drop);
        return false;
    }
    return true;
}

} // namespace platform::test
