// The browsing open and save dialog on the Xlib back-end: "Look in:" with the folder and an Up
// button, the list of subfolders and files (name, size, date; a click on a heading sorts, the
// wheel and the keys scroll), the name field, "Files of type:" as a drop-down, Open or Save and
// Cancel, and the reason a name was refused. What it shows and does comes from FileBrowser; this
// file draws it and maps the pointer and keys onto it. Modal on the asking thread, as a box is.
#include "platform/win/x11/x11_display_internal.h"

namespace platform::win::x11::impl {

// State of one open dialog. AskFile keeps it on its stack, FilesKey and FilesPress change it,
// DrawFiles and FilesView read it. chosen is only ever set together with done, so Cancel, Escape
// and the window's close button end the dialog with chosen still false.
struct FilesBox {
    Window xw = 0;
    FileBrowser* model = nullptr;
    std::string caption;
    bool done = false;
    bool chosen = false;
    bool listFocus = true; // else the name field takes the keys
    bool dropOpen = false;
    // The highlighted drop-down entry. It starts at the current type when the list opens and
    // reaches the model only on Enter.
    int dropMark = 0;
    int top = 0; // the first row in view
    // The row of the last single click, or -1 when the next click cannot complete a double click.
    int lastRow = -1;
    // X server time of that click in milliseconds, comparable only with the time of other X
    // events.
    Time lastClick = 0;
};

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 500;
constexpr int kMargin = 12;
constexpr int kLabel = 110; // where the fields right of the labels start
constexpr int kButton = 76;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    // The right and bottom edges are outside: x 10 with width 5 covers 10 to 14. Rows that touch
    // therefore never both claim a pixel.
    bool Has(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Where the parts lie in the dialog, for a font's line height.
struct Layout {
    int line = 0;
    Rect folder, up, list, heading, nameField, confirm, typeBox, cancel, error;
    int sizeLeft = 0, dateLeft = 0;
    // Whole rows only; a partial row at the bottom is not counted. A list 354 high with a heading
    // of 19 and a line of 17 gives 335 / 17 = 19 rows.
    int Rows() const { return (list.height - heading.height) / line; }
    // shown counts from the top of the view, not of the listing, so callers pass the entry index
    // less FilesBox::top.
    int RowTop(int shown) const { return heading.y + heading.height + shown * line; }
    // The drop-down opens upwards over the list, as many entries as fit.
    Rect DropRow(int i, int count) const
    {
        // Entry 0 is the topmost and the last one touches the type box. With three entries that
        // fit and a line of 17, entry 0 starts 51 above the box and entry 2 starts 17 above it.
        const int shown = std::min(count, (typeBox.y - list.y) / line);
        return Rect{typeBox.x, typeBox.y - (shown - i) * line, typeBox.width, line};
    }
};

// Computed anew by drawing, hit testing and FilesView, so the three agree as long as they pass the
// same font. The lower parts are stacked upwards from the bottom edge, the folder field hangs from
// the top, and the list takes what is left between them.
Layout LayoutFor(const XFontStruct* font)
{
    Layout l;
    // For ascent 11 and descent 2 the line is 17 and a field 23. That puts the error at y 471, the
    // type box at 440, the name field at 409 and the list from 45 to 399.
    l.line = font->ascent + font->descent + 4;
    const int field = l.line + 6;
    l.folder = Rect{kLabel, kMargin, kWidth - kLabel - kMargin - kButton - 8, field};
    l.up = Rect{kWidth - kMargin - kButton, kMargin, kButton, field};
    l.error = Rect{kMargin, kHeight - kMargin - l.line, kWidth - 2 * kMargin, l.line};
    l.typeBox = Rect{kLabel, l.error.y - 8 - field, kWidth - kLabel - kMargin - kButton - 8, field};
    l.cancel = Rect{kWidth - kMargin - kButton, l.typeBox.y, kButton, field};
    l.nameField = Rect{kLabel, l.typeBox.y - 8 - field, l.typeBox.width, field};
    l.confirm = Rect{kWidth - kMargin - kButton, l.nameField.y, kButton, field};
    l.list = Rect{kMargin, l.folder.y + field + 10, kWidth - 2 * kMargin,
                  l.nameField.y - 10 - (l.folder.y + field + 10)};
    // Lies inside the list's rectangle, one pixel in from the frame, so a hit test must try the
    // heading before the list.
    l.heading = Rect{l.list.x + 1, l.list.y + 1, l.list.width - 2, l.line + 2};
    // The columns are measured from the right edge with the scroll bar's width taken off, so the
    // bar never covers a date.
    l.dateLeft = l.list.x + l.list.width - kArrow - 130;
    l.sizeLeft = l.dateLeft - 90;
    return l;
}

// Moves a rectangle from dialog to screen coordinates; rootX and rootY are the dialog's origin on
// the root window.
ScreenItem ItemAt(const Rect& r, int rootX, int rootY, std::string text)
{
    ScreenItem item;
    item.text = std::move(text);
    item.x = rootX + r.x;
    item.y = rootY + r.y;
    item.width = r.width;
    item.height = r.height;
    return item;
}

// The trailing slash tells folders from files in FilesView. DrawFiles marks them with square
// brackets instead.
std::string EntryName(const FileBrowser::Entry& e) { return e.folder ? e.name + "/" : e.name; }

} // namespace

// Returns false, with *chosen left untouched, when there is no main window to own the dialog or no
// font to lay it out with. True means the dialog ran; *chosen then tells whether a name was
// accepted, and the name itself stays in the browser.
bool X11Display::AskFile(const char* caption, FileBrowser& browser, bool* chosen)
{
    TopLevel* owner = Find(detail::MainWindow());
    if (owner == nullptr || m_font == nullptr)
        return false;
    FilesBox f;
    // Borrowed from the caller, like the address of f in target below: both have to outlive the
    // RunDialog call.
    f.model = &browser;
    f.caption = caption;
    Target target{owner, Role::Files};
    target.files = &f;
    // m_files is the pointer through which FilesView finds the open dialog.
    RunDialog(owner, caption, kWidth, kHeight, target, m_files, f);
    *chosen = f.chosen;
    return true;
}

// A snapshot of the dialog as text and screen rectangles, built from the same layout and scroll
// position that DrawFiles uses. Without an open dialog or a font it comes back with its default
// values.
FileDialogView X11Display::FilesView()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    FileDialogView v;
    FilesBox* f = m_files;
    if (f == nullptr || m_font == nullptr)
        return v;
    const FileBrowser& m = *f->model;
    v.open = true;
    v.folder = m.Folder();
    v.name = m.Name();
    v.error = m.Error();
    for (const auto& t : m.Types())
        v.types.push_back(t.first);
    // Needs at least one type in the model, with Type() a valid index into the list; DrawFiles
    // relies on the same.
    v.type = v.types[static_cast<size_t>(m.Type())];
    // Name, size and date separated by tabs, for the whole listing and not just the rows in view.
    // A folder leaves the size empty but keeps its tab, so the date stays in the third column.
    for (const FileBrowser::Entry& e : m.Entries())
        v.entries.push_back(EntryName(e) + "\t" + (e.folder ? "" : FileBrowser::SizeText(e.size)) + "\t" +
                            FileBrowser::DateText(e.modified));
    v.selected = m.Selected();
    int rx = 0, ry = 0;
    Window child = 0;
    // Where the dialog's top left corner lies on the screen now, asked of the server because the
    // user may have moved the window.
    XTranslateCoordinates(m_dpy, f->xw, DefaultRootWindow(m_dpy), 0, 0, &rx, &ry, &child);
    const Layout l = LayoutFor(m_font);
    const int count = static_cast<int>(m.Entries().size());
    // Same bounds as the row loop in DrawFiles, so only rows that are on screen get a rectangle.
    for (int i = f->top; i < count && i - f->top < l.Rows(); ++i)
        v.rows.push_back(ItemAt(Rect{l.list.x, l.RowTop(i - f->top), l.list.width - kArrow, l.line}, rx, ry,
                                EntryName(m.Entries()[static_cast<size_t>(i)])));
    if (f->dropOpen)
        for (int i = 0; i < static_cast<int>(v.types.size()); ++i)
            v.drop.push_back(
                ItemAt(l.DropRow(i, static_cast<int>(v.types.size())), rx, ry, v.types[static_cast<size_t>(i)]));
    v.up = ItemAt(l.up, rx, ry, "Up");
    v.nameField = ItemAt(l.nameField, rx, ry, m.Name());
    v.typeBox = ItemAt(l.typeBox, rx, ry, v.type);
    v.confirm = ItemAt(l.confirm, rx, ry, m.IsOpen() ? "Open" : "Save");
    v.cancel = ItemAt(l.cancel, rx, ry, "Cancel");
    return v;
}

// Paints the whole dialog from the current state. Later parts cover earlier ones, so the order
// counts: list background, heading, frame, rows, and the drop-down last because it lies over the
// list. The text helper uses whatever foreground is set, so a block that changes the colour has to
// put black back for the next.
void X11Display::DrawFiles(FilesBox* f)
{
    const FileBrowser& m = *f->model;
    const Layout l = LayoutFor(m_font);
    XClearWindow(m_dpy, f->xw);
    GC gc = XCreateGC(m_dpy, f->xw, 0, nullptr);
    XSetFont(m_dpy, gc, m_font->fid);
    const unsigned long black = BlackPixel(m_dpy, DefaultScreen(m_dpy));
    const unsigned long white = WhitePixel(m_dpy, DefaultScreen(m_dpy));
    auto text = [&](int x, int y, const std::string& s) {
        const std::string shown = FontText(s);
        // XDrawString wants the baseline, while y is the top of the line; the ascent bridges the
        // two.
        XDrawString(m_dpy, f->xw, gc, x, y + 3 + m_font->ascent, shown.data(), static_cast<int>(shown.size()));
    };
    auto width = [&](const std::string& s) { return XTextWidth(m_font, s.data(), static_cast<int>(s.size())); };
    // The longest tail of s that fits, behind "..." when cut.
    auto fit = [&](const std::string& s, int room) {
        if (width(s) <= room)
            return s;
        std::string tail = s;
        // Cuts from the front, so a long path keeps its last folder and a long name keeps the end
        // being typed. If nothing fits, "..." alone remains.
        while (!tail.empty() && width("..." + tail) > room)
            tail.erase(0, 1);
        return "..." + tail;
    };
    auto field = [&](const Rect& r, const std::string& s, bool focused) {
        XSetForeground(m_dpy, gc, white);
        XFillRectangle(m_dpy, f->xw, gc, r.x, r.y, Positive(r.width), Positive(r.height));
        XSetForeground(m_dpy, gc, black);
        XDrawRectangle(m_dpy, f->xw, gc, r.x, r.y, Positive(r.width - 1), Positive(r.height - 1));
        // The 24 pixels held back leave room for the left inset, the "_" that marks the focus, and
        // the "v" at the right of the type box.
        text(r.x + 4, r.y + 1, fit(s, r.width - 24) + (focused ? "_" : ""));
    };
    auto button = [&](const Rect& r, const char* label) {
        XDrawRectangle(m_dpy, f->xw, gc, r.x, r.y, Positive(r.width - 1), Positive(r.height - 1));
        text(r.x + (r.width - width(label)) / 2, r.y + 1, label);
    };
    auto label = [&](const Rect& beside, const char* s) { text(kMargin, beside.y + 1, s); };

    XSetForeground(m_dpy, gc, black);
    label(l.folder, "Look in:");
    field(l.folder, m.Folder(), false);
    button(l.up, "Up");

    // The list: heading, rows, scroll bar.
    XSetForeground(m_dpy, gc, white);
    XFillRectangle(m_dpy, f->xw, gc, l.list.x, l.list.y, Positive(l.list.width), Positive(l.list.height));
    XSetForeground(m_dpy, gc, Pixel(RGB(212, 208, 200)));
    XFillRectangle(m_dpy, f->xw, gc, l.heading.x, l.heading.y, Positive(l.heading.width), Positive(l.heading.height));
    XSetForeground(m_dpy, gc, black);
    XDrawRectangle(m_dpy, f->xw, gc, l.list.x, l.list.y, Positive(l.list.width - 1), Positive(l.list.height - 1));
    const char* arrow = m.Descending() ? " v" : " ^";
    const FileBrowser::SortKey sort = m.Sort();
    text(l.list.x + 6, l.heading.y, std::string("Name") + (sort == FileBrowser::SortKey::Name ? arrow : ""));
    text(l.sizeLeft, l.heading.y, std::string("Size") + (sort == FileBrowser::SortKey::Size ? arrow : ""));
    text(l.dateLeft, l.heading.y, std::string("Modified") + (sort == FileBrowser::SortKey::Date ? arrow : ""));
    const int count = static_cast<int>(m.Entries().size());
    const int rows = l.Rows();
    for (int i = f->top; i < count && i - f->top < rows; ++i) {
        const FileBrowser::Entry& e = m.Entries()[static_cast<size_t>(i)];
        const int y = l.RowTop(i - f->top);
        const bool marked = i == m.Selected();
        if (marked) {
            // The mark turns grey when the name field has the keys, so the row stays visible
            // without looking active.
            XSetForeground(m_dpy, gc, f->listFocus ? Pixel(RGB(10, 36, 106)) : Pixel(RGB(190, 190, 190)));
            XFillRectangle(m_dpy, f->xw, gc, l.list.x + 2, y, Positive(l.list.width - kArrow - 4), Positive(l.line));
        }
        XSetForeground(m_dpy, gc, marked && f->listFocus ? white : black);
        text(l.list.x + 6, y, fit((e.folder ? "[" + e.name + "]" : e.name), l.sizeLeft - l.list.x - 16));
        if (!e.folder) {
            const std::string size = FileBrowser::SizeText(e.size);
            // Right-aligned, so sizes of different length end at the same place, 16 pixels before
            // the date.
            text(l.dateLeft - 16 - width(size), y, size);
        }
        text(l.dateLeft, y, FileBrowser::DateText(e.modified));
    }
    if (count == 0) {
        XSetForeground(m_dpy, gc, Pixel(RGB(96, 96, 96)));
        text(l.list.x + 6, l.RowTop(0), "No folders and no files of this type here.");
        XSetForeground(m_dpy, gc, black);
    }
    // A bar appears only when rows are hidden, which also keeps count - rows above zero below.
    if (count > rows) {
        const int track = l.list.height - l.heading.height - 4;
        // The thumb's share of the track is the share of rows in view, but never under kArrow.
        // With track 300, 10 rows and 40 entries it is 75 high; at top 30, the last position, it
        // starts at 225 and ends exactly at the track's end.
        const int thumb = std::max(kArrow, track * rows / count);
        const int at = (track - thumb) * f->top / std::max(1, count - rows);
        XSetForeground(m_dpy, gc, Pixel(RGB(160, 160, 160)));
        XFillRectangle(m_dpy, f->xw, gc, l.list.x + l.list.width - kArrow, l.RowTop(0) + at, Positive(kArrow - 2),
                       Positive(thumb));
        XSetForeground(m_dpy, gc, black);
    }

    label(l.nameField, "File name:");
    field(l.nameField, m.Name(), !f->listFocus);
    button(l.confirm, m.IsOpen() ? "Open" : "Save");
    label(l.typeBox, "Files of type:");
    field(l.typeBox, m.Types()[static_cast<size_t>(m.Type())].first, false);
    text(l.typeBox.x + l.typeBox.width - 14, l.typeBox.y + 1, "v");
    button(l.cancel, "Cancel");
    if (!m.Error().empty()) {
        XSetForeground(m_dpy, gc, Pixel(RGB(176, 0, 0)));
        text(l.error.x, l.error.y, fit(m.Error(), l.error.width));
        XSetForeground(m_dpy, gc, black);
    }
    if (f->dropOpen) {
        const int n = static_cast<int>(m.Types().size());
        for (int i = 0; i < n; ++i) {
            const Rect r = l.DropRow(i, n);
            if (r.y < l.list.y)
                continue;
            XSetForeground(m_dpy, gc, i == f->dropMark ? Pixel(RGB(10, 36, 106)) : white);
            XFillRectangle(m_dpy, f->xw, gc, r.x, r.y, Positive(r.width), Positive(r.height));
            XSetForeground(m_dpy, gc, i == f->dropMark ? white : black);
            text(r.x + 4, r.y, m.Types()[static_cast<size_t>(i)].first);
        }
        const Rect first = l.DropRow(0, n);
        XSetForeground(m_dpy, gc, black);
        XDrawRectangle(m_dpy, f->xw, gc, first.x, first.y, Positive(first.width - 1), Positive(l.typeBox.y - first.y));
    }
    XFreeGC(m_dpy, gc);
}

// Handles one X event under the lock, then brings the scroll position back into range and
// repaints. FilesKey and FilesPress may therefore change top, the focus or the listing without
// drawing anything themselves.
void X11Display::FilesEvent(FilesBox* f, XEvent& e)
{
    std::lock_guard<std::recursive_mutex> g(m_lock); // FilesView reads the model from other threads
    switch (e.type) {
    case Expose:
        // Exposures come in a series with count running down to 0; as the whole dialog is
        // repainted, the last one is enough.
        if (e.xexpose.count == 0)
            DrawFiles(f);
        return;
    case KeyPress: FilesKey(f, e.xkey); break;
    case ButtonPress: FilesPress(f, e.xbutton); break;
    case ClientMessage:
        // The window manager's close button arrives as this message and counts as Cancel.
        if (e.xclient.message_type == m_atoms.protocols &&
            static_cast<Atom>(e.xclient.data.l[0]) == m_atoms.deleteWindow)
            f->done = true;
        break;
    default: return;
    }
    // The marked row stays in view.
    const Layout l = LayoutFor(m_font);
    const int count = static_cast<int>(f->model->Entries().size());
    const int selected = f->model->Selected();
    if (selected >= 0 && selected < f->top)
        f->top = selected;
    // With 19 rows, top 0 and row 25 selected, top becomes 7 and row 25 is the last in view.
    if (selected >= f->top + l.Rows())
        f->top = selected - l.Rows() + 1;
    // The inner limit stops at the last full page and the outer one at 0. A listing shorter than
    // the view makes count - Rows() negative, and the outer max turns that into 0.
    f->top = std::max(0, std::min(f->top, count - l.Rows()));
    if (f->done)
        PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0); // ends the dialog's wait
    else
        DrawFiles(f);
    XFlush(m_dpy);
}

void X11Display::FilesKey(FilesBox* f, XKeyEvent& k)
{
    FileBrowser& m = *f->model;
    // Index 0 is the key without Shift or other modifiers; the typed characters are fetched
    // separately further down.
    const KeySym sym = XLookupKeysym(&k, 0);
    const int count = static_cast<int>(m.Entries().size());
    auto finish = [&](FileBrowser::Outcome o) {
        if (o == FileBrowser::Outcome::Chosen)
            f->chosen = f->done = true;
    };
    // An open drop-down takes all keys, so Escape closes only the list here and not the dialog.
    if (f->dropOpen) {
        const int n = static_cast<int>(m.Types().size());
        if (sym == XK_Up)
            f->dropMark = std::max(0, f->dropMark - 1);
        else if (sym == XK_Down)
            f->dropMark = std::min(n - 1, f->dropMark + 1);
        else if (sym == XK_Return || sym == XK_KP_Enter) {
            m.ChooseType(f->dropMark);
            // Another type means another listing, so the old scroll position has no meaning.
            f->top = 0;
            f->dropOpen = false;
        } else if (sym == XK_Escape)
            f->dropOpen = false;
        return;
    }
    // One row less than a full page, so the last row in view is still there after paging. The max
    // keeps the step at 1 or more in a very low list.
    const int page = std::max(1, LayoutFor(m_font).Rows() - 1);
    switch (sym) {
    case XK_Escape: f->done = true; return;
    case XK_Return:
    case XK_KP_Enter:
        // A marked row is acted on only while the list has the focus; otherwise the name in the
        // field decides.
        finish(f->listFocus && m.Selected() >= 0 ? m.Activate(m.Selected()) : m.Confirm());
        // Still open without an error is taken as a changed listing, which starts at the top.
        // After a refused name the view stays where it was.
        if (!f->done && m.Error().empty())
            f->top = 0;
        return;
    case XK_BackSpace:
        // In the name field this removes the last character. In the list, or with the name already
        // empty, it goes to the parent folder.
        if (!f->listFocus && !m.Name().empty())
            m.SetName(m.Name().substr(0, m.Name().size() - 1));
        else if (m.Up())
            f->top = 0;
        return;
    case XK_Tab:
    case XK_ISO_Left_Tab:
        // From the name field, Tab first tries to complete the name, and the focus moves only if
        // there was nothing to complete.
        if (f->listFocus || !m.Complete())
            f->listFocus = !f->listFocus;
        return;
    case XK_Up:
        f->listFocus = true;
        m.Click(std::max(0, m.Selected() - 1));
        return;
    case XK_Down:
        f->listFocus = true;
        // A negative Selected() means no marked row, so the first Down marks row 0 of a filled
        // list.
        m.Click(std::min(count - 1, m.Selected() + 1));
        return;
    case XK_Page_Up:
        f->listFocus = true;
        m.Click(std::max(0, m.Selected() - page));
        return;
    case XK_Page_Down:
        f->listFocus = true;
        m.Click(std::min(count - 1, m.Selected() + page));
        return;
    case XK_Home:
        f->listFocus = true;
        m.Click(0);
        return;
    case XK_End:
        f->listFocus = true;
        m.Click(count - 1);
        return;
    default: break;
    }
    char typed[16];
    KeySym ignored = 0;
    // Xlib returns a length and does not end the text with a zero, so only the first n bytes may
    // be read.
    const int n = XLookupString(&k, typed, sizeof typed, &ignored, nullptr);
    // Typing in the field appends, while typing from the list replaces the old name.
    std::string name = f->listFocus ? std::string() : m.Name();
    bool added = false;
    for (int i = 0; i < n; ++i)
        if (static_cast<unsigned char>(typed[i]) >= 0x20 && typed[i] != 0x7F) {
            name += typed[i];
            added = true;
        }
    if (added) {
        f->listFocus = false; // typing starts a new name in the field
        m.SetName(name);
    }
}

void X11Display::FilesPress(FilesBox* f, const XButtonEvent& b)
{
    FileBrowser& m = *f->model;
    const Layout l = LayoutFor(m_font);
    const int count = static_cast<int>(m.Entries().size());
    if (b.button == Button4 || b.button == Button5) {
        // Three rows a notch. X reports the wheel as buttons 4 (up) and 5 (down).
        f->top = std::max(0, std::min(count - l.Rows(), f->top + (b.button == Button4 ? -3 : 3)));
        return;
    }
    if (b.button != Button1)
        return;
    if (f->dropOpen) {
        const int n = static_cast<int>(m.Types().size());
        for (int i = 0; i < n; ++i)
            if (l.DropRow(i, n).Has(b.x, b.y)) {
                m.ChooseType(i);
                f->top = 0;
            }
        // A press outside the entries also ends here: it closes the drop-down and does not reach
        // the part under the pointer.
        f->dropOpen = false;
        return;
    }
    // The order of the tests matters further down: the heading and the scroll bar both lie inside
    // the list's rectangle, so they come before the rows.
    if (l.typeBox.Has(b.x, b.y)) {
        f->dropOpen = true;
        f->dropMark = m.Type();
    } else if (l.up.Has(b.x, b.y)) {
        if (m.Up())
            f->top = 0;
    } else if (l.confirm.Has(b.x, b.y)) {
        if (m.Confirm() == FileBrowser::Outcome::Chosen)
            f->chosen = f->done = true;
    } else if (l.cancel.Has(b.x, b.y)) {
        f->done = true;
    } else if (l.nameField.Has(b.x, b.y)) {
        f->listFocus = false;
    } else if (l.heading.Has(b.x, b.y)) {
        // Tested from the right, because an x beyond dateLeft is also beyond sizeLeft.
        m.SortBy(b.x >= l.dateLeft   ? FileBrowser::SortKey::Date
                 : b.x >= l.sizeLeft ? FileBrowser::SortKey::Size
                                     : FileBrowser::SortKey::Name);
    } else if (b.x >= l.list.x + l.list.width - kArrow && l.list.Has(b.x, b.y)) {
        const int rows = l.Rows();
        // The bar only pages: the upper half of the list's height goes back a screenful and the
        // lower half forward, wherever the thumb is.
        f->top = std::max(0, std::min(count - rows, f->top + (b.y < l.list.y + l.list.height / 2 ? -rows : rows)));
    } else if (l.list.Has(b.x, b.y) && b.y >= l.RowTop(0)) {
        f->listFocus = true;
        // With top 5 and a line of 17, a press 40 pixels below the heading hits row 5 + 40 / 17 =
        // 7.
        const int row = f->top + (b.y - l.RowTop(0)) / l.line;
        if (row >= count)
            return;
        const bool twice = row == f->lastRow && b.time - f->lastClick < static_cast<Time>(kDoubleClickMs);
        // Forgetting the row after a double click makes a quick third press count as a new first
        // one.
        f->lastRow = twice ? -1 : row;
        f->lastClick = b.time;
        if (!twice) {
            m.Click(row);
        } else if (m.Activate(row) == FileBrowser::Outcome::Chosen) {
            f->chosen = f->done = true;
        } else if (m.Error().empty()) {
            f->top = 0;
        }
    }
}

} // namespace platform::win::x11::impl
