// Message boxes and the one-line question on the Xlib back-end: a window of their own with the text,
// the buttons of the box's kind and, for a question, a line the user types into. A box is modal on
// the thread that asks; the thread's other messages are served while it waits.
#include "platform/win/x11/x11_display_internal.h"

namespace platform::win::x11::impl {

// Blocks until the box is answered. False means that no box could be shown, and the result is then
// left as it was. The text must not be null.
bool X11Display::AskBox(const char* caption, const char* text, uint32_t kind, int* result)
{
    Box b;
    std::string line;
    // The terminator is handled like a line break, so the last line is stored too: "One\r\nTwo"
    // gives "One" and "Two", and an empty text gives one empty line.
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == '\0') {
            b.lines.push_back(line);
            line.clear();
            if (*p == '\0')
                break;
        } else if (*p != '\r') {
            line += *p;
        }
    }
    // Order matters: Enter picks the first choice. The escape value answers for Escape, for the
    // close button and for a wait that ends without an answer. The zeros are places and sizes that
    // RunBox fills in.
    if (kind == MB_OKCANCEL) {
        b.choices = {{"OK", IDOK, 0, 0, 0, 0}, {"Cancel", IDCANCEL, 0, 0, 0, 0}};
        b.escape = IDCANCEL;
    } else if (kind == MB_YESNO) {
        b.choices = {{"Yes", IDYES, 0, 0, 0, 0}, {"No", IDNO, 0, 0, 0, 0}};
        b.escape = IDNO;
    } else {
        b.choices = {{"OK", IDOK, 0, 0, 0, 0}};
        b.escape = IDOK;
    }
    return RunBox(caption, b, result);
}

// True means that the question was shown, not that it was confirmed: Cancel gives true with an
// empty string, just like OK on an empty line.
bool X11Display::AskLine(const char* caption, const std::vector<std::string>& lines, std::string* typed)
{
    Box b;
    b.lines = lines;
    b.entry = true;
    b.choices = {{"OK", IDOK, 0, 0, 0, 0}, {"Cancel", IDCANCEL, 0, 0, 0, 0}};
    b.escape = IDCANCEL;
    int result = IDCANCEL;
    if (!RunBox(caption, b, &result))
        return false;
    *typed = result == IDOK ? b.typed : std::string();
    return true;
}

// Returns a copy, because the box itself lives on the stack of AskBox or AskLine and goes when
// they return.
std::vector<std::string> X11Display::BoxText()
{
    std::lock_guard<std::recursive_mutex> g(m_lock);
    std::vector<std::string> out;
    if (m_box != nullptr) {
        out = m_box->lines;
        if (m_box->entry)
            out.push_back(m_box->typed);
    }
    return out;
}

// Creates the window centred on the screen but does not show it; ShowModal does that. On a screen
// of 1024 by 768, a box of 400 by 200 lands at 312, 284. The owner must not be null.
Window X11Display::DialogWindow(TopLevel* owner, const char* caption, int width, int height, long events)
{
    const int screen = DefaultScreen(m_dpy);
    XSetWindowAttributes a{};
    a.background_pixel = Pixel(RGB(212, 208, 200));
    a.event_mask = events;
    const Window w = XCreateWindow(m_dpy, RootWindow(m_dpy, screen), (DisplayWidth(m_dpy, screen) - width) / 2,
                                   (DisplayHeight(m_dpy, screen) - height) / 2, Positive(width), Positive(height), 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &a);
    XStoreName(m_dpy, w, caption);
    SetUtf8Name(w, caption);
    XSetTransientForHint(m_dpy, w, owner->frame);
    // With this protocol registered, the close button arrives as a ClientMessage that BoxEvent can
    // answer; otherwise the window manager may cut the whole connection.
    XSetWMProtocols(m_dpy, w, &m_atoms.deleteWindow, 1);
    const Atom type = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(m_dpy, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Xlib reads 32-bit property data as an array of long, which is the size of an Atom, so the
    // address can be passed as it is.
    XChangeProperty(m_dpy, w, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dialog), 1);
    return w;
}

// The flag comes by reference because an event handler sets it while messages are served here; a
// copy would never change and the wait would not end.
void X11Display::ShowModal(Window w, const bool& done)
{
    XMapRaised(m_dpy, w);
    Activate(w);
    XFlush(m_dpy);
    ServeMessagesUntil([&] { return done; }); // modal: the thread's other messages go on
}

// Lays the box out, runs it and hands back the answer. Without a main window or a font it returns
// false and shows nothing.
bool X11Display::RunBox(const char* caption, Box& b, int* result)
{
    TopLevel* owner = Find(detail::MainWindow());
    if (owner == nullptr || m_font == nullptr)
        return false;
    const int lineHeight = m_font->ascent + m_font->descent + 2;
    int width = 0;
    for (const std::string& l : b.lines)
        width = std::max(width, XTextWidth(m_font, l.data(), static_cast<int>(l.size())));
    const int buttonWidth = 72, buttonHeight = lineHeight + 8, gap = 12;
    // Two buttons take 2 * 84 - 12 = 156 pixels, one takes 72. The choices must not be empty, or
    // the gap taken off at the end makes this negative.
    const int buttons = static_cast<int>(b.choices.size()) * (buttonWidth + gap) - gap;
    width = std::max(width, buttons) + 40;
    if (b.entry)
        width = std::max(width, 360);
    // The 48 is 20 above the text, 14 between text and buttons and 14 below them. With a line
    // height of 15, two lines give 30 + 23 + 48 = 101 and put the buttons at 64. A question gets
    // two more line heights for its field.
    const int height = (static_cast<int>(b.lines.size()) + (b.entry ? 2 : 0)) * lineHeight + buttonHeight + 48;
    int x = (width - buttons) / 2;
    for (Box::Choice& c : b.choices) {
        c.x = x;
        c.y = height - buttonHeight - 14;
        c.width = buttonWidth;
        c.height = buttonHeight;
        x += buttonWidth + gap;
    }
    // The Target carries the box, so Translate hands the window's events to BoxEvent.
    RunDialog(owner, caption, width, height, Target{owner, Role::Box, nullptr, &b}, m_box, b);
    *result = b.done ? b.result : b.escape;
    return true;
}

void X11Display::BoxEvent(Box* b, XEvent& e)
{
    // The result is stored before done, since done is what the wait checks.
    auto answer = [&](int id) {
        b->result = id;
        b->done = true;
        PostThreadMessage(GetCurrentThreadId(), WM_NULL, 0, 0); // ends the box's wait
    };
    switch (e.type) {
    case Expose: {
        if (e.xexpose.count != 0)
            break;
        GC gc = XCreateGC(m_dpy, b->xw, 0, nullptr);
        XSetFont(m_dpy, gc, m_font->fid);
        const int lineHeight = m_font->ascent + m_font->descent + 2;
        XSetForeground(m_dpy, gc, BlackPixel(m_dpy, DefaultScreen(m_dpy)));
        for (size_t i = 0; i < b->lines.size(); ++i) {
            const std::string shown = FontText(b->lines[i]);
            // XDrawString takes the baseline, hence the ascent: with an ascent of 11 and a line
            // height of 15, the baselines are at 31 and 46.
            XDrawString(m_dpy, b->xw, gc, 20, 20 + m_font->ascent + static_cast<int>(i) * lineHeight,
                        shown.data(), static_cast<int>(shown.size()));
        }
        if (b->entry) {
            const int y = 20 + static_cast<int>(b->lines.size()) * lineHeight + lineHeight / 2;
            // The width is asked of the server, as the window may have been resized since RunBox
            // chose it. At 360 the frame runs from 18 to 341, leaving 18 pixels free on both
            // sides.
            XWindowAttributes a{};
            XGetWindowAttributes(m_dpy, b->xw, &a);
            XDrawRectangle(m_dpy, b->xw, gc, 18, y - 2, Positive(a.width - 37), Positive(lineHeight + 3));
            const std::string shown = b->typed + "_";
            XDrawString(m_dpy, b->xw, gc, 22, y + m_font->ascent, shown.data(), static_cast<int>(shown.size()));
        }
        for (const Box::Choice& c : b->choices) {
            // XDrawRectangle covers one pixel more than the size given, so the 1 taken off keeps
            // the outline inside the area that ButtonPress tests.
            XDrawRectangle(m_dpy, b->xw, gc, c.x, c.y, Positive(c.width - 1), Positive(c.height - 1));
            const int tw = XTextWidth(m_font, c.text, static_cast<int>(std::strlen(c.text)));
            XDrawString(m_dpy, b->xw, gc, c.x + (c.width - tw) / 2, c.y + 4 + m_font->ascent, c.text,
                        static_cast<int>(std::strlen(c.text)));
        }
        XFreeGC(m_dpy, gc);
        break;
    }
    case KeyPress: {
        // Index 0 is the key without Shift, so Return and Escape are known whatever modifiers are
        // held.
        const KeySym sym = XLookupKeysym(&e.xkey, 0);
        if (sym == XK_Return || sym == XK_KP_Enter) {
            answer(b->choices.front().id);
        } else if (sym == XK_Escape) {
            answer(b->escape);
        } else if (b->entry) {
            if (sym == XK_BackSpace) {
                if (!b->typed.empty())
                    b->typed.pop_back();
            } else {
                char text[16];
                KeySym ignored = 0;
                const int n = XLookupString(&e.xkey, text, sizeof text, &ignored, nullptr);
                // Control characters are left out, so Tab adds nothing. The cast matters for bytes
                // from 0x80 up, which a signed char would make negative and the test would drop.
                for (int i = 0; i < n; ++i)
                    if (static_cast<unsigned char>(text[i]) >= 0x20 && text[i] != 0x7F)
                        b->typed += text[i];
            }
            XClearArea(m_dpy, b->xw, 0, 0, 0, 0, True); // redrawn on its Expose
        }
        break;
    }
    case ButtonPress:
        // The right and bottom edges are outside: a button at 20 with width 72 takes 20 to 91. The
        // buttons lie apart, so at most one answers.
        for (const Box::Choice& c : b->choices)
            if (e.xbutton.x >= c.x && e.xbutton.x < c.x + c.width && e.xbutton.y >= c.y &&
                e.xbutton.y < c.y + c.height)
                answer(c.id);
        break;
    case ClientMessage:
        if (e.xclient.message_type == m_atoms.protocols &&
            static_cast<Atom>(e.xclient.data.l[0]) == m_atoms.deleteWindow)
            answer(b->escape);
        break;
    default:
        break;
    }
}

} // namespace platform::win::x11::impl
