// Input synthesised with XTest reaches a window procedure as the window messages it stands for.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/win/platform_init.h"
#include "platform/win/win_event.h"
#include "platform/win/win_test.h"
#include "platform/win/x11/tests/x_session.h"
#include "platform/win/x11/x11_display.h"

#include <X11/Xlib.h>

namespace pw = platform::win;

namespace {

struct Seen {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
};

std::mutex g_lock;
std::condition_variable g_changed;
std::vector<Seen> g_seen;

bool Interesting(uint32_t m)
{
    return m == pw::WM_MOUSEMOVE || (m >= pw::WM_LBUTTONDOWN && m <= pw::WM_MOUSEWHEEL) || m == pw::WM_KEYDOWN ||
           m == pw::WM_KEYUP || m == pw::WM_CHAR || m == pw::WM_SIZE;
}

pw::LRESULT Record(pw::HWND w, uint32_t m, pw::WPARAM wp, pw::LPARAM lp)
{
    if (Interesting(m)) {
        std::lock_guard<std::mutex> g(g_lock);
        g_seen.push_back(Seen{m, wp, lp});
        g_changed.notify_all();
    }
    return pw::DefWindowProcA(w, m, wp, lp);
}

// Takes recorded messages up to and including the first that matches; false after the time-out.
bool Next(uint32_t message, Seen* out, int timeoutMs = 3000)
{
    std::unique_lock<std::mutex> g(g_lock);
    auto found = [&] {
        for (size_t i = 0; i < g_seen.size(); ++i)
            if (g_seen[i].message == message) {
                *out = g_seen[i];
                g_seen.erase(g_seen.begin(), g_seen.begin() + static_cast<long>(i) + 1);
                return true;
            }
        return false;
    };
    return g_changed.wait_for(g, std::chrono::milliseconds(timeoutMs), found);
}

// Everything recorded up to the key-up of the key; empty after the time-out.
std::vector<Seen> UntilKeyUp(uint32_t virtualKey, int timeoutMs = 3000)
{
    std::unique_lock<std::mutex> g(g_lock);
    size_t end = 0;
    auto found = [&] {
        for (size_t i = 0; i < g_seen.size(); ++i)
            if (g_seen[i].message == pw::WM_KEYUP && g_seen[i].wParam == virtualKey) {
                end = i + 1;
                return true;
            }
        return false;
    };
    if (!g_changed.wait_for(g, std::chrono::milliseconds(timeoutMs), found))
        return {};
    std::vector<Seen> out(g_seen.begin(), g_seen.begin() + static_cast<long>(end));
    g_seen.erase(g_seen.begin(), g_seen.begin() + static_cast<long>(end));
    return out;
}

void Forget()
{
    std::lock_guard<std::mutex> g(g_lock);
    g_seen.clear();
}

class X11Translation : public ::testing::Test {
protected:
    void SetUp() override
    {
        X_TEST_SESSION(x);
        xs = &x;
        ASSERT_TRUE(x_test::UseDesktop());
        host = std::make_unique<platform::test::Host>("X11Probe", &Record);
        window = host->Window();
        host->Run([this] { return static_cast<intptr_t>(pw::ShowWindow(window, pw::SW_SHOW)); });
        frame = pw::x11::FrameOf(window);
        client = pw::x11::DrawableOf(window);
        ASSERT_NE(client, 0u);
        // Keys go to the focus: taps sent before the window manager gave it to the window are lost.
        ASSERT_TRUE(
            xs->WaitFor([&] { return xs->HasFocus(frame) && xs->Cardinals(frame, "_NET_FRAME_EXTENTS").size() == 4; },
                        20000)); // a loaded machine's window manager may take its time
        ASSERT_TRUE(xs->RootPosition(client, &cx, &cy));
        Forget();
    }
    void TearDown() override { host.reset(); }
    unsigned long DefaultRoot() { return static_cast<unsigned long>(XDefaultRootWindow(xs->Dpy())); }

    x_test::Session* xs = nullptr;
    std::unique_ptr<platform::test::Host> host;
    pw::HWND window = nullptr;
    unsigned long frame = 0;
    unsigned long client = 0;
    int cx = 0;
    int cy = 0;
};

} // namespace

TEST_F(X11Translation, ButtonsAndMotionCarryFlagsAndSignedClientPositions)
{
    Seen s{};
    xs->MoveTo(cx + 12, cy + 22);
    xs->MoveTo(cx + 10, cy + 20);
    // The pointer may have crossed the window on its way: the last move is the one that counts.
    bool there = false;
    for (int i = 0; i < 10 && !there && Next(pw::WM_MOUSEMOVE, &s); ++i)
        there = pw::GetXLParam(s.lParam) == 10 && pw::GetYLParam(s.lParam) == 20;
    EXPECT_TRUE(there);
    xs->Button(1, true);
    ASSERT_TRUE(Next(pw::WM_LBUTTONDOWN, &s));
    EXPECT_EQ(s.wParam, pw::MK_LBUTTON);
    EXPECT_EQ(pw::GetXLParam(s.lParam), 10);
    // Dragged out past the top-left corner: the press's grab keeps the events coming, negative.
    xs->MoveTo(cx - 5, cy - 7);
    ASSERT_TRUE(Next(pw::WM_MOUSEMOVE, &s));
    EXPECT_EQ(s.wParam, pw::MK_LBUTTON);
    EXPECT_EQ(pw::GetXLParam(s.lParam), -5);
    EXPECT_EQ(pw::GetYLParam(s.lParam), -7);
    xs->Button(1, false);
    ASSERT_TRUE(Next(pw::WM_LBUTTONUP, &s));
    EXPECT_EQ(s.wParam, 0u);
    EXPECT_EQ(pw::GetXLParam(s.lParam), -5);
    EXPECT_EQ(pw::GetYLParam(s.lParam), -7);

    xs->MoveTo(cx + 30, cy + 40);
    xs->Key("Shift_L", true);
    xs->Key("Control_L", true);
    xs->Button(3, true);
    ASSERT_TRUE(Next(pw::WM_RBUTTONDOWN, &s));
    EXPECT_EQ(s.wParam, pw::MK_RBUTTON | pw::MK_SHIFT | pw::MK_CONTROL);
    xs->Button(3, false);
    ASSERT_TRUE(Next(pw::WM_RBUTTONUP, &s));
    EXPECT_EQ(s.wParam, pw::MK_SHIFT | pw::MK_CONTROL);
    xs->Key("Control_L", false);
    xs->Key("Shift_L", false);

    xs->Click(4);
    ASSERT_TRUE(Next(pw::WM_MOUSEWHEEL, &s));
    EXPECT_EQ(pw::GetWheelDelta(s.wParam), 120);
    EXPECT_EQ(pw::GetXLParam(s.lParam), 30);
    xs->Click(5);
    ASSERT_TRUE(Next(pw::WM_MOUSEWHEEL, &s));
    EXPECT_EQ(pw::GetWheelDelta(s.wParam), -120);
}

TEST_F(X11Translation, KeysGiveVirtualKeysAndTheirCharacters)
{
    struct Case {
        const char* keysym;
        uint32_t virtualKey;
        int character; // -1: none
    } const cases[] = {
        {"F1", 0x70, -1},       {"F9", 0x78, -1}, {"Escape", 0x1B, 27}, {"Delete", 0x2E, -1}, {"Insert", 0x2D, -1},
        {"Left", 0x25, -1},     {"Up", 0x26, -1}, {"Right", 0x27, -1},  {"Down", 0x28, -1},   {"Return", 0x0D, 13},
        {"BackSpace", 0x08, 8}, {"a", 'A', 'a'},  {"2", '2', '2'},
    };
    for (const Case& c : cases) {
        Forget();
        xs->Tap(c.keysym);
        xs->Tap("F12"); // a marker without a character: everything of the tap came before its key-up
        std::vector<Seen> got = UntilKeyUp(0x7B);
        std::vector<uint32_t> downs, ups;
        std::vector<uintptr_t> chars;
        for (const Seen& m : got) {
            if (m.message == pw::WM_KEYDOWN && m.wParam != 0x7B)
                downs.push_back(static_cast<uint32_t>(m.wParam));
            if (m.message == pw::WM_KEYUP && m.wParam != 0x7B)
                ups.push_back(static_cast<uint32_t>(m.wParam));
            if (m.message == pw::WM_CHAR)
                chars.push_back(m.wParam);
        }
        EXPECT_EQ(downs, std::vector<uint32_t>{c.virtualKey}) << c.keysym;
        EXPECT_EQ(ups, std::vector<uint32_t>{c.virtualKey}) << c.keysym;
        EXPECT_EQ(chars, c.character < 0 ? std::vector<uintptr_t>{} : std::vector<uintptr_t>{uintptr_t(c.character)})
            << c.keysym;
    }
    // Characters in order, with the control ones of Ctrl+X, Ctrl+C and Ctrl+V.
    Forget();
    xs->Type("20");
    xs->Tap("Return");
    xs->Key("Control_L", true);
    xs->Tap("x");
    xs->Tap("c");
    xs->Tap("v");
    xs->Key("Control_L", false);
    xs->Tap("F12");
    std::vector<uintptr_t> chars;
    for (const Seen& m : UntilKeyUp(0x7B))
        if (m.message == pw::WM_CHAR)
            chars.push_back(m.wParam);
    EXPECT_EQ(chars, (std::vector<uintptr_t>{'2', '0', 13, 24, 3, 22}));
}

TEST_F(X11Translation, AHeldKeyRepeatsAsPressesAndEveryTapKeepsItsRelease)
{
    // Quick taps of one key: each keeps its release, even within one millisecond of the next press.
    Forget();
    xs->Type("77");
    xs->Tap("F12");
    std::vector<uintptr_t> ups;
    for (const Seen& m : UntilKeyUp(0x7B))
        if (m.message == pw::WM_KEYUP && m.wParam != 0x7B)
            ups.push_back(m.wParam);
    EXPECT_EQ(ups, (std::vector<uintptr_t>{'7', '7'}));

    // Held past the repeat delay: more presses and a single release at the end.
    XAutoRepeatOn(xs->Dpy());
    xs->Key("Left", true);
    Seen s{};
    const bool first = Next(pw::WM_KEYDOWN, &s);
    const bool repeated = first && Next(pw::WM_KEYDOWN, &s);
    xs->Key("Left", false);
    XAutoRepeatOff(xs->Dpy());
    xs->Tap("F12");
    ASSERT_TRUE(repeated);
    int releases = 0;
    for (const Seen& m : UntilKeyUp(0x7B))
        releases += m.message == pw::WM_KEYUP && m.wParam == 0x25;
    EXPECT_EQ(releases, 1);
}
