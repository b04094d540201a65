/*
 * Keeps menus as registered heap objects, and the state of tool bars, tool tips, status bars,
 * progress bars and scroll bars as models attached to their windows. The control classes hold
 * little more than a window handle: a method looks up the model of its own type, takes the
 * recursive control lock and reads or changes it, and a window without that model gives a failure
 * value. Menu calls check the handle against the registry before they touch it. The window lock
 * guards the windows' own fields, such as their menu, and is a separate mutex. The last part gives
 * snapshots for drawing, text dumps for tests, and posted messages that stand for a user's clicks
 * and scrolling.
 */
#include "platform/win/win_controls.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/win/win_input.h"
#include "platform/win/win_display.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_internal.h"
#include "platform/win/win_test.h"

namespace platform::win {

// An entry is a separator, a command, or, when popup is set, the opener of a submenu; searches by
// command id pass over openers when they insert, remove or click.
struct MenuItem {
    bool separator = false;
    std::string text;
    uint32_t state = 0;
    uint32_t id = 0;
    uintptr_t data = 0;
    HMENU popup = nullptr;
};

struct HMENU__ {
    bool popup = false;
    std::vector<MenuItem> items;
};

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The set is never deleted, so menu calls made while the program shuts down still find it. Callers
// hold the control lock.
std::unordered_set<HMENU>& Menus()
{
    static auto* m = new std::unordered_set<HMENU>;
    return *m;
}

// Looks the pointer up without following it, so a handle to a destroyed menu can be tested without
// reading freed memory. Callers hold the control lock.
HMENU LiveMenu(HMENU m) { return (m != nullptr && Menus().count(m) != 0) ? m : nullptr; }

HMENU NewMenu(bool popup)
{
    Guard g(detail::ControlLock());
    HMENU m = new HMENU__;
    m->popup = popup;
    Menus().insert(m);
    return m;
}

// Destroys a menu with its submenus. It leaves the registry before the descent, so a submenu that
// is reached twice, or that leads back to its parent, is found dead the second time and not
// deleted again.
void DestroyMenuLocked(HMENU m)
{
    if (LiveMenu(m) == nullptr)
        return;
    Menus().erase(m);
    for (MenuItem& it : m->items)
        DestroyMenuLocked(it.popup);
    delete m;
}

// Searches depth first for a command that can be clicked. Within one menu the first item with the
// id settles the answer for that menu, while a submenu that answers false lets its parent go on
// with the next item. The depth limit ends the walk if menus contain each other.
bool TreeHoldsEnabled(HMENU m, uint32_t id, int depth = 0)
{
    if (LiveMenu(m) == nullptr || depth > 32)
        return false;
    for (const MenuItem& it : m->items) {
        if (it.popup != nullptr) {
            if (TreeHoldsEnabled(it.popup, id, depth + 1))
                return true;
        } else if (!it.separator && it.id == id) {
            return (it.state & (MF_GRAYED | MF_DISABLED)) == 0;
        }
    }
    return false;
}

// Writes one line per entry, indented by two spaces per level, with a submenu's entries below its
// opener. A command looks like: item "Open" id=5 state=0x1 data=0.
void DumpMenu(HMENU m, int depth, std::string& out)
{
    if (LiveMenu(m) == nullptr || depth > 32)
        return;
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // Holds just the numbers, whose length is bounded; the item's text is appended separately and
    // may be of any length.
    char buf[96];
    for (const MenuItem& it : m->items) {
        if (it.separator) {
            out += indent + "separator\n";
        } else if (it.popup != nullptr) {
            out += indent + "popup \"" + it.text + "\"\n";
            DumpMenu(it.popup, depth + 1, out);
        } else {
            std::snprintf(buf, sizeof buf, " id=%u state=0x%x data=%llu\n", it.id, it.state,
                          static_cast<unsigned long long>(it.data));
            out += indent + "item \"" + it.text + "\"" + buf;
        }
    }
}

// State of a tool bar and of its tool tips, which share one window and therefore one model.
struct ToolbarModel : detail::ControlModel {
    struct Button {
        bool separator = false;
        int image = 0;
        int command = 0;
        uint8_t state = 0;
    };
    // Number of images added so far; it is also the index that the next added bitmap starts at.
    int images = 0;
    std::vector<Button> buttons;
    bool tooltips = false;
    struct Tool {
        std::string text;
        RECT rect;
        uintptr_t id = 0;
    };
    std::vector<Tool> tools;
};

// Both lists have one element per pane, which SetParts maintains. A negative edge means that the
// pane reaches the right side of the bar.
struct StatusModel : detail::ControlModel {
    std::vector<int> edges;
    std::vector<std::string> texts;
};

// The position stays between low and high: setting the range, setting the position and stepping
// all keep it there.
struct ProgressModel : detail::ControlModel {
    int low = 0;
    int high = 100;
    int step = 10;
    int pos = 0;
};

// min never exceeds max, and pos is clamped after each change to the range, page or position. A
// fresh bar runs from 0 to 100 with no page.
struct ScrollState {
    int min = 0;
    int max = 100;
    uint32_t page = 0;
    int pos = 0;
    int track = 0;
};

struct ScrollModel : detail::ControlModel {
    ScrollState bars[3]; // SB_HORZ, SB_VERT, SB_CTL
};

HWND CreateControl(const char* cls, uint32_t style, const RECT& r, HWND parent, int id)
{
    // Windows are created from a corner and a size, so the edges are subtracted: left 10 and right
    // 110 give a width of 100.
    return CreateWindowExA(0, cls, "", style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, id,
                           nullptr, nullptr);
}

template <class M>
std::shared_ptr<M> Attach(HWND w)
{
    // The model is set without a look at what the window had before, so this is for new windows or
    // ones known to carry none.
    auto m = std::make_shared<M>();
    detail::SetModel(w, m);
    return m;
}

// The scroll state of a window's bar, made on first use.
ScrollState* ScrollOf(HWND window, int bar, std::shared_ptr<ScrollModel>& holder)
{
    if (bar < SB_HORZ || bar > SB_CTL)
        return nullptr;
    // The caller's holder shares ownership of the model, which keeps the returned pointer valid
    // even if the window dies meanwhile. The caller must hold the control lock while it uses the
    // pointer.
    holder = detail::ModelAs<ScrollModel>(window);
    if (!holder) {
        if (!IsWindow(window) || detail::ModelOf(window) != nullptr)
            return nullptr; // another control's model
        holder = Attach<ScrollModel>(window);
    }
    return &holder->bars[bar];
}

// Highest position the bar can take: the page must still fit before the end. With a range of 0 to
// 100 and a page of 10 it is 91; without a page it is 100; a page larger than the range gives min.
int Limit(const ScrollState& s) { return s.page > 0 ? std::max(s.min, s.max - static_cast<int>(s.page) + 1) : s.max; }

// The upper bound is held at min or above because std::clamp requires ordered bounds.
void Clamp(ScrollState& s) { s.pos = std::clamp(s.pos, s.min, std::max(s.min, Limit(s))); }

} // namespace

HMENU CreateMenu() { return NewMenu(false); }

HMENU CreatePopupMenu() { return NewMenu(true); }

bool DestroyMenu(HMENU menu)
{
    Guard g(detail::ControlLock());
    if (LiveMenu(menu) == nullptr)
        return false;
    DestroyMenuLocked(menu);
    return true;
}

bool IsMenu(HMENU menu)
{
    Guard g(detail::ControlLock());
    return LiveMenu(menu) != nullptr;
}

// Translates the flags into an item description and leaves the insertion to InsertMenuItemA;
// position -1 means at the end.
bool AppendMenuA(HMENU menu, uint32_t flags, uintptr_t idOrPopup, const char* text)
{
    MENUITEMINFOA info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
    info.fType = (flags & MF_SEPARATOR) ? MFT_SEPARATOR : MFT_STRING;
    info.fState = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    // With MF_POPUP the same argument is a menu handle, otherwise a command id.
    if (flags & MF_POPUP)
        info.hSubMenu = reinterpret_cast<HMENU>(idOrPopup);
    else
        info.wID = static_cast<uint32_t>(idOrPopup);
    info.dwTypeData = text;
    return InsertMenuItemA(menu, -1, true, &info);
}

// Adds an item built from the fields that the mask names; the others keep their defaults. The item
// is complete before the list is touched, so a refused call leaves the menu as it was.
bool InsertMenuItemA(HMENU menu, int item, bool byPosition, const MENUITEMINFOA* info)
{
    if (info == nullptr)
        return false;
    Guard g(detail::ControlLock());
    if (LiveMenu(menu) == nullptr)
        return false;
    MenuItem it;
    const bool typed = (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) != 0;
    it.separator = typed && (info->fType & MFT_SEPARATOR) != 0;
    if (((info->fMask & (MIIM_STRING | MIIM_TYPE)) != 0) && !it.separator && info->dwTypeData != nullptr)
        it.text = info->dwTypeData;
    if (info->fMask & MIIM_STATE)
        it.state = info->fState;
    if (info->fMask & MIIM_ID)
        it.id = info->wID;
    if (info->fMask & MIIM_DATA)
        it.data = info->dwItemData;
    if (info->fMask & MIIM_SUBMENU) {
        // A null submenu is accepted and gives an ordinary command; a dead one is refused.
        if (info->hSubMenu != nullptr && LiveMenu(info->hSubMenu) == nullptr)
            return false;
        it.popup = info->hSubMenu;
    }
    auto& items = menu->items;
    std::size_t at = items.size();
    if (byPosition) {
        // A position outside the list, -1 included, leaves the insertion point at the end.
        if (item >= 0 && static_cast<std::size_t>(item) < items.size())
            at = static_cast<std::size_t>(item);
    } else {
        auto f = std::find_if(items.begin(), items.end(),
                              [&](const MenuItem& m) { return m.id == static_cast<uint32_t>(item) && !m.popup; });
        // Without a match f is the end of the list, so the item is appended.
        at = static_cast<std::size_t>(f - items.begin());
    }
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(it));
    return true;
}

// Takes out one entry by position or by command id, looking in this menu and not in its submenus.
// A submenu opened by the entry is not destroyed: it stays registered, and its handle can be used
// again or passed to DestroyMenu.
bool RemoveMenu(HMENU menu, uint32_t position, uint32_t flags)
{
    Guard g(detail::ControlLock());
    if (LiveMenu(menu) == nullptr)
        return false;
    auto& items = menu->items;
    if (flags & MF_BYPOSITION) {
        if (position >= items.size())
            return false;
        items.erase(items.begin() + position);
        return true;
    }
    auto f = std::find_if(items.begin(), items.end(), [&](const MenuItem& m) { return m.id == position && !m.popup; });
    if (f == items.end())
        return false;
    items.erase(f);
    return true;
}

int GetMenuItemCount(HMENU menu)
{
    Guard g(detail::ControlLock());
    // -1 tells a dead menu from an empty one, which gives 0.
    return LiveMenu(menu) ? static_cast<int>(menu->items.size()) : -1;
}

// Fills the output fields whatever the mask says. The text goes to the separate string, so the
// caller has no buffer to size, and dwTypeData is left alone.
bool GetMenuItemInfoA(HMENU menu, int item, bool byPosition, MENUITEMINFOA* info, std::string* text)
{
    Guard g(detail::ControlLock());
    if (LiveMenu(menu) == nullptr || info == nullptr)
        return false;
    // Points into the menu's own list, so it is good only while the lock is held; the values are
    // copied out before the return.
    const MenuItem* found = nullptr;
    if (byPosition) {
        if (item >= 0 && static_cast<std::size_t>(item) < menu->items.size())
            found = &menu->items[static_cast<std::size_t>(item)];
    } else {
        for (const MenuItem& m : menu->items)
            if (m.id == static_cast<uint32_t>(item))
                found = &m;
    }
    if (found == nullptr)
        return false;
    info->fType = found->separator ? MFT_SEPARATOR : MFT_STRING;
    info->fState = found->state;
    info->wID = found->id;
    info->hSubMenu = found->popup;
    info->dwItemData = found->data;
    if (text)
        *text = found->text;
    return true;
}

// Null stands both for a bad menu or position and for an entry that opens no submenu.
HMENU GetSubMenu(HMENU menu, int position)
{
    Guard g(detail::ControlLock());
    if (LiveMenu(menu) == nullptr || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<std::size_t>(position)].popup;
}

// Gives the window a menu, or none for a null handle; the menu it had before is not destroyed. The
// control lock is released before the window lock is taken, so the two are not nested here.
bool SetMenu(HWND window, HMENU menu)
{
    {
        Guard g(detail::ControlLock());
        if (menu != nullptr && LiveMenu(menu) == nullptr)
            return false;
    }
    std::lock_guard<std::mutex> w(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    if (o == nullptr)
        return false;
    o->menu = menu;
    return true;
}

HMENU GetMenu(HWND window)
{
    std::lock_guard<std::mutex> w(detail::WindowLock());
    HWND__* o = detail::LiveLocked(window);
    return o ? o->menu : nullptr;
}

// Draws nothing; it reports whether the window is alive and has a menu.
bool DrawMenuBar(HWND window) { return GetMenu(window) != nullptr; }

bool ToolTipCtrl::AddTool(HWND, const char* text, const RECT* rect, uintptr_t id)
{
    // The tip control carries the tool bar's own window handle, so the tips land in the tool bar's
    // model. Without the tool tip style the handle is null and the call fails.
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    if (!m)
        return false;
    Guard g(detail::ControlLock());
    m->tools.push_back(ToolbarModel::Tool{text ? text : "", rect ? *rect : RECT{}, id});
    return true;
}

int ToolTipCtrl::GetToolCount() const
{
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->tools.size()) : 0;
}

bool ToolBarCtrl::Create(uint32_t style, const RECT& rect, HWND parent, int id)
{
    m_hWnd = CreateControl("ToolbarWindow32", style, rect, parent, id);
    if (m_hWnd == nullptr)
        return false;
    auto m = Attach<ToolbarModel>(m_hWnd);
    m->tooltips = (style & TBSTYLE_TOOLTIPS) != 0;
    // Tool bars size themselves: a strip along the top of the parent.
    RECT client;
    GetClientRect(parent, &client);
    // The rectangle passed in does not last: the bar is moved to the parent's top edge, full width
    // and 28 high.
    MoveWindow(m_hWnd, 0, 0, client.right, 28, false);
    m_tips = ToolTipCtrl(m->tooltips ? m_hWnd : nullptr);
    return true;
}

// Adds images by count and returns the index of the first: with 19 images present, adding 5
// returns 19 and leaves 24. Asking for more than the bitmap holds is refused with -1.
int ToolBarCtrl::AddBitmap(int count, uintptr_t bitmapId)
{
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    const int available = BitmapImageCount(LoadBitmapA(nullptr, bitmapId));
    if (!m || count <= 0 || count > available)
        return -1;
    Guard g(detail::ControlLock());
    const int first = m->images;
    m->images += count;
    return first;
}

bool ToolBarCtrl::AddButtons(int count, const TBBUTTON* buttons)
{
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    if (!m || count < 0 || (count > 0 && buttons == nullptr))
        return false;
    Guard g(detail::ControlLock());
    for (int i = 0; i < count; ++i) {
        ToolbarModel::Button b;
        b.separator = (buttons[i].fsStyle & TBSTYLE_SEP) != 0;
        b.image = buttons[i].iBitmap;
        b.command = buttons[i].idCommand;
        b.state = buttons[i].fsState;
        // As the system's tool bar: an index beyond the images added gives a button that shows no
        // image; only a negative one is refused.
        if (!b.separator && b.image < 0)
            return false;
        m->buttons.push_back(b);
    }
    return true;
}

bool ToolBarCtrl::DeleteButton(int index)
{
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || index < 0 || static_cast<std::size_t>(index) >= m->buttons.size())
        return false;
    // A copy, because the erase on the next line destroys the button while its command is still
    // needed to find the tip.
    const ToolbarModel::Button gone = m->buttons[static_cast<std::size_t>(index)];
    m->buttons.erase(m->buttons.begin() + index);
    // As the system's tool bar: the button's tool tip goes with it.
    if (!gone.separator)
        std::erase_if(m->tools,
                      [&](const ToolbarModel::Tool& t) { return t.id == static_cast<uintptr_t>(gone.command); });
    return true;
}

int ToolBarCtrl::GetButtonCount() const
{
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->buttons.size()) : 0;
}

// Positions are not stored but added up from the left: a button is 24 wide, a separator 8. After a
// button and a separator the third item starts at 32 and ends at 56.
bool ToolBarCtrl::GetItemRect(int index, RECT* rect) const
{
    auto m = detail::ModelAs<ToolbarModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || rect == nullptr || index < 0 || static_cast<std::size_t>(index) >= m->buttons.size())
        return false;
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += m->buttons[static_cast<std::size_t>(i)].separator ? 8 : 24;
    const int w = m->buttons[static_cast<std::size_t>(index)].separator ? 8 : 24;
    *rect = RECT{x, 2, x + w, 24};
    return true;
}

ToolTipCtrl* ToolBarCtrl::GetToolTips() { return m_tips.m_hWnd != nullptr ? &m_tips : nullptr; }

bool ToolBarCtrl::DestroyWindow()
{
    // The win:: prefix reaches the free function, which this method's own name hides.
    const bool ok = win::DestroyWindow(m_hWnd);
    // With the handle cleared, later calls find no model and return their failure values.
    m_hWnd = nullptr;
    m_tips = ToolTipCtrl();
    return ok;
}

// The caller's rectangle is ignored: the bar takes a strip of kHeight along the bottom of the
// parent's client area.
bool StatusBarCtrl::Create(uint32_t style, const RECT&, HWND parent, int id)
{
    RECT client;
    if (!GetClientRect(parent, &client))
        return false;
    const RECT r{0, client.bottom - kHeight, client.right, client.bottom};
    m_hWnd = CreateControl("msctls_statusbar32", style, r, parent, id);
    if (m_hWnd == nullptr)
        return false;
    Attach<StatusModel>(m_hWnd);
    return true;
}

// Sets the right edge of each pane. Panes that remain keep their text, new ones start empty, and
// texts beyond the new count are dropped.
bool StatusBarCtrl::SetParts(int count, const int* rightEdges)
{
    auto m = detail::ModelAs<StatusModel>(m_hWnd);
    if (!m || count < 0 || count > 256 || (count > 0 && rightEdges == nullptr))
        return false;
    Guard g(detail::ControlLock());
    m->edges.assign(rightEdges, rightEdges + count);
    m->texts.resize(static_cast<std::size_t>(count));
    return true;
}

int StatusBarCtrl::GetParts() const
{
    auto m = detail::ModelAs<StatusModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->edges.size()) : 0;
}

bool StatusBarCtrl::SetText(const char* text, int pane, int)
{
    auto m = detail::ModelAs<StatusModel>(m_hWnd);
    {
        // The lock covers the change of the text and ends with this block, before the window layer
        // is asked to repaint.
        Guard g(detail::ControlLock());
        if (!m || pane < 0 || static_cast<std::size_t>(pane) >= m->texts.size())
            return false;
        m->texts[static_cast<std::size_t>(pane)] = text ? text : "";
    }
    // The new text is drawn: on a desktop the bar would go on showing the old one.
    InvalidateRect(m_hWnd, nullptr, true);
    return true;
}

std::string StatusBarCtrl::GetText(int pane) const { return platform::test::StatusText(m_hWnd, pane); }

// A pane starts where its left neighbour ends. With edges 100, 250 and -1 in a client area 800
// wide, pane 1 spans 100 to 250 and pane 2 spans 250 to 800.
bool StatusBarCtrl::GetRect(int pane, RECT* rect) const
{
    auto m = detail::ModelAs<StatusModel>(m_hWnd);
    RECT client;
    if (!m || rect == nullptr || !GetClientRect(m_hWnd, &client))
        return false;
    Guard g(detail::ControlLock());
    if (pane < 0 || static_cast<std::size_t>(pane) >= m->edges.size())
        return false;
    auto edge = [&](int i) {
        return m->edges[static_cast<std::size_t>(i)] < 0 ? client.right : m->edges[static_cast<std::size_t>(i)];
    };
    *rect = RECT{pane == 0 ? 0 : edge(pane - 1), 2, edge(pane), client.bottom};
    return true;
}

bool StatusBarCtrl::MoveWindow(int x, int y, int width, int height, bool repaint)
{
    return win::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

bool StatusBarCtrl::DestroyWindow()
{
    const bool ok = win::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    return ok;
}

bool ProgressCtrl::Create(uint32_t style, const RECT& rect, HWND parent, int id)
{
    m_hWnd = CreateControl("msctls_progress32", style, rect, parent, id);
    if (m_hWnd == nullptr)
        return false;
    Attach<ProgressModel>(m_hWnd);
    return true;
}

// A high below low gives an empty range at low, and the position is pulled into the new range so
// that it stays valid.
void ProgressCtrl::SetRange(int low, int high)
{
    if (auto m = detail::ModelAs<ProgressModel>(m_hWnd)) {
        Guard g(detail::ControlLock());
        m->low = low;
        m->high = std::max(low, high);
        m->pos = std::clamp(m->pos, m->low, m->high);
    }
}

int ProgressCtrl::SetStep(int step)
{
    auto m = detail::ModelAs<ProgressModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return 0;
    const int before = m->step;
    m->step = step;
    return before;
}

// Advances by the step and returns the position before it. Passing the end wraps: in 0 to 100, 90
// plus 30 gives 20, while landing exactly on 100 stays there. A negative step stops at low instead
// of wrapping.
int ProgressCtrl::StepIt()
{
    auto m = detail::ModelAs<ProgressModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return 0;
    const int before = m->pos;
    // Worked out in 64 bits, so a large position plus a large step cannot overflow.
    const long long next = static_cast<long long>(m->pos) + m->step;
    const long long range = static_cast<long long>(m->high) - m->low;
    if (next > m->high)
        m->pos = range > 0 ? static_cast<int>(m->low + (next - m->low) % range) : m->low;
    else
        m->pos = next < m->low ? m->low : static_cast<int>(next);
    return before;
}

int ProgressCtrl::SetPos(int position)
{
    auto m = detail::ModelAs<ProgressModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return 0;
    const int before = m->pos;
    // An out-of-range position is moved to the nearest end, not refused.
    m->pos = std::clamp(position, m->low, m->high);
    return before;
}

int ProgressCtrl::GetPos() const
{
    auto m = detail::ModelAs<ProgressModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? m->pos : 0;
}

void ProgressCtrl::GetRange(int& low, int& high) const
{
    auto m = detail::ModelAs<ProgressModel>(m_hWnd);
    Guard g(detail::ControlLock());
    low = m ? m->low : 0;
    high = m ? m->high : 0;
}

bool ProgressCtrl::DestroyWindow()
{
    const bool ok = win::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    return ok;
}

bool SetScrollRange(HWND window, int bar, int minimum, int maximum, bool)
{
    // Declared before the guard and so destroyed after it: the lock is released before this hold
    // on the model is dropped. The other scroll calls follow the same order.
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    ScrollState* s = ScrollOf(window, bar, h);
    if (s == nullptr)
        return false;
    s->min = minimum;
    s->max = std::max(minimum, maximum);
    Clamp(*s);
    return true;
}

bool GetScrollRange(HWND window, int bar, int* minimum, int* maximum)
{
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    ScrollState* s = ScrollOf(window, bar, h);
    if (s == nullptr)
        return false;
    // Either pointer may be null when the caller wants just one end.
    if (minimum)
        *minimum = s->min;
    if (maximum)
        *maximum = s->max;
    return true;
}

// Returns the position from before the call, not the one stored. With a range of 0 to 100 and a
// page of 10, asking for 95 stores 91.
int SetScrollPos(HWND window, int bar, int position, bool)
{
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    ScrollState* s = ScrollOf(window, bar, h);
    if (s == nullptr)
        return 0;
    const int before = s->pos;
    s->pos = position;
    Clamp(*s);
    return before;
}

int GetScrollPos(HWND window, int bar)
{
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    ScrollState* s = ScrollOf(window, bar, h);
    return s ? s->pos : 0;
}

// Applies the masked fields and returns the resulting position.
int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, bool)
{
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    ScrollState* s = ScrollOf(window, bar, h);
    if (s == nullptr || info == nullptr)
        return 0;
    if (info->fMask & SIF_RANGE) {
        s->min = info->nMin;
        s->max = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE)
        s->page = info->nPage;
    if (info->fMask & SIF_POS)
        s->pos = info->nPos;
    if (info->fMask & SIF_TRACKPOS)
        s->track = info->nTrackPos;
    // Clamped once, after the range, page and position are in, so a new position is judged by the
    // new limits. A larger page alone can also move the position back.
    Clamp(*s);
    return s->pos;
}

bool GetScrollInfo(HWND window, int bar, SCROLLINFO* info)
{
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    ScrollState* s = ScrollOf(window, bar, h);
    if (s == nullptr || info == nullptr)
        return false;
    // The fields are filled whatever the mask says.
    info->nMin = s->min;
    info->nMax = s->max;
    info->nPage = s->page;
    info->nPos = s->pos;
    info->nTrackPos = s->track;
    return true;
}

int GetScrollLimit(HWND bar)
{
    std::shared_ptr<ScrollModel> h;
    Guard g(detail::ControlLock());
    // Concerns a scroll bar that is a window of its own, hence SB_CTL; a window's built-in bars
    // are not consulted.
    ScrollState* s = ScrollOf(bar, SB_CTL, h);
    return s ? Limit(*s) : 0;
}

} // namespace platform::win

namespace platform::win::detail {

// Copies buttons and tips into plain lists, so the caller can draw without the lock. On failure
// both lists are left as they were.
bool ViewToolbar(HWND toolbar, std::vector<ToolbarButtonView>* buttons, std::vector<ToolTipView>* tips)
{
    auto m = ModelAs<ToolbarModel>(toolbar);
    if (!m)
        return false;
    ToolBarCtrl bar;
    bar.m_hWnd = toolbar;
    std::lock_guard<std::recursive_mutex> g(ControlLock());
    buttons->clear();
    tips->clear();
    for (size_t i = 0; i < m->buttons.size(); ++i) {
        ToolbarButtonView v;
        // GetItemRect takes the control lock again on this thread, which works because that mutex
        // is recursive. A temporary tool bar object lends it the handle.
        bar.GetItemRect(static_cast<int>(i), &v.rect);
        v.command = m->buttons[i].command;
        v.image = m->buttons[i].image;
        v.separator = m->buttons[i].separator;
        v.enabled = (m->buttons[i].state & TBSTATE_ENABLED) != 0;
        buttons->push_back(v);
    }
    for (const auto& t : m->tools)
        tips->push_back(ToolTipView{t.rect, t.text});
    return true;
}

// Reads the three values under one lock, so they belong together; they are untouched when the
// window has no progress model.
bool ViewProgress(HWND bar, int* low, int* high, int* position)
{
    auto m = ModelAs<ProgressModel>(bar);
    if (!m)
        return false;
    std::lock_guard<std::recursive_mutex> g(ControlLock());
    *low = m->low;
    *high = m->high;
    *position = m->pos;
    return true;
}

} // namespace platform::win::detail

namespace platform::test {

using namespace platform::win;

std::string MenuDump(HMENU menu)
{
    // Held over the whole walk, because the dump follows submenu pointers that another thread
    // could otherwise delete. A dead or null menu gives an empty string.
    Guard g(detail::ControlLock());
    std::string out;
    DumpMenu(menu, 0, out);
    return out;
}

std::string MenuDump(HWND window) { return MenuDump(GetMenu(window)); }

// Lists buttons and separators in bar order, then the tool tips with their ids and rectangles. An
// empty bar and a window that is no tool bar both give an empty string.
std::string ToolbarDump(HWND toolbar)
{
    auto m = detail::ModelAs<ToolbarModel>(toolbar);
    if (!m)
        return "";
    Guard g(detail::ControlLock());
    std::string out;
    char buf[160];
    for (const auto& b : m->buttons) {
        if (b.separator)
            out += "separator\n";
        else {
            std::snprintf(buf, sizeof buf, "button id=%d image=%d state=0x%x\n", b.command, b.image, b.state);
            out += buf;
        }
    }
    for (const auto& t : m->tools) {
        std::snprintf(buf, sizeof buf, " id=%llu rect=%d,%d,%d,%d\n", static_cast<unsigned long long>(t.id),
                      t.rect.left, t.rect.top, t.rect.right, t.rect.bottom);
        out += "tool \"" + t.text + "\"" + buf;
    }
    return out;
}

std::string StatusText(HWND statusBar, int pane)
{
    auto m = detail::ModelAs<StatusModel>(statusBar);
    Guard g(detail::ControlLock());
    if (!m || pane < 0 || static_cast<std::size_t>(pane) >= m->texts.size())
        return "";
    return m->texts[static_cast<std::size_t>(pane)];
}

// Posts WM_COMMAND to the first window whose menu holds the command enabled, and returns false
// when none does. The handler runs later, when the receiving thread takes the message from its
// queue.
bool ClickMenu(uint32_t id)
{
    std::vector<std::pair<HWND, HMENU>> withMenus;
    {
        std::lock_guard<std::mutex> w(detail::WindowLock());
        for (HWND h : detail::AllWindowsLocked())
            if (h->menu != nullptr && !h->destroying)
                withMenus.emplace_back(h, h->menu);
    }
    for (auto& [h, menu] : withMenus) {
        bool holds = false;
        {
            Guard g(detail::ControlLock());
            holds = TreeHoldsEnabled(menu, id);
        }
        if (holds)
            return PostMessageA(h, WM_COMMAND, MakeWParam(id, 0), 0);
    }
    return false;
}

// Acts as a scroll bar control does, telling its parent and naming itself in lParam. The stored
// position does not change; the parent's handler has to set it.
bool Scroll(HWND bar, int code, int position)
{
    uint32_t style = 0;
    HWND parent = nullptr;
    {
        std::lock_guard<std::mutex> w(detail::WindowLock());
        HWND__* o = detail::LiveLocked(bar);
        if (o == nullptr || o->parent == nullptr)
            return false;
        style = o->style;
        parent = o->parent;
    }
    const uint32_t message = (style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    // The code goes in the low word and the position in the high word, so 16 bits of the position
    // travel with the message.
    return PostMessageA(parent, message, MakeWParam(static_cast<uint32_t>(code), static_cast<uint32_t>(position)),
                        reinterpret_cast<LPARAM>(bar));
}

// For the bars built into a window: the message goes to the window itself, and lParam is 0 because
// there is no control to name. SB_CTL is therefore refused.
bool Scroll(HWND window, int bar, int code, int position)
{
    if (bar != SB_HORZ && bar != SB_VERT)
        return false;
    return PostMessageA(window, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL,
                        MakeWParam(static_cast<uint32_t>(code), static_cast<uint32_t>(position)), 0);
}

} // namespace platform::test
