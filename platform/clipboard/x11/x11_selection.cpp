#include "platform/clipboard/x11/x11_selection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/win_event.h"
#include "platform/win/x11/x11_display.h"

namespace platform::clip::x11 {

namespace {

namespace px = platform::win::x11;

constexpr size_t kChunk = 64 * 1024; // larger answers go INCR

struct Request {
    Atom target = 0;
    bool incr = false;
    bool done = false;
    bool ok = false;
    std::vector<uint8_t> data;
};

// A large answer sent in pieces as the requestor deletes each.
struct Outgoing {
    Window requestor = 0;
    Atom property = 0;
    Atom target = 0;
    std::vector<uint8_t> bytes;
    size_t sent = 0;
};

struct State {
    std::mutex lock;
    std::condition_variable changed;
    bool installed = false;
    Atom clipboard = 0, targets = 0, incr = 0, utf8 = 0, text = 0, property = 0;
    Window owner = 0; // our window while we own the selection
    std::map<Atom, std::vector<uint8_t>> offered;
    std::shared_ptr<Request> request;
    std::vector<Outgoing> outgoing;
};

State& S()
{
    static auto* s = new State;
    return *s;
}

Window MainFrame() { return px::MainFrame(); }

std::vector<Atom> TargetsOf(Display* dpy, const std::string& format)
{
    State& s = S();
    if (format.empty())
        return {s.utf8, XA_STRING};
    return {XInternAtom(dpy, format.c_str(), False)};
}

void Reply(Display* dpy, const XSelectionRequestEvent& r, Atom property)
{
    XEvent n{};
    n.xselection.type = SelectionNotify;
    n.xselection.requestor = r.requestor;
    n.xselection.selection = r.selection;
    n.xselection.target = r.target;
    n.xselection.property = property;
    n.xselection.time = r.time;
    XSendEvent(dpy, r.requestor, False, NoEventMask, &n);
}

// Answers another client's request from the offered bytes. Under the state lock.
void Answer(Display* dpy, const XSelectionRequestEvent& r)
{
    State& s = S();
    const Atom property = r.property != None ? r.property : r.target;
    if (r.target == s.targets) {
        std::vector<Atom> list{s.targets};
        for (auto& [atom, bytes] : s.offered)
            list.push_back(atom);
        XChangeProperty(dpy, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        Reply(dpy, r, property);
        return;
    }
    auto it = s.offered.find(r.target == s.text ? s.utf8 : r.target);
    if (it == s.offered.end()) {
        Reply(dpy, r, None);
        return;
    }
    const std::vector<uint8_t>& bytes = it->second;
    if (bytes.size() <= kChunk) {
        XChangeProperty(dpy, r.requestor, property, r.target, 8, PropModeReplace, bytes.data(),
                        static_cast<int>(bytes.size()));
    } else {
        XSelectInput(dpy, r.requestor, PropertyChangeMask);
        const long size = static_cast<long>(bytes.size());
        XChangeProperty(dpy, r.requestor, property, s.incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        s.outgoing.push_back(Outgoing{r.requestor, property, r.target, bytes, 0});
    }
    Reply(dpy, r, property);
}

// Reads our property; deletes it, which asks an INCR owner for the next piece.
bool ReadProperty(Display* dpy, Window w, Atom property, Atom* type, std::vector<uint8_t>* out)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, property, 0, 0x7FFFFFFF / 4, True, AnyPropertyType, &actual, &format, &count, &after,
                           &data) != Success)
        return false;
    *type = actual;
    if (data != nullptr) {
        const size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : 1;
        out->insert(out->end(), data, data + count * unit);
        XFree(data);
    }
    return true;
}

void Finish(State& s, bool ok)
{
    if (!s.request)
        return;
    s.request->done = true;
    s.request->ok = ok;
    s.request.reset();
    s.changed.notify_all();
}

bool Filter(XEvent* e)
{
    Display* dpy = px::XDisplay();
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    switch (e->type) {
    case SelectionRequest:
        if (e->xselectionrequest.selection != s.clipboard || s.owner == 0 || e->xselectionrequest.owner != s.owner)
            return false;
        Answer(dpy, e->xselectionrequest);
        XFlush(dpy);
        return true;
    case SelectionClear:
        if (e->xselectionclear.selection != s.clipboard || e->xselectionclear.window != s.owner)
            return false;
        s.owner = 0;
        s.offered.clear();
        return true;
    case SelectionNotify: {
        const XSelectionEvent& n = e->xselection;
        if (n.selection != s.clipboard || (n.property != s.property && n.property != None))
            return false;
        if (!s.request)
            return true; // an answer after its time-out
        if (n.property == None) {
            Finish(s, false);
            return true;
        }
        Atom type = 0;
        std::vector<uint8_t> bytes;
        if (!ReadProperty(dpy, n.requestor, s.property, &type, &bytes)) {
            Finish(s, false);
        } else if (type == s.incr) {
            s.request->incr = true; // the deletion asked for the first piece
        } else {
            s.request->data = std::move(bytes);
            Finish(s, true);
        }
        XFlush(dpy);
        return true;
    }
    case PropertyNotify: {
        const XPropertyEvent& p = e->xproperty;
        if (p.state == PropertyNewValue && p.atom == s.property && s.request && s.request->incr) {
            Atom type = 0;
            std::vector<uint8_t> piece;
            if (!ReadProperty(dpy, p.window, s.property, &type, &piece))
                Finish(s, false);
            else if (piece.empty())
                Finish(s, true); // the empty piece ends the transfer
            else
                s.request->data.insert(s.request->data.end(), piece.begin(), piece.end());
            XFlush(dpy);
            return true;
        }
        if (p.state == PropertyDelete) {
            for (auto it = s.outgoing.begin(); it != s.outgoing.end(); ++it) {
                if (it->requestor != p.window || it->property != p.atom)
                    continue;
                const size_t n = std::min(kChunk, it->bytes.size() - it->sent);
                XChangeProperty(dpy, it->requestor, it->property, it->target, 8, PropModeReplace,
                                it->bytes.data() + it->sent, static_cast<int>(n));
                it->sent += n;
                if (n == 0)
                    s.outgoing.erase(it); // the empty piece was the last
                XFlush(dpy);
                return true;
            }
        }
        return false;
    }
    default: return false;
    }
}

// Under the state lock.
void Install(Display* dpy)
{
    State& s = S();
    if (s.installed)
        return;
    s.installed = true;
    s.clipboard = XInternAtom(dpy, "CLIPBOARD", False);
    s.targets = XInternAtom(dpy, "TARGETS", False);
    s.incr = XInternAtom(dpy, "INCR", False);
    s.utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    s.text = XInternAtom(dpy, "TEXT", False);
    s.property = XInternAtom(dpy, "VUZ_SELECTION", False);
    px::AddEventFilter(&Filter);
}

enum class Outcome { Given, Refused, Silent };

Outcome Convert(Display* dpy, Window frame, Atom target, std::vector<uint8_t>* bytes, int timeoutMs)
{
    State& s = S();
    auto request = std::make_shared<Request>();
    request->target = target;
    {
        std::lock_guard<std::mutex> g(s.lock);
        Finish(s, false); // an older request that timed out
        s.request = request;
    }
    auto ask = [dpy, frame, target] {
        XConvertSelection(dpy, S().clipboard, target, S().property, frame, CurrentTime);
        XFlush(dpy);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto left = [&] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        return ms > 0 ? static_cast<int>(ms) : 0;
    };
    if (px::OnDisplayThread()) {
        ask();
        for (;;) {
            {
                std::lock_guard<std::mutex> g(s.lock);
                if (request->done)
                    break;
            }
            const int ms = left();
            if (ms == 0)
                break;
            px::ServeDisplay(std::min(ms, 50));
        }
    } else {
        platform::win::PostToWindowThread(ask); // the window thread talks to the owner
        std::unique_lock<std::mutex> g(s.lock);
        s.changed.wait_until(g, deadline, [&] { return request->done; });
    }
    std::lock_guard<std::mutex> g(s.lock);
    if (!request->done) {
        if (s.request == request)
            s.request.reset();
        std::fprintf(stderr, "[clipboard] the selection owner did not answer\n");
        return Outcome::Silent;
    }
    if (!request->ok)
        return Outcome::Refused;
    *bytes = std::move(request->data);
    return Outcome::Given;
}

} // namespace

bool Active() { return px::Active() && MainFrame() != 0; }

void Offer(const std::string& format, const std::vector<uint8_t>& bytes)
{
    Display* dpy = px::XDisplay();
    const Window frame = MainFrame();
    if (dpy == nullptr || frame == 0)
        return;
    State& s = S();
    {
        std::lock_guard<std::mutex> g(s.lock);
        Install(dpy);
        for (Atom a : TargetsOf(dpy, format))
            s.offered[a] = bytes;
        s.owner = frame;
    }
    XSetSelectionOwner(dpy, s.clipboard, frame, CurrentTime);
    px::FlushDisplay();
}

void Withdraw()
{
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    s.offered.clear();
}

bool Owned()
{
    State& s = S();
    std::lock_guard<std::mutex> g(s.lock);
    return s.owner != 0;
}

bool Fetch(const std::string& format, std::vector<uint8_t>* bytes, int timeoutMs)
{
    Display* dpy = px::XDisplay();
    const Window frame = MainFrame();
    if (dpy == nullptr || frame == 0)
        return false;
    {
        std::lock_guard<std::mutex> g(S().lock);
        Install(dpy);
    }
    const std::vector<Atom> targets = TargetsOf(dpy, format);
    px::FlushDisplay(); // the atoms' round trips may have read events on this thread
    for (Atom target : targets) {
        bytes->clear();
        const Outcome a = Convert(dpy, frame, target, bytes, timeoutMs);
        if (a != Outcome::Refused)
            return a == Outcome::Given; // a silent owner is not asked again
    }
    return false;
}

} // namespace platform::clip::x11
