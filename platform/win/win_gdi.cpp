/*
 * Keeps device contexts that show nothing and instead append what is drawn to a list per window.
 * GetDC and BeginPaint register a context, FillRect, TextOutA and the tracker turn their arguments
 * into a DrawOp and pass it to Record, and freeing the context tells the display backend from
 * which operation on the window changed. Contexts, objects and lists share one GdiState under one
 * lock, and a handle is looked up there before it is read. A repaint needs BeginPaint, the
 * drawing, then EndPaint with the same PAINTSTRUCT.
 */
#include "platform/win/win_gdi.h"

#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/win/win_display.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"

namespace platform::win {

struct HDC__ {
    HWND window = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ brush = nullptr;
    COLORREF bk = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
    size_t firstOp = 0; // the window's recorded drawing before this context
};

namespace {

enum class ObjectKind { Font, Brush };

struct GdiObject {
    ObjectKind kind = ObjectKind::Brush;
    COLORREF colour = 0;
};

// The two handle tables hold only live entries, so a null, released or deleted handle fails the
// lookup and its memory is not touched.
struct GdiState {
    std::mutex lock;
    std::unordered_set<HDC> dcs;
    std::unordered_map<HGDIOBJ, GdiObject*> objects;
    std::unordered_map<HWND, gdi::DrawOps> drawn;
};

GdiState& State()
{
    // Never deleted, so a call made while static objects are torn down at exit still finds a valid
    // mutex and tables.
    static auto* s = new GdiState;
    return *s;
}

HDC NewDC(HWND window)
{
    if (!IsWindow(window))
        return nullptr;
    GdiState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    HDC dc = new HDC__;
    dc->window = window;
    // The list length marks where this context begins: with three operations already recorded,
    // firstOp is 3 and FreeDC reports from index 3 on.
    dc->firstOp = s.drawn[window].size();
    s.dcs.insert(dc);
    return dc;
}

bool FreeDC(HDC dc)
{
    GdiState& s = State();
    HWND window = nullptr;
    size_t first = 0;
    {
        std::lock_guard<std::mutex> g(s.lock);
        if (s.dcs.erase(dc) == 0)
            return false;
        window = dc->window;
        first = dc->firstOp;
        delete dc;
    }
    // Called after the lock is released: the mutex is not recursive, so a backend that read the
    // list through DrawOps on this thread would block itself. Window and index were copied out
    // because the context is already deleted.
    if (detail::DisplayBackend* d = detail::Display())
        d->Painted(window, first);
    return true;
}

HGDIOBJ NewObject(ObjectKind kind, COLORREF colour)
{
    GdiState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto* o = new GdiObject{kind, colour};
    s.objects[o] = o;
    return o;
}

void Record(HDC dc, gdi::DrawOp op)
{
    // Called under the state lock with a live context.
    State().drawn[dc->window].push_back(std::move(op));
}

} // namespace

bool InvalidateRect(HWND window, const RECT*, bool)
{
    uint32_t owner = 0;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(window);
        if (o == nullptr)
            return false;
        detail::SetInvalidLocked(o, true);
        owner = o->owner;
    }
    // The owner was copied under the window lock, so the wake-up and the display call run with no
    // lock held.
    detail::WakeThread(owner);
    if (detail::DisplayBackend* d = detail::Display())
        d->Invalidated(window);
    return true;
}

// Clears the list before NewDC measures it, so a repaint normally starts at operation 0 and is
// reported whole. The window lock and the drawing lock are taken one after the other, never
// nested. With a null paint the context is still returned, and ReleaseDC has to free it.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    RECT client;
    {
        std::lock_guard<std::mutex> g(detail::WindowLock());
        HWND__* o = detail::LiveLocked(window);
        if (o == nullptr)
            return nullptr;
        detail::SetInvalidLocked(o, false);
        // Client coordinates start at zero: a window from left 100 to right 740 and top 50 to
        // bottom 530 gives 0, 0, 640, 480.
        client = RECT{0, 0, o->rect.right - o->rect.left, o->rect.bottom - o->rect.top};
    }
    {
        std::lock_guard<std::mutex> g(State().lock);
        State().drawn[window].clear();
    }
    HDC dc = NewDC(window);
    if (paint) {
        paint->hdc = dc;
        paint->fErase = false;
        paint->rcPaint = client;
    }
    return dc;
}

// The window argument is ignored; the context stored by BeginPaint decides. If that one is null
// because the window was gone, FreeDC finds no entry and the result is false.
bool EndPaint(HWND, const PAINTSTRUCT* paint) { return paint != nullptr && FreeDC(paint->hdc); }

HDC GetDC(HWND window) { return NewDC(window); }

int ReleaseDC(HWND, HDC dc) { return FreeDC(dc) ? 1 : 0; }

HWND WindowFromDC(HDC dc)
{
    GdiState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    return s.dcs.count(dc) != 0 ? dc->window : nullptr;
}

HFONT CreateFontA(int, int, int, int, int, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                  uint32_t, const char*)
{
    return NewObject(ObjectKind::Font, 0);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return NewObject(ObjectKind::Brush, colour); }

bool DeleteObject(HGDIOBJ object)
{
    GdiState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.objects.find(object);
    if (it == s.objects.end())
        return false;
    delete it->second;
    s.objects.erase(it);
    return true;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    GdiState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.objects.find(object);
    if (s.dcs.count(dc) == 0 || it == s.objects.end())
        return nullptr;
    // The kind kept in the table picks the slot, since the handle itself is an untyped pointer.
    // Being a reference, the slot can be read for the old object and then overwritten.
    HGDIOBJ& slot = it->second->kind == ObjectKind::Font ? dc->font : dc->brush;
    HGDIOBJ before = slot;
    slot = object;
    // A context starts with stock objects of its own; hand back a non-null "previous".
    return before ? before : static_cast<HGDIOBJ>(dc);
}

namespace {
// Serves both colour setters; the member pointer says which field to swap. CLR_INVALID cannot be
// mistaken for a colour made by RGB, whose top byte is zero.
COLORREF SwapColour(HDC dc, COLORREF HDC__::*slot, COLORREF colour)
{
    std::lock_guard<std::mutex> g(State().lock);
    if (State().dcs.count(dc) == 0)
        return CLR_INVALID;
    const COLORREF before = dc->*slot;
    dc->*slot = colour;
    return before;
}
} // namespace

COLORREF SetBkColor(HDC dc, COLORREF colour) { return SwapColour(dc, &HDC__::bk, colour); }

COLORREF SetTextColor(HDC dc, COLORREF colour) { return SwapColour(dc, &HDC__::text, colour); }

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    GdiState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.objects.find(brush);
    if (s.dcs.count(dc) == 0 || rect == nullptr || it == s.objects.end() || it->second->kind != ObjectKind::Brush)
        return 0;
    gdi::DrawOp op;
    op.kind = gdi::DrawOp::Fill;
    op.rect = *rect;
    // The colour is copied, not the brush handle, so deleting the brush later leaves the recorded
    // operation intact.
    op.colour = it->second->colour;
    Record(dc, std::move(op));
    return 1;
}

// The length counts bytes and the text needs no NUL. Null text passes only with length 0 and
// records an empty string. Both colours are copied at the call, so a later SetTextColor affects
// only later text.
bool TextOutA(HDC dc, int x, int y, const char* text, int length)
{
    std::lock_guard<std::mutex> g(State().lock);
    if (State().dcs.count(dc) == 0 || (text == nullptr && length > 0) || length < 0)
        return false;
    gdi::DrawOp op;
    op.kind = gdi::DrawOp::Text;
    op.x = x;
    op.y = y;
    op.text.assign(text ? text : "", static_cast<std::size_t>(length));
    op.fg = dc->text;
    op.bg = dc->bk;
    Record(dc, std::move(op));
    return true;
}

HPALETTE SelectPalette(HDC, HPALETTE, bool) { return nullptr; }

unsigned RealizePalette(HDC) { return 0; }

int StretchDIBits(HDC dc, int, int, int, int, int, int, int, int srcHeight, const void*, const void*, uint32_t,
                  uint32_t)
{
    {
        std::lock_guard<std::mutex> g(State().lock);
        if (State().dcs.count(dc) == 0)
            return 0;
    }
    // A negative source height counts as the same number of lines: -480 and 480 both return 480.
    return srcHeight < 0 ? -srcHeight : srcHeight;
}

void CRectTracker::Draw(HDC dc) const { DrawTrackerRect(&m_rect, nullptr, dc, nullptr); }

void CRectTracker::DrawTrackerRect(const RECT* rect, HWND, HDC dc, HWND) const
{
    if (rect == nullptr)
        return;
    std::lock_guard<std::mutex> g(State().lock);
    if (State().dcs.count(dc) == 0)
        return;
    gdi::DrawOp op;
    op.kind = gdi::DrawOp::Frame;
    op.rect = *rect;
    // Only the dotted bit is tested, so a style of 3, solidLine and dottedLine together, records a
    // dotted frame.
    op.dotted = (m_nStyle & dottedLine) != 0;
    Record(dc, std::move(op));
}

} // namespace platform::win

namespace platform::test {

// The list is copied while the lock is held, so the caller can read it as other threads go on
// drawing. Using find instead of the index operator avoids adding an entry for an unknown window.
platform::gdi::DrawOps DrawOps(HWND window)
{
    using platform::win::State;
    std::lock_guard<std::mutex> g(State().lock);
    auto it = State().drawn.find(window);
    return it == State().drawn.end() ? platform::gdi::DrawOps{} : it->second;
}

} // namespace platform::test
