// Files dropped from other programs onto our windows, by the XDND protocol: we answer the source's
// enter, position and drop messages, read the text/uri-list selection it converts for us and hand
// the local paths to the window layer's drop of files on that window.
#include "platform/win/x11/x11_display_internal.h"

#include "platform/sys/hex_digit.h"

namespace platform::win::x11 {

// Sends five longs as a format 32 message. With no event mask the server delivers it to the client
// that created the target window, whatever events that client selected. The flush sends it now,
// since nothing here waits for a reply.
void SendClientMessage(_XDisplay* display, unsigned long to, unsigned long type, const long (&data)[5])
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = to;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    for (int i = 0; i < 5; ++i)
        e.xclient.data.l[i] = data[i];
    XSendEvent(display, to, False, NoEventMask, &e);
    XFlush(display);
}

// The entries of a text/uri-list: file URIs become local paths, percent-decoded; anything else
// stays as it is for the drop handler to report.
std::vector<std::string> DroppedPaths(const std::string& list)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        if (end == std::string::npos)
            end = list.size();
        std::string line = list.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("file://", 0) != 0) {
            out.push_back(line);
            continue;
        }
        const size_t slash = line.find('/', 7); // past the host, usually empty
        if (slash == std::string::npos) {
            out.push_back(line);
            continue;
        }
        std::string path;
        for (size_t i = slash; i < line.size(); ++i) {
            // Two more characters must follow the percent sign, so a "%4" at the end of the line
            // stays as written.
            const int hi = line[i] == '%' && i + 2 < line.size() ? platform::HexDigit(line[i + 1]) : -1;
            const int lo = hi >= 0 ? platform::HexDigit(line[i + 2]) : -1;
            // "%20" gives 2 * 16 + 0 = 32, a space. "%00" is kept as three characters, since a
            // zero byte would cut the path short where it is used as a C string.
            if (lo >= 0 && (hi != 0 || lo != 0)) {
                path += static_cast<char>(hi * 16 + lo);
                i += 2;
            } else {
                path += line[i];
            }
        }
        out.push_back(path);
    }
    return out;
}

namespace impl {

void X11Display::SendDnd(Window to, Atom type, long a, long b, long c, long d, long e4)
{
    SendClientMessage(m_dpy, to, type, {a, b, c, d, e4});
}

// Follows one drag through its messages, with m_drag holding the source and whether it offers a
// URI list. Returns true for a drag message, even a refused one, and false for other messages,
// which are left to the caller. After an accepted drop the closing answer is left to Dropped.
bool X11Display::DragMessage(TopLevel* t, const XClientMessageEvent& m)
{
    const Window source = static_cast<Window>(m.data.l[0]);
    if (m.message_type == m_atoms.dndEnter) {
        m_drag = Drag{source, t->frame, false};
        std::vector<Atom> types;
        // The low bit says the source has more than three types and lists them in a property on
        // its window; otherwise up to three stand in the message itself.
        if (m.data.l[1] & 1) {
            Atom actual = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_dpy, source, m_atoms.dndTypeList, 0, 1024, False, XA_ATOM, &actual, &format,
                                   &count, &after, &data) == Success &&
                data != nullptr) {
                const long* v = reinterpret_cast<const long*>(data);
                types.assign(v, v + count);
                XFree(data);
            }
        } else {
            for (int i = 2; i < 5; ++i)
                types.push_back(static_cast<Atom>(m.data.l[i]));
        }
        m_drag.uris = std::find(types.begin(), types.end(), m_atoms.uriList) != types.end();
        return true;
    }
    if (m.message_type == m_atoms.dndPosition) {
        // The source must be the one that entered, so a stray position message from another window
        // is refused.
        const bool accept = m_drag.source == source && m_drag.uris && AcceptsDroppedFiles(t->hwnd);
        // Each position message gets an answer, a refusal too, because the source waits for the
        // status.
        SendDnd(source, m_atoms.dndStatus, static_cast<long>(t->frame), accept ? 1 : 0, 0, 0,
                accept ? static_cast<long>(m_atoms.dndCopy) : 0);
        return true;
    }
    if (m.message_type == m_atoms.dndLeave) {
        m_drag = Drag{};
        return true;
    }
    if (m.message_type == m_atoms.dndDrop) {
        if (m_drag.source != source || !m_drag.uris) {
            // A refused drop is still answered, so that the source can end its side of the drag.
            SendDnd(source, m_atoms.dndFinished, static_cast<long>(t->frame), 0, 0, 0, 0);
            m_drag = Drag{};
            return true;
        }
        // This only asks for the data: the source writes it to the property on our frame and a
        // selection event follows. The time is the one from the drop message, by which the source
        // can tell which drag is meant.
        XConvertSelection(m_dpy, m_atoms.dndSelection, m_atoms.uriList, m_atoms.dndProperty, t->frame,
                          static_cast<Time>(m.data.l[2]));
        XFlush(m_dpy);
        return true;
    }
    return false;
}

// Takes the answer to the XConvertSelection made at the drop, passes on the paths, reports the
// outcome to the source and clears m_drag, so the next drag starts afresh.
void X11Display::Dropped(TopLevel* t, const XSelectionEvent& n)
{
    const Window source = m_drag.source;
    std::vector<std::string> paths;
    // None means the source couldn't convert the selection; paths then stays empty and the source
    // is told the drop failed.
    if (n.property != None) {
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // The length counts units of four bytes, so up to 4 MiB are read. True deletes the
        // property once it has been read to its end.
        if (XGetWindowProperty(m_dpy, t->frame, m_atoms.dndProperty, 0, 1 << 20, True, AnyPropertyType, &actual,
                               &format, &count, &after, &data) == Success &&
            data != nullptr) {
            // A URI list is plain bytes; data in another format is freed unread.
            if (format == 8)
                paths = DroppedPaths(std::string(reinterpret_cast<const char*>(data), count));
            XFree(data);
        }
    }
    if (!paths.empty())
        platform::test::DropFiles(paths, t->hwnd);
    if (source != 0)
        SendDnd(source, m_atoms.dndFinished, static_cast<long>(t->frame), paths.empty() ? 0 : 1,
                paths.empty() ? 0 : static_cast<long>(m_atoms.dndCopy), 0, 0);
    m_drag = Drag{};
}

} // namespace impl

} // namespace platform::win::x11
