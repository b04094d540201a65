// Menus on the Xlib back-end: the main window's strip of captions, the popups that open from it and
// cascade from their rows, their keys and clicks, and what the tests read of them on the screen.
#include "platform/win/x11/x11_display_internal.h"

namespace platform::win::x11::impl {

// A child window is just mapped or unmapped; a top-level window also records in t->hidden why it
// may be off the screen. Mapped reads that flag when the frame's mapping changes, to tell a window
// the program hid from one that was iconified. A window with neither record is ignored.
void X11Display::Shown(HWND window, int command)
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
        // Set before the unmap request, so that Mapped finds it set: the window is then not marked
        // iconic and no WM_SIZE with SIZE_MINIMIZED is sent.
        t->hidden = true;
        XUnmapWindow(m_dpy, t->frame);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        // Cleared, so that the unmapping which iconifying brings about counts as a minimise in
        // Mapped.
        t->hidden = false;
        XIconifyWindow(m_dpy, t->frame, DefaultScreen(m_dpy));
        break;
    case SW_SHOWMAXIMIZED: {
        Atom both[2] = {m_atoms.maxVert, m_atoms.maxHorz};
        // A window manager reads the state property when it maps a window; after that it takes
        // changes by client message. So an unmapped frame gets the property first, and the request
        // after the mapping covers a frame that was already on the screen.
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

// Uses the same Captions as DrawStrip and StripClick, so the rectangles reported are the ones that
// are drawn and that answer clicks. Only the strip's origin is added to turn them into screen
// coordinates. Empty for a window without a top-level record.
std::vector<ScreenItem> X11Display::CaptionsOnScreen(HWND window)
{
    std::vector<ScreenItem> out;
    TopLevel* t = Find(window);
    if (t == nullptr)
        return out;
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(m_dpy, t->strip, DefaultRootWindow(m_dpy), 0, 0, &rx, &ry, &child);
    for (const Caption& c : Captions(GetMenu(window))) {
        ScreenItem item;
        item.text = c.text;
        item.x = rx + c.left;
        item.y = ry;
        item.width = c.right - c.left;
        item.height = StripHeight();
        item.cascade = true;
        out.push_back(item);
    }
    return out;
}

// Row positions are kept relative to their popup and moved to the screen here, under the lock that
// also guards opening and closing. With a popup at x 100, keysRight 160 and a key 40 wide, the key
// runs from 220 to 260. A row without a key has width 0, so keyLeft equals keyRight.
std::vector<std::vector<ScreenItem>> X11Display::PopupsOnScreen()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<std::vector<ScreenItem>> out;
    for (const Popup* p : m_popups) {
        std::vector<ScreenItem> rows;
        for (const MenuRow& r : p->rows) {
            ScreenItem item;
            item.text = r.text;
            item.key = r.key;
            item.keyLeft = p->x + p->keysRight - r.keyWidth;
            item.keyRight = p->x + p->keysRight;
            item.x = p->x;
            item.y = p->y + r.top;
            item.width = p->width;
            item.height = r.height;
            item.cascade = r.sub != nullptr;
            item.separator = r.separator;
            rows.push_back(item);
        }
        out.push_back(std::move(rows));
    }
    return out;
}

// Lays the captions out from left to right by their text width. The first text starts at 6; if it
// is 30 wide its click area is 2 to 40, the next text starts at 48 and its area at 44. Without a
// menu or a font the result is empty, which is what keeps DrawStrip from using a null font.
std::vector<X11Display::Caption> X11Display::Captions(HMENU menu)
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
        // The index is the item's position in the menu, not in this list: separators are skipped
        // here, and StripClick passes the index to GetSubMenu.
        out.push_back(Caption{x - 4, x + w + 4, i, shown});
        x += w + 12;
    }
    return out;
}

// Drops the & marks of the access keys and turns a tab into a space, so "&File" shows as "File".
// OpenPopup splits a row at its first tab before calling this, so that tab never reaches it from
// there.
std::string X11Display::Shown(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            continue;
        out += c == '\t' ? ' ' : c;
    }
    return out;
}

// Finds the caption whose half-open range holds x and opens its menu below the strip. A click on
// the caption whose menu is open closes it, and so does a click beside the captions.
void X11Display::StripClick(TopLevel* t, int x)
{
    const std::vector<Caption> captions = Captions(GetMenu(t->hwnd));
    for (const Caption& c : captions) {
        if (x < c.left || x >= c.right)
            continue;
        // Must be worked out before CloseMenus, which empties m_popups and sets m_openCaption back
        // to -1.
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
        // Both are set before OpenPopup: it puts m_menuTop into the popup's target, and PopupEvent
        // later sends the command to that window.
        m_openCaption = c.index;
        m_menuTop = t;
        OpenPopup(sub, rx, ry);
        return;
    }
    CloseMenus();
}

// Measures every row first, because the width and the key column depend on the widest of them,
// then creates the window, records it and maps it. The popup goes on top of m_popups; the record
// belongs to that list until ClosePopupsAbove or CloseMenusLocked deletes it. Without a font
// nothing opens, so DrawPopup can count on one.
void X11Display::OpenPopup(HMENU menu, int x, int y)
{
    if (m_font == nullptr)
        return;
    auto* p = new Popup;
    p->menu = menu;
    const int rowHeight = m_font->ascent + m_font->descent + 6;
    int top = 2;
    int widest = 60;
    int widestKey = 0;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info;
        info.fMask = MIIM_TYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        std::string text;
        if (!GetMenuItemInfoA(menu, i, true, &info, &text))
            continue;
        MenuRow row;
        row.separator = (info.fType & MFT_SEPARATOR) != 0;
        // "&Open\tCtrl+O" becomes the caption "Open" and the key "Ctrl+O". Without a tab, find
        // gives npos and substr takes the whole text.
        const size_t tab = text.find('\t');
        row.text = Shown(text.substr(0, tab));
        if (tab != std::string::npos) {
            row.key = Shown(text.substr(tab + 1));
            row.keyWidth = XTextWidth(m_font, row.key.data(), static_cast<int>(row.key.size()));
            widestKey = std::max(widestKey, row.keyWidth);
        }
        row.id = info.wID;
        row.sub = info.hSubMenu;
        row.disabled = (info.fState & MFS_GRAYED) != 0;
        row.top = top;
        // Rows are stacked from 2 downwards. With a row height of 20, an item, a separator and an
        // item have their tops at 2, 22 and 29, and the popup is 51 high.
        row.height = row.separator ? 7 : rowHeight;
        top += row.height;
        widest = std::max(widest, XTextWidth(m_font, row.text.data(), static_cast<int>(row.text.size())));
        p->rows.push_back(row);
    }
    // Caption, a gap, the key column, then room for a cascade's arrow.
    const int keyColumn = widestKey > 0 ? widestKey + 24 : 0;
    // With a widest caption of 80 and a widest key of 40 the width is 80 + 64 + 36 = 180. Captions
    // run from 16 to 96, keys end at 160 and start at 120 or later, and the cascade's arrow stands
    // at 168.
    p->width = widest + keyColumn + 36;
    p->keysRight = p->width - 20;
    p->height = top + 2;
    const int sw = DisplayWidth(m_dpy, DefaultScreen(m_dpy));
    const int sh = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
    // Pushed back onto the screen: a popup 180 wide asked for at 900 on a screen of 1024 opens at
    // 844. The outer max keeps the left and top edges visible when the popup is larger than the
    // screen.
    p->x = std::max(0, std::min(x, sw - p->width));
    p->y = std::max(0, std::min(y, sh - p->height));
    XSetWindowAttributes a{};
    // The window manager neither moves nor decorates such a window, so x and y stay true root
    // coordinates, which PopupEvent's hit test relies on.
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
    // Only the first popup takes the grabs; cascades open under them. It has to be mapped before,
    // since X refuses a grab on a window that is not viewable.
    if (m_popups.size() == 1) {
        // Clicks anywhere come to the menus while they are open.
        XGrabPointer(m_dpy, p->xw, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime);
        XGrabKeyboard(m_dpy, p->xw, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    }
    XFlush(m_dpy);
}

// Draws the texts alone: the server has already filled the exposed parts with the window's
// background. XDrawString takes the baseline, hence the ascent added to each row's top.
void X11Display::DrawPopup(Popup* p)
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
        if (!row.key.empty())
            XDrawString(m_dpy, p->xw, gc, p->keysRight - row.keyWidth, row.top + 3 + m_font->ascent, row.key.data(),
                        static_cast<int>(row.key.size()));
        if (row.sub != nullptr)
            XDrawString(m_dpy, p->xw, gc, p->width - 12, row.top + 3 + m_font->ascent, ">", 1);
    }
    XFreeGC(m_dpy, gc);
}

// Redraws on exposure, closes on Escape and turns a press into a choice. Other keys, releases and
// motion are swallowed here.
void X11Display::PopupEvent(XEvent& e)
{
    if (e.type == Expose) {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        // A series of exposures counts down to 0, and the whole popup is drawn once, at the last
        // of them.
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
    // The size stands for "outside every popup". The loop runs on after a hit so that the
    // innermost popup wins: a cascade overlaps its parent by 2 pixels and lies above it.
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
    // A press on the narrow edge above the first row or below the last matches no row and leaves
    // the menus open, as does one on a separator or a disabled row.
    for (const MenuRow& row : p->rows) {
        if (y < row.top || y >= row.top + row.height)
            continue;
        if (row.separator || row.disabled)
            return;
        if (row.sub != nullptr) {
            // Cascades of a sibling row go first. This popup itself stays, so p and row remain
            // valid for the next call.
            ClosePopupsAbove(level);
            OpenPopup(row.sub, p->x + p->width - 2, p->y + row.top);
            return;
        }
        // Copied out because CloseMenus deletes the popup, and row with it.
        const HWND owner = m_menuTop ? m_menuTop->hwnd : nullptr;
        const uint32_t id = row.id;
        CloseMenus();
        // Posted rather than sent, so the command runs after this event is dealt with, when the
        // menus and their grabs are gone. The high word 0 marks a command from a menu.
        if (owner != nullptr)
            PostMessageA(owner, WM_COMMAND, MakeWParam(id, 0), 0);
        return;
    }
}

// Keeps popups 0 to level: with three open, level 0 closes two, the innermost first. The first
// popup survives, and with it the grabs it holds.
void X11Display::ClosePopupsAbove(size_t level)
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

void X11Display::CloseMenus()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    CloseMenusLocked();
}

// The caller holds m_lock. With no popup open it returns before the ungrabs, so it does not end a
// pointer grab that was taken for something else.
void X11Display::CloseMenusLocked()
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

// Clears the strip first, so captions that were removed or renamed leave nothing behind.
// t->captions then records what is shown, one caption to a line, as in "File\nEdit\n", and is
// brought up to date even when there is nothing to draw.
void X11Display::DrawStrip(TopLevel* t)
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

} // namespace platform::win::x11::impl
