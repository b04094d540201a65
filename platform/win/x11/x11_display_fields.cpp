// The dialog fields that take keys on the Xlib back-end: edit fields and combo boxes with the focus
// that moves between them, typing into the focused field, the parent told of each change, and a
// combo box's drop-down list.
#include "platform/win/x11/x11_display_internal.h"

namespace platform::win::x11::impl {

// Gathers what the field drawing needs. The ES_ bits are tested for edit fields only, because the
// same bits of a combo box's style belong to a different set of flags.
FieldLook X11Display::FieldLookOf(Child* c, const std::string& text, bool enabled)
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

// Decides who can hold the focus by click or Tab and who takes typed text: visible, enabled combo
// boxes and edit fields that aren't read-only.
bool X11Display::Typeable(Child* c)
{
    if ((c->kind != Kind::Edit && c->kind != Kind::Combo) || !IsWindowEnabled(c->hwnd) || !Visible(c->hwnd))
        return false;
    return c->kind == Kind::Combo || (Style(c->hwnd) & ES_READONLY) == 0;
}

// Both the field that loses the focus and the one that gains it are marked, as each looks
// different afterwards. Null takes the focus away altogether.
void X11Display::SetFocusTo(Child* c)
{
    Child* old = m_focus;
    m_focus = c;
    if (old != nullptr)
        old->MarkStale();
    if (c != nullptr)
        c->MarkStale();
    Woke();
}

void X11Display::FieldPress(Child* c, const XButtonEvent& b, bool down)
{
    const Size size = SizeOf(c);
    if (c->kind == Kind::Radio) {
        // A radio button acts on release, and only inside its window. X keeps reporting to the
        // pressed window while the button is held, so the release can carry coordinates outside
        // it, negative ones too.
        if (!down && b.x >= 0 && b.y >= 0 && b.x < size.width && b.y < size.height)
            platform::test::PressButton(c->hwnd); // an automatic one checks itself first
        return;
    }
    if (!down || !Typeable(c))
        return;
    SetFocusTo(c);
    // The arrow's strip at the right edge opens the list; a press elsewhere just gives the combo
    // box the focus. With a width of 120 and an arrow of 16, the strip starts at 102.
    if (c->kind == Kind::Combo && b.x >= size.width - ComboArrowWidth(size.height) - 2)
        OpenDrop(c);
}

// The lock covers just the gathering, so callers can send messages to the controls without holding
// it.
std::vector<Child*> X11Display::ChildrenOf(TopLevel* t, std::initializer_list<Kind> kinds)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<Child*> out;
    for (auto& [hwnd, c] : m_children)
        if (c->top == t && std::find(kinds.begin(), kinds.end(), c->kind) != kinds.end())
            out.push_back(c);
    return out;
}

// Looks for Finish, then Next, then OK, and presses the first that is visible, so a hidden wizard
// button doesn't take Enter from the one shown.
void X11Display::PressDefault(TopLevel* t)
{
    const std::vector<Child*> buttons = ChildrenOf(t, {Kind::PushButton});
    for (const int id : {ID_WIZFINISH, ID_WIZNEXT, IDOK})
        for (Child* c : buttons)
            if (GetDlgCtrlID(c->hwnd) == id && Visible(c->hwnd)) {
                platform::test::PressButton(c->hwnd); // a disabled one does nothing
                return;
            }
}

// The Tab order is the reading order: by top edge, then by left. It is worked out anew each time,
// so fields that were shown, hidden or disabled since are accounted for.
void X11Display::MoveFocus(TopLevel* t, bool backwards)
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
    // Steps round in a ring, adding n - 1 rather than subtracting 1 so the remainder can't be
    // negative. With three fields, forward from 2 gives 3 % 3 = 0 and backward from 0 gives 2 % 3
    // = 2. If none has the focus, the first or last field gets it.
    const int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
    // An open list belongs to the field being left, so it closes first.
    CloseDrop();
    SetFocusTo(fields[static_cast<size_t>(next)].second);
}

// Edits at the end of the text: a key appends or removes there, as no caret position is kept. A
// changed text is stored in the window, reported to the parent and drawn; an unchanged one ends
// the call without a message.
void X11Display::FieldKey(Child* c, XKeyEvent& k, KeySym sym)
{
    if (!Typeable(c))
        return;
    char buffer[4096];
    GetWindowTextA(c->hwnd, buffer, sizeof buffer);
    std::string text = buffer;
    const std::string before = text;
    const bool multiLine = c->kind == Kind::Edit && (Style(c->hwnd) & ES_MULTILINE) != 0;
    if (sym == XK_BackSpace) {
        // A line break is stored as two characters and goes as one, so no lone carriage return
        // stays behind. Otherwise LastCharLength gives the bytes to remove, as a UTF-8 character
        // can take several.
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
    c->MarkStale();
    // The parent is told after the text is stored, so a handler that reads the field finds the new
    // text.
    SendMessageA(GetParent(c->hwnd), WM_COMMAND,
                 MakeWParam(static_cast<uint32_t>(GetDlgCtrlID(c->hwnd)), NotifyCode(c)),
                 reinterpret_cast<LPARAM>(c->hwnd));
    DrawControl(c);
}

// Shows the entries in a window of their own under the combo box, one row for each, and closes any
// list already open. A combo box without entries opens nothing, so an open list has at least one.
void X11Display::OpenDrop(Child* combo)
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
    // The list is a child of the root window, so that the dialog doesn't clip it, and needs root
    // coordinates.
    XTranslateCoordinates(m_dpy, combo->xw, DefaultRootWindow(m_dpy), 0, 0, &x, &y, &ignored);
    const Size size = SizeOf(combo);
    XSetWindowAttributes a{};
    // Keeps the window manager from framing or moving the list.
    a.override_redirect = True;
    a.background_pixel = kLight;
    a.border_pixel = kInk;
    a.event_mask = ExposureMask | ButtonPressMask;
    const int height = static_cast<int>(entries.size()) * RowHeight();
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_drop.combo = combo;
    // The border of 1 lies outside the window's width on both sides: a field of 120 gets a list of
    // 118 + 2.
    m_drop.width = size.width - 2;
    m_drop.entries = entries;
    m_drop.xw = XCreateWindow(m_dpy, DefaultRootWindow(m_dpy), x, y + size.height, Positive(m_drop.width),
                              Positive(height), 1, CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &a);
    // Entered before the window is mapped, so that its first Expose already finds the list's
    // target.
    m_targets[m_drop.xw] = Target{combo->top, Role::DropList, combo};
    XMapRaised(m_dpy, m_drop.xw);
    XFlush(m_dpy);
}

// The caller holds m_lock. Resetting m_drop sets xw back to 0, the sign of a closed list, so a
// second call does nothing.
void X11Display::CloseDropLocked()
{
    if (m_drop.xw == 0)
        return;
    m_targets.erase(m_drop.xw);
    XDestroyWindow(m_dpy, m_drop.xw);
    m_drop = DropList{};
    XFlush(m_dpy);
}

void X11Display::CloseDrop()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    CloseDropLocked();
}

void X11Display::DrawDrop()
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

// Closes the list and makes the entry at index the combo box's choice. If SetCurSel returns a
// negative value, the parent gets no message.
void X11Display::Choose(int index)
{
    // Copied first, because CloseDrop resets m_drop and its combo with it.
    Child* combo = m_drop.combo;
    CloseDrop();
    if (combo == nullptr || ComboBox(combo->hwnd).SetCurSel(index) < 0)
        return;
    combo->MarkStale();
    SendMessageA(GetParent(combo->hwnd), WM_COMMAND,
                 MakeWParam(static_cast<uint32_t>(GetDlgCtrlID(combo->hwnd)), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo->hwnd));
    DrawControl(combo);
}

void X11Display::DropEvent(XEvent& e)
{
    // The server may split one exposure into several events; a count of 0 marks the last, so the
    // list is drawn once.
    if (e.type == Expose && e.xexpose.count == 0)
        DrawDrop();
    else if (e.type == ButtonPress && e.xbutton.button == Button1)
        Choose(e.xbutton.y / RowHeight());
}

// Needs an open list, which DialogKey checks first. False hands the key back to DialogKey, so Tab
// can still move the focus, and that closes the list.
bool X11Display::DropKey(KeySym sym)
{
    const int count = static_cast<int>(m_drop.entries.size());
    int at = ComboBox(m_drop.combo->hwnd).GetCurSel();
    if (sym == XK_Escape) {
        CloseDrop();
    } else if (sym == XK_Return || sym == XK_KP_Enter) {
        Choose(at);
    } else if (sym == XK_Down || sym == XK_Up) {
        // With three entries, Down from 2 stays at 2, and from -1, no selection, Down gives 0. Up
        // from -1 is raised to 0 as well.
        at = std::clamp(at + (sym == XK_Down ? 1 : -1), 0, count - 1);
        // Moving through the list sends the parent no message from here; Choose sends it when
        // Enter is pressed.
        ComboBox(m_drop.combo->hwnd).SetCurSel(at);
        m_drop.combo->MarkStale();
        DrawDrop();
    } else {
        return false;
    }
    return true;
}

} // namespace platform::win::x11::impl
