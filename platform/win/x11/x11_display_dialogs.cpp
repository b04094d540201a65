// Dialogs on the Xlib back-end: a dialog's X window with its controls laid out from the template's
// dialog units, its keys (Enter, Escape, Tab), the list views with their rows, clicks and in-place
// edits of a row's name, and the drawing of push buttons, labels and lists.
#include "platform/win/x11/x11_display_internal.h"

namespace platform::win::x11::impl {

// The size is asked of the X server on each call, so it follows what the window really has now.
// When the query fails the result is a default Size.
X11Display::Size X11Display::SizeOf(Child* c)
{
    XWindowAttributes a{};
    if (XGetWindowAttributes(m_dpy, c->xw, &a) == 0)
        return Size{};
    return Size{a.width, a.height};
}

// A dialog's window rectangles are kept in dialog units, so they are scaled here by the factors
// CreateDialogTop measured; for a null or ordinary top level they come back unchanged. Edges are
// scaled rather than widths, so two controls that share an edge in units still share it in pixels.
// With sx 1.5, a left of 7 gives 10.5, cut to 10.
RECT X11Display::PixelRect(TopLevel* t, HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    if (t == nullptr || !t->dialog)
        return r;
    return RECT{static_cast<int>(r.left * t->sx), static_cast<int>(r.top * t->sy), static_cast<int>(r.right * t->sx),
                static_cast<int>(r.bottom * t->sy)};
}

// Builds the frame, the client window inside it and the window manager's hints, then hands the new
// TopLevel to Adopt. A dialog that is itself the main window has no owner; for others the main
// window must already have its TopLevel.
void X11Display::CreateDialogTop(HWND window)
{
    const HWND main = detail::MainWindow();
    TopLevel* owner = main == window ? nullptr : Find(main);
    // Without a font the dialog units can't be measured, a second call for the same window must
    // not make a second frame, and a dialog whose main window isn't known here has no frame to be
    // transient for.
    if (m_font == nullptr || Find(window) != nullptr || (owner == nullptr && main != window))
        return;
    auto* t = new TopLevel;
    t->hwnd = window;
    t->dialog = true;
    // Dialog units: a quarter of the average character width, an eighth of its height.
    t->sx = XTextWidth(m_font, "x", 1) / 4.0;
    // A font with ascent 10 and descent 3 gives 13 / 8 = 1.625 pixels for each vertical unit; an x
    // 6 pixels wide gives 1.5 for each horizontal one. Both stay fractional, since rounding them
    // here would add up across a wide dialog.
    t->sy = (m_font->ascent + m_font->descent) / 8.0;
    RECT r{};
    GetClientRect(window, &r);
    // The client rectangle is in dialog units too: 200 units at 1.5 make a window 300 pixels wide.
    t->width = static_cast<int>(r.right * t->sx);
    t->height = static_cast<int>(r.bottom * t->sy);
    const int screen = DefaultScreen(m_dpy);
    XSetWindowAttributes a{};
    a.background_pixel = Pixel(RGB(212, 208, 200));
    // The frame takes keys, focus and size changes, while the client below selects only exposure.
    // Keys therefore arrive at the frame, whichever control is meant, and DialogKey sorts them
    // out.
    a.event_mask = StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask;
    t->frame = XCreateWindow(m_dpy, RootWindow(m_dpy, screen), (DisplayWidth(m_dpy, screen) - t->width) / 2,
                             (DisplayHeight(m_dpy, screen) - t->height) / 2, Positive(t->width), Positive(t->height), 0,
                             CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    a.event_mask = ExposureMask;
    t->client = XCreateWindow(m_dpy, t->frame, 0, 0, Positive(t->width), Positive(t->height), 0, CopyFromParent,
                              InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    // The client is mapped inside a frame that isn't mapped yet, so nothing shows until the frame
    // itself is.
    XMapWindow(m_dpy, t->client);
    char title[512];
    GetWindowTextA(window, title, sizeof title);
    XStoreName(m_dpy, t->frame, title);
    SetUtf8Name(t->frame, title);
    if (owner != nullptr)
        XSetTransientForHint(m_dpy, t->frame, owner->frame);
    // With this protocol set the window manager sends a message when the user closes the dialog;
    // without it, it would usually cut the whole connection to the X server.
    XSetWMProtocols(m_dpy, t->frame, &m_atoms.deleteWindow, 1);
    const Atom type = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Format 32 means an array of long to Xlib, whatever the size of a long, and an Atom is an
    // unsigned long, so its address can be passed as it is.
    XChangeProperty(m_dpy, t->frame, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    SetPid(t->frame);
    Adopt(window, t);
    if (owner == nullptr)
        m_thread.store(GetWindowThreadId(window), std::memory_order_release);
    Sent();
}

// Shares the window's width among the columns in proportion to their set widths. columnLeft gets
// one entry more than there are columns, the last being the right edge, so columnLeft[1] exists
// even for a list with no columns; ListClick and the drawing of an edit rely on that.
X11Display::ListLayout X11Display::LayoutOf(Child* c, const ListCtrl& l)
{
    ListLayout out;
    out.rowHeight = RowHeight();
    const int columns = std::max(l.GetColumnCount(), 1);
    const Size size = SizeOf(c);
    std::vector<int> widths;
    int total = 0;
    for (int i = 0; i < columns; ++i) {
        // A width of at least 1 keeps total above zero for the division below.
        const int w = std::max(l.GetColumnWidth(i), 1);
        widths.push_back(w);
        total += w;
    }
    int x = 0;
    for (int i = 0; i < columns; ++i) {
        out.columnLeft.push_back(x);
        // Widths 100 and 50 in a window of 300 pixels give left edges 0 and 200. The product is
        // taken in long long so that large widths can't overflow before the division.
        x += static_cast<int>(static_cast<long long>(widths[static_cast<size_t>(i)]) * size.width / total);
    }
    // The right edge is set outright, so pixels lost by rounding down fall to the last column.
    out.columnLeft.push_back(size.width);
    return out;
}

// Sorts a click into one of five cases, tested in this order: Shift extends, Control toggles, a
// quick repeat is a double click, a slow repeat on the name starts an edit, and the rest is a
// plain selection.
void X11Display::ListClick(Child* c, const XButtonEvent& b)
{
    ListCtrl l(c->hwnd);
    const ListLayout layout = LayoutOf(c, l);
    // With rows 18 pixels high, y 10 gives -1, the heading, and y 40 gives 2 - 1 = row 1.
    const int row = b.y / layout.rowHeight - 1; // the heading is the first row
    // This comes before the range check, so a click on the heading or below the last row ends the
    // edit as well.
    if (m_editList != nullptr)
        EndEdit(true); // a click elsewhere ends an edit as Enter does
    if (row < 0 || row >= l.GetItemCount())
        return;
    const bool again = c->lastRow == row && b.time - c->lastClick <= kDoubleClickMs;
    // Read before the cases below change the selection; afterwards a first click could pass for a
    // second one.
    const bool wasOnlySelected = l.IsItemSelected(row) && l.GetSelectedCount() == 1;
    if (b.state & ShiftMask) {
        // The range runs from the first selected row, or from the clicked row when none is
        // selected. With row 2 selected, Shift and a click on row 5 select 2 to 5, and a further
        // one on row 3 leaves 2 to 3.
        int anchor = l.GetNextSelectedItem(-1);
        if (anchor < 0)
            anchor = row;
        for (int i = 0; i < l.GetItemCount(); ++i)
            l.SetItemSelected(i, (i >= std::min(anchor, row) && i <= std::max(anchor, row)));
        platform::test::ClickList(c->hwnd, row, false, true);
    } else if (b.state & ControlMask) {
        if (l.IsItemSelected(row))
            l.SetItemSelected(row, false);
        else
            l.SetItemSelected(row, true);
        // The row has been toggled by now, so -1 is passed when the click has just deselected it.
        platform::test::ClickList(c->hwnd, l.IsItemSelected(row) ? row : -1, false, true);
    } else if (again) {
        platform::test::ClickList(c->hwnd, row, true, false);
    } else if (wasOnlySelected && b.x < layout.columnLeft[1]) {
        StartEdit(c, row); // a second, slower click on the selected row's name
    } else {
        platform::test::ClickList(c->hwnd, row, false, false);
    }
    // A double click forgets its row, so a third quick click isn't taken for another double click.
    c->lastRow = again ? -1 : row;
    c->lastClick = b.time;
    c->MarkStale();
}

// There is one edit at a time for the whole display, held in m_editList, m_editRow and m_editText.
// The text starts as the row's current name and reaches the list only through EndEdit.
void X11Display::StartEdit(Child* list, int row)
{
    ListCtrl l(list->hwnd);
    m_editList = list;
    m_editRow = row;
    m_editText = l.GetItemText(row, 0);
    list->MarkStale();
    DrawControl(list);
}

// Passes the typed name on when keep is true and null when the edit is given up. Does nothing when
// no edit is running.
void X11Display::EndEdit(bool keep)
{
    Child* list = m_editList;
    if (list == nullptr)
        return;
    // Cleared before the result is passed on, so a call back into EndEdit meanwhile returns at
    // once instead of ending the same edit twice.
    m_editList = nullptr;
    const std::string text = m_editText;
    platform::test::EndLabelEdit(list->hwnd, m_editRow, keep ? text.c_str() : nullptr);
    list->MarkStale();
}

Child* X11Display::FirstList(TopLevel* t)
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (auto& [hwnd, c] : m_children)
        if (c->top == t && c->kind == Kind::List)
            return c;
    return nullptr;
}

// Offers a key to each possible taker in turn: a running name edit, an open drop-down list, Tab,
// the default button, the focused field, and last Escape and F2 for the dialog itself. The order
// matters, as the earlier takers need Enter and Escape for themselves.
void X11Display::DialogKey(TopLevel* t, XEvent& e)
{
    if (e.type != KeyPress)
        return;
    XKeyEvent& k = e.xkey;
    // Index 0 gives the key's unshifted symbol, so sym tells which key it was; the characters
    // typed come from XLookupString, which heeds Shift.
    const KeySym sym = XLookupKeysym(&k, 0);
    if (m_editList != nullptr && m_editList->top == t) {
        char text[16];
        KeySym ignored = 0;
        const int n = XLookupString(&k, text, sizeof text, &ignored, nullptr);
        if (sym == XK_Return || sym == XK_KP_Enter) {
            EndEdit(true);
        } else if (sym == XK_Escape) {
            EndEdit(false);
        } else if (sym == XK_BackSpace) {
            if (!m_editText.empty())
                m_editText.pop_back();
        } else {
            for (int i = 0; i < n; ++i)
                if (static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != 0x7F)
                    m_editText += text[i];
        }
        // EndEdit has cleared m_editList if Enter or Escape came, and then there is no edit left
        // to draw.
        if (m_editList != nullptr) {
            m_editList->MarkStale();
            DrawControl(m_editList);
        }
        // The edit swallows every key, so the Enter that ends it doesn't also press the dialog's
        // default button.
        return;
    }
    if (m_drop.xw != 0 && m_drop.combo->top == t && DropKey(sym))
        return;
    if (sym == XK_Tab || sym == XK_ISO_Left_Tab) {
        // Many keyboard layouts give Shift+Tab a symbol of its own, so either sign of it means
        // backwards.
        MoveFocus(t, (k.state & ShiftMask) != 0 || sym == XK_ISO_Left_Tab);
        return;
    }
    const bool enter = sym == XK_Return || sym == XK_KP_Enter;
    // A multi-line edit field with the focus keeps Enter for a line break; elsewhere Enter presses
    // the default button.
    const bool breaksLine = m_focus != nullptr && m_focus->top == t && m_focus->kind == Kind::Edit &&
                            (Style(m_focus->hwnd) & ES_MULTILINE) != 0;
    if (enter && !breaksLine) {
        PressDefault(t);
        return;
    }
    // Escape passes the field by, so it cancels the dialog wherever the focus is. Other keys, F2
    // included, stop at the focused field.
    if (m_focus != nullptr && m_focus->top == t && sym != XK_Escape) {
        FieldKey(m_focus, k, sym);
        return;
    }
    if (sym == XK_Escape) {
        // The dialog gets the same command as from a click on its Cancel button, but with no
        // control handle.
        SendMessageA(t->hwnd, WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
    } else if (sym == XK_F2) {
        if (Child* list = FirstList(t)) {
            const int row = ListCtrl(list->hwnd).GetNextSelectedItem(-1);
            if (row >= 0)
                StartEdit(list, row);
        }
    }
}

// Draws one control by its kind with the GC it is given. The font must be loaded, since it is used
// without a check.
void X11Display::DrawDialogControl(Child* c, GC gc, const Size& size, const std::string& text, bool enabled)
{
    const unsigned long black = BlackPixel(m_dpy, DefaultScreen(m_dpy));
    const int lineHeight = m_font->ascent + m_font->descent + 2;
    if (c->kind == Kind::PushButton) {
        XSetForeground(m_dpy, gc, Pixel(RGB(64, 64, 64)));
        // XDrawRectangle covers one pixel more than the width and height it is given, hence the 1
        // taken off to keep the right and bottom lines inside the window.
        XDrawRectangle(m_dpy, c->xw, gc, 0, 0, Positive(size.width - 1), Positive(size.height - 1));
        XSetForeground(m_dpy, gc, enabled ? black : Pixel(RGB(140, 140, 140)));
        const int tw = XTextWidth(m_font, text.data(), static_cast<int>(text.size()));
        // The y is the text's baseline: height 24, ascent 10 and descent 3 give 31 / 2 = 15, so
        // the text spans 5 to 18.
        XDrawString(m_dpy, c->xw, gc, (size.width - tw) / 2, (size.height + m_font->ascent - m_font->descent) / 2,
                    text.data(), static_cast<int>(text.size()));
    } else if (c->kind == Kind::Label && text.empty() && size.height <= 4) {
        // A label without text and at most 4 pixels high is drawn as a dividing line.
        DrawSeparator(m_dpy, c->xw, gc, size.width, size.height);
    } else if (c->kind == Kind::Edit || c->kind == Kind::Combo) {
        const FieldLook look = FieldLookOf(c, text, enabled);
        if (c->kind == Kind::Edit)
            DrawEdit(m_dpy, c->xw, gc, m_font, size.width, size.height, look);
        else
            DrawCombo(m_dpy, c->xw, gc, m_font, size.width, size.height, look);
    } else if (c->kind == Kind::Radio) {
        DrawRadio(m_dpy, c->xw, gc, m_font, size.width, size.height, text, enabled,
                  IsDlgButtonChecked(GetParent(c->hwnd), GetDlgCtrlID(c->hwnd)) == BST_CHECKED);
    } else if (c->kind == Kind::Label) {
        XSetForeground(m_dpy, gc, black);
        int y = m_font->ascent;
        for (const std::string& l : WrapText(m_font, text, size.width)) {
            if (y > size.height)
                break;
            XDrawString(m_dpy, c->xw, gc, 0, y, l.data(), static_cast<int>(l.size()));
            y += lineHeight;
        }
    } else if (c->kind == Kind::List) {
        ListCtrl l(c->hwnd);
        const ListLayout layout = LayoutOf(c, l);
        XSetForeground(m_dpy, gc, Pixel(RGB(255, 255, 255)));
        // The fill starts below the heading row, which keeps the window's own background.
        XFillRectangle(m_dpy, c->xw, gc, 0, layout.rowHeight, Positive(size.width), Positive(size.height));
        const int columns = l.GetColumnCount();
        for (int col = 0; col < columns; ++col) {
            const std::string h = l.GetColumnHeading(col);
            XSetForeground(m_dpy, gc, black);
            XDrawString(m_dpy, c->xw, gc, layout.columnLeft[static_cast<size_t>(col)] + 3, 2 + m_font->ascent, h.data(),
                        static_cast<int>(h.size()));
        }
        for (int row = 0; row < l.GetItemCount(); ++row) {
            // Row 0 lies under the heading, the inverse of the sum in ListClick: with rows 18 high
            // it starts at 18.
            const int top = (row + 1) * layout.rowHeight;
            const bool selected = l.IsItemSelected(row);
            if (selected) {
                XSetForeground(m_dpy, gc, Pixel(RGB(0, 0, 128)));
                XFillRectangle(m_dpy, c->xw, gc, 0, top, Positive(size.width), Positive(layout.rowHeight));
            }
            // The row's picture before its first cell, when the list has pictures.
            int indent = 0;
            if (const ImageList* images = l.GetImageList(LVSIL_SMALL)) {
                const int image = l.GetItemImage(row);
                if (image >= 0 && image < images->GetImageCount())
                    DrawPicture(m_dpy, c->xw, gc, 2, top + (layout.rowHeight - images->Height()) / 2, images->Width(),
                                images->Height(), images->Pixels(image));
                // The indent applies even to a row without a valid picture, so that the names stay
                // lined up.
                indent = images->Width() + 2;
            }
            // A list with no columns still shows its first cell, for which LayoutOf has made one
            // column.
            for (int col = 0; col < std::max(columns, 1); ++col) {
                const std::string cell = l.GetItemText(row, col);
                XSetForeground(m_dpy, gc, selected ? Pixel(RGB(255, 255, 255)) : black);
                XDrawString(m_dpy, c->xw, gc, layout.columnLeft[static_cast<size_t>(col)] + 3 + (col == 0 ? indent : 0),
                            top + 2 + m_font->ascent, cell.data(), static_cast<int>(cell.size()));
            }
            // The edit box is painted last, over the name and any selection colour. Fill and
            // outline cover the same pixels: with right at 100, both run from 1 to 98, as the
            // outline adds one to its width.
            if (m_editList == c && m_editRow == row) {
                const int right = layout.columnLeft[1];
                XSetForeground(m_dpy, gc, Pixel(RGB(255, 255, 255)));
                XFillRectangle(m_dpy, c->xw, gc, 1, top + 1, Positive(right - 2), Positive(layout.rowHeight - 2));
                XSetForeground(m_dpy, gc, black);
                XDrawRectangle(m_dpy, c->xw, gc, 1, top + 1, Positive(right - 3), Positive(layout.rowHeight - 3));
                XDrawString(m_dpy, c->xw, gc, 3, top + 2 + m_font->ascent, m_editText.data(),
                            static_cast<int>(m_editText.size()));
            }
        }
    }
}

// Puts the control's visible state into one string, so that comparing two of them shows a change
// in text, rows, selection, focus or a running edit. A checked, enabled radio button named Yes
// gives "Yes|e|x". The text and enabled state are also returned for the drawing.
std::string X11Display::DialogLook(Child* c, std::string* text, bool* enabled)
{
    char buffer[4096];
    GetWindowTextA(c->hwnd, buffer, sizeof buffer);
    *text = FontText(buffer);
    *enabled = IsWindowEnabled(c->hwnd);
    std::string look = *text + (*enabled ? "|e" : "|d");
    if (c->kind == Kind::List) {
        ListCtrl l(c->hwnd);
        for (int col = 0; col < l.GetColumnCount(); ++col)
            look += "|" + l.GetColumnHeading(col);
        for (int row = 0; row < l.GetItemCount(); ++row) {
            look += l.IsItemSelected(row) ? "\n*" : "\n ";
            for (int col = 0; col < std::max(l.GetColumnCount(), 1); ++col)
                look += l.GetItemText(row, col) + "\t";
        }
        // The edit's text is part of the look, so each character typed changes the string although
        // the list's own item is untouched.
        if (m_editList == c)
            look += "\nedit " + std::to_string(m_editRow) + " " + m_editText;
        if (const ImageList* images = l.GetImageList(LVSIL_SMALL)) {
            // The count is included because a picture added later can make a row's index valid
            // without the index changing.
            look += "\nimages " + std::to_string(images->GetImageCount());
            for (int row = 0; row < l.GetItemCount(); ++row)
                look += " " + std::to_string(l.GetItemImage(row));
        }
    } else if (c->kind == Kind::Radio) {
        look += IsDlgButtonChecked(GetParent(c->hwnd), GetDlgCtrlID(c->hwnd)) == BST_CHECKED ? "|x" : "|o";
    } else if (c->kind == Kind::Edit || c->kind == Kind::Combo) {
        look += m_focus == c ? "|f" : "|-";
    }
    return look;
}

} // namespace platform::win::x11::impl
