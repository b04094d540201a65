// Controls drawn from their models on the Xlib back-end: scroll bars (the controls and a window's
// own bar) with their presses and drags, tool bars, status and progress bars, and the tool tips
// that show after the pointer rests on a tool button.
#include "platform/win/x11/x11_display_internal.h"

namespace platform::win::x11::impl {

namespace {

// The controls drawn as a dialog draws them.
bool DrawnAsDialogControl(Kind kind)
{
    // DrawControl asks this for the kinds it has no case for; those that get false here are left
    // undrawn.
    switch (kind) {
    case Kind::PushButton:
    case Kind::Label:
    case Kind::List:
    case Kind::Edit:
    case Kind::Combo:
    case Kind::Radio: return true;
    default: return false;
    }
}

} // namespace

// Takes a snapshot of the range and position, with the size turned to run along the bar: 16 by 200
// vertical gives length 200 and thickness 16. The drawing and hit code then works for both
// directions.
X11Display::Bar X11Display::ReadBar(HWND window, int which, int width, int height, bool vertical)
{
    Bar b;
    GetScrollRange(window, which, &b.minimum, &b.maximum);
    b.position = GetScrollPos(window, which);
    b.vertical = vertical;
    b.length = vertical ? height : width;
    b.thickness = vertical ? width : height;
    return b;
}

// Two arrows and the thumb are each kArrow long, so the thumb can travel the length less three of
// them. For a range of 0 to 100, position 25 and a travel of 152, it starts at kArrow + 38. An
// empty range keeps it beside the first arrow and avoids a division by zero.
int X11Display::ThumbStart(const Bar& b)
{
    const int travel = std::max(b.length - 3 * kArrow, 0);
    const int span = b.maximum - b.minimum;
    if (span <= 0)
        return kArrow;
    return kArrow + static_cast<int>(static_cast<long long>(b.position - b.minimum) * travel / span);
}

// The reverse of ThumbStart: kArrow + 38 with a travel of 152 and a range of 0 to 100 gives 25.
// The travel is at least 1 here because it is the divisor.
int X11Display::PositionAt(const Bar& b, int thumbStart)
{
    const int travel = std::max(b.length - 3 * kArrow, 1);
    const int p = b.minimum +
                  static_cast<int>(static_cast<long long>(thumbStart - kArrow) * (b.maximum - b.minimum) / travel);
    // A drag past either end gives the end of the range. The inner max keeps the bounds in order,
    // which std::clamp requires, even if the maximum lies below the minimum.
    return std::clamp(p, b.minimum, std::max(b.minimum, b.maximum));
}

// Turns a place along the bar into a scroll code, or -1 for the thumb itself. The arrows are
// tested first, so they win on a bar so short that the thumb overlaps them.
int X11Display::HitCode(const Bar& b, int p)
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

// Draws with one helper for both directions: it takes places along the bar, and the offset shifts
// the bar crosswise, which lets DrawOwnScrollBar put it at a window's right edge.
void X11Display::DrawBar(Window xw, GC gc, const Bar& b, int offset)
{
    auto rect = [&](int along, int alongLength, unsigned long pixel) {
        XSetForeground(m_dpy, gc, pixel);
        if (b.vertical)
            XFillRectangle(m_dpy, xw, gc, offset, along, Positive(b.thickness), Positive(alongLength));
        else
            XFillRectangle(m_dpy, xw, gc, along, offset, Positive(alongLength), Positive(b.thickness));
    };
    // The track goes first and the thumb last, since each rectangle paints over those before it.
    rect(0, b.length, Pixel(RGB(224, 224, 224)));
    rect(0, kArrow, Pixel(RGB(160, 160, 160)));
    rect(b.length - kArrow, kArrow, Pixel(RGB(160, 160, 160)));
    rect(ThumbStart(b), kArrow, Pixel(RGB(96, 96, 96)));
}

void X11Display::DrawOwnScrollBar(Child* c, GC gc)
{
    RECT r{};
    GetClientRect(c->hwnd, &r);
    const Bar b = ReadBar(c->hwnd, SB_VERT, kOwnBar, r.bottom, true);
    DrawBar(c->xw, gc, b, r.right - kOwnBar);
}

// A scroll bar control is named by its handle alone; for a window's own bar the call must also say
// which one is meant.
void X11Display::SendScroll(HWND target, int which, int code, int position)
{
    if (which == SB_CTL)
        platform::test::Scroll(target, code, position);
    else
        platform::test::Scroll(target, which, code, position);
}

// Handles press and release, with p measured along the bar. Off the thumb, one press sends one
// step and its end at once, and the release then does nothing. On the thumb, nothing is sent until
// the pointer moves or the button comes up.
void X11Display::ScrollPress(Child* c, HWND target, int which, const Bar& b, int p, bool down)
{
    if (down) {
        const int code = HitCode(b, p);
        if (code < 0) {
            c->dragging = true;
            // Remembers where the thumb was gripped, so that it does not jump to the pointer:
            // gripped at 60 with the thumb at 54, the offset is 6, and a release at 80 puts the
            // thumb at 74.
            c->dragOffset = p - ThumbStart(b);
            return;
        }
        SendScroll(target, which, code, b.position);
        SendScroll(target, which, SB_ENDSCROLL, b.position);
        return;
    }
    if (!c->dragging)
        return;
    // Cleared before the codes go out, so the drag is already over for whatever they set off.
    c->dragging = false;
    const int position = PositionAt(b, p - c->dragOffset);
    SendScroll(target, which, SB_THUMBPOSITION, position);
    SendScroll(target, which, SB_ENDSCROLL, position);
}

// Reports the running position while the button is held; the final SB_THUMBPOSITION comes from
// ScrollPress on release.
void X11Display::ScrollDrag(Child* c, HWND target, int which, const Bar& b, int p)
{
    if (c->dragging)
        SendScroll(target, which, SB_THUMBTRACK, PositionAt(b, p - c->dragOffset));
}

// Runs at the start of each Wait, which is how a change of a control's model reaches the screen
// without an event. The pointers are collected under the lock and the drawing is done after it is
// released.
void X11Display::RefreshControls()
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
        // The line break after each caption keeps different menus apart: "ab", "c" and "a", "bc"
        // would otherwise give the same text.
        std::string look;
        for (const Caption& c : Captions(GetMenu(t->hwnd)))
            look += c.text + "\n";
        if (look != t->captions)
            DrawStrip(t);
    }
    for (Child* c : controls)
        DrawControl(c);
}

// Puts all that decides the control's look into one string and draws only when it differs from the
// string of the last drawing, so idle rounds send no drawing requests. Anything new that is drawn
// here must also go into look, or a change to it will not show.
void X11Display::DrawControl(Child* c)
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
        // A button's part is its left edge, its state and its image: an enabled button at 4 with
        // image 2 adds "4e2,".
        for (const auto& b : buttons)
            look += std::to_string(b.rect.left) +
                    (b.separator ? "s"
                     : b.enabled ? "e"
                                 : "d") +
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
    default:
        // Leaves before the stale mark is read, so the mark is still there for a later call.
        if (!DrawnAsDialogControl(c->kind) || m_font == nullptr)
            return;
        look += DialogLook(c, &dialogText, &dialogEnabled);
        break;
    }
    // Reads and clears the mark in one step, so a mark set by another thread in between is not
    // lost. An empty shown forces the drawing, because look always starts with the size and is
    // never empty.
    if (c->stale.exchange(false, std::memory_order_relaxed))
        c->shown.clear();
    if (look == c->shown)
        return; // nothing changed
    c->shown = look;
    GC gc = XCreateGC(m_dpy, c->xw, 0, nullptr);
    if (m_font)
        XSetFont(m_dpy, gc, m_font->fid);
    const Size size = SizeOf(c);
    XSetForeground(m_dpy, gc, c->top->dialog ? kFace : Pixel(RGB(192, 192, 192)));
    // Everything is painted over first, so a text or bar that became shorter leaves no remains.
    XFillRectangle(m_dpy, c->xw, gc, 0, 0, Positive(size.width), Positive(size.height));
    switch (c->kind) {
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
                // Centres the text in the pane's height: a pane from 0 to 20 with ascent 11 and
                // descent 2 puts the baseline at 14, so the text spans 3 to 16.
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
        // A position of 40 in 0 to 100 on a width of 196 fills 78 pixels. An empty range fills
        // nothing; a position below the range gives a negative value that the test below skips,
        // and one above it is cut to the width.
        const int filled = span > 0 ? static_cast<int>(static_cast<long long>(pos - low) * width / span) : 0;
        XSetForeground(m_dpy, gc, Pixel(RGB(0, 0, 160)));
        if (filled > 0)
            XFillRectangle(m_dpy, c->xw, gc, inset, inset, Positive(std::min(filled, width)), Positive(height));
        break;
    }
    case Kind::ScrollBar: DrawBar(c->xw, gc, bar, 0); break;
    default: // the dialog controls, the only others that come this far
        DrawDialogControl(c, gc, size, dialogText, dialogEnabled);
        break;
    }
    XFreeGC(m_dpy, gc);
    XFlush(m_dpy);
}

// Draws a coloured square with strokes that depend on the image number. Image 9 takes the third
// colour (9 % 7 = 2) and two strokes (9 / 7 = 1, counted from 0), each 4 pixels high.
void X11Display::DrawToolButton(Window xw, GC gc, const detail::ToolbarButtonView& b)
{
    if (b.separator) {
        XSetForeground(m_dpy, gc, Pixel(RGB(128, 128, 128)));
        const int x = (b.rect.left + b.rect.right) / 2;
        XDrawLine(m_dpy, xw, gc, x, b.rect.top + 2, x, b.rect.bottom - 2);
        return;
    }
    static const uint32_t faces[] = {RGB(200, 60, 60),  RGB(60, 160, 60),  RGB(60, 90, 200), RGB(200, 160, 40),
                                     RGB(140, 60, 170), RGB(40, 150, 160), RGB(220, 110, 40)};
    const int x = b.rect.left + (b.rect.right - b.rect.left - 16) / 2;
    const int y = b.rect.top + (b.rect.bottom - b.rect.top - 16) / 2;
    // The cast to unsigned keeps the index inside the table even for a negative image number.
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

// Separators, disabled buttons and the space between buttons ignore the click. The command is
// posted to the toolbar's parent, so it runs from the message loop and not inside the X event.
void X11Display::ToolbarClick(Child* c, int x, int y)
{
    std::vector<detail::ToolbarButtonView> buttons;
    std::vector<detail::ToolTipView> tips;
    if (!detail::ViewToolbar(c->hwnd, &buttons, &tips))
        return;
    for (const auto& b : buttons)
        if (!b.separator && b.enabled && x >= b.rect.left && x < b.rect.right && y >= b.rect.top && y < b.rect.bottom) {
            PostMessageA(GetParent(c->hwnd), WM_COMMAND, MakeWParam(static_cast<uint32_t>(b.command), 0),
                         reinterpret_cast<LPARAM>(c->hwnd));
            return;
        }
}

// Called with the pointer's place both in the tool bar, to find the tip, and on the screen, to
// position it. It only sets the text and the time; Wait calls ShowTip when that time has come.
void X11Display::TrackTip(Child* c, int x, int y, int rootX, int rootY)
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
    // Moves over the same tool leave the timer and a tip already on screen alone; restarting here
    // would put the tip off for as long as the pointer moved.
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

void X11Display::ShowTip()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    // Cleared before the tests, because a due time left in the past would bring Wait back here
    // every round. The owner and index stay set, so TrackTip still knows which tip is up.
    m_tipDue = 0;
    if (m_tipOwner == nullptr || m_tip != 0 || m_font == nullptr)
        return;
    XSetWindowAttributes a{};
    // Keeps the window manager from framing, placing or focusing the tip.
    a.override_redirect = True;
    a.background_pixel = Pixel(RGB(255, 255, 225));
    a.border_pixel = BlackPixel(m_dpy, DefaultScreen(m_dpy));
    a.event_mask = ExposureMask;
    // The 8 is 4 pixels on each side and the 4 below is 2 above and 2 under the text, matching
    // where DrawTip draws. A text 60 wide with ascent 11 and descent 2 gives 68 by 17.
    const int w = XTextWidth(m_font, m_tipText.data(), static_cast<int>(m_tipText.size())) + 8;
    const int h = m_font->ascent + m_font->descent + 4;
    m_tip = XCreateWindow(m_dpy, DefaultRootWindow(m_dpy), m_tipX, m_tipY, Positive(w), Positive(h), 1, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask,
                          &a);
    XStoreName(m_dpy, m_tip, m_tipText.c_str());
    // Without this entry Translate would ignore the Expose of the tip, and it would stay blank.
    m_targets[m_tip] = Target{m_tipOwner->top, Role::Tip, nullptr};
    XMapRaised(m_dpy, m_tip);
    XFlush(m_dpy);
}

// The tip may be gone by the time its Expose is handled, hence the test of m_tip under the lock.
void X11Display::DrawTip()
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

void X11Display::HideTip()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    HideTipLocked();
}

// The caller holds m_lock. Besides removing a visible tip, this cancels one that is still waiting,
// since a due time of 0 means that none is pending.
void X11Display::HideTipLocked()
{
    if (m_tip != 0) {
        // Once the entry is gone, events still queued for the window find no target and are
        // dropped.
        m_targets.erase(m_tip);
        XDestroyWindow(m_dpy, m_tip);
        XFlush(m_dpy);
    }
    m_tip = 0;
    m_tipOwner = nullptr;
    m_tipIndex = -1;
    m_tipDue = 0;
}

} // namespace platform::win::x11::impl
