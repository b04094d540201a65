// The application on the desktop, driven with XTest: menus and their cascades, tool tips, the
// release rule of the pointer grab, message boxes asked from workers, the window's timers.
#include "platform/win/x11/tests/app_fixture.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <chrono>
#include <thread>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_ToolBar.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"

using namespace VUZ;

namespace {

void Plain() { ++g_plain; }
void Deep() { ++g_deep; }

void TestMenus()
{
    CCommandTranslator& t = *vuz_app.GetMenu();
    t.ResetMenuStart();
    t.StartPopup("&File");
    t.Item("&Plain", 1, true, 2, "Plain tip", &Plain);
    t.Item("Disabled", 1, false, 0, nullptr, &Plain);
    t.EndPopup();
    t.StartPopup("&Points");
    t.StartPopup("Registration");
    t.StartPopup("Deeper");
    t.Item("Deepest", 1, true, 0, nullptr, &Deep);
    t.EndPopup();
    t.EndPopup();
    t.Separator(1);
    t.Item("After", 1, true, 0, nullptr, &Plain);
    t.EndPopup();
}

// Rows with their keys after a tab; the keys end in the same letter, so right-aligned keys end their
// ink in the same column.
void KeyedMenu()
{
    CCommandTranslator& t = *vuz_app.GetMenu();
    t.ResetMenuStart();
    t.StartPopup("&Edit");
    t.Item("Cu&t\tCtrl+X", 1, true, 0, nullptr, &Plain);
    t.Item("A much longer caption\tX", 1, true, 0, nullptr, &Plain);
    t.Item("Plain", 1, true, 0, nullptr, &Plain);
    t.Item("Short\tShift+Ctrl+X", 1, true, 0, nullptr, &Deep);
    t.EndPopup();
}

// The columns of a menu row on the screen that hold ink (a pixel other than the row's left edge).
std::vector<bool> InkColumns(Display* d, const px::ScreenItem& row)
{
    std::vector<bool> ink(static_cast<size_t>(row.width), false);
    XImage* image = XGetImage(d, DefaultRootWindow(d), row.x, row.y, static_cast<unsigned>(row.width),
                              static_cast<unsigned>(row.height), AllPlanes, ZPixmap);
    if (!image)
        return ink;
    const unsigned long background = XGetPixel(image, 2, row.height / 2);
    for (int i = 0; i < row.width; ++i)
        for (int j = 1; j + 1 < row.height && !ink[static_cast<size_t>(i)]; ++j)
            ink[static_cast<size_t>(i)] = XGetPixel(image, i, j) != background;
    XDestroyImage(image);
    return ink;
}

int LastInk(const std::vector<bool>& ink)
{
    for (int i = static_cast<int>(ink.size()) - 1; i >= 0; --i)
        if (ink[static_cast<size_t>(i)])
            return i;
    return -1;
}

} // namespace

TEST_F(X11App, MenuKeysStandRightAlignedInAColumnOfTheirOwn)
{
    KeyedMenu();
    ASSERT_TRUE(OpenCaption("Edit"));
    const std::vector<std::vector<px::ScreenItem>> open = px::OpenMenus();
    ASSERT_EQ(open.size(), 1u);
    struct Row {
        const char* caption;
        const char* key;
    } const rows[] = {{"Cut", "Ctrl+X"}, {"A much longer caption", "X"}, {"Plain", ""}, {"Short", "Shift+Ctrl+X"}};
    ASSERT_EQ(open[0].size(), std::size(rows));
    for (size_t i = 0; i < open[0].size(); ++i) {
        EXPECT_EQ(open[0][i].text, rows[i].caption);
        EXPECT_EQ(open[0][i].key, rows[i].key);
    }
    // The popup is drawn once it is mapped: look until every row shows its caption and the same
    // picture twice running.
    std::vector<std::vector<bool>> ink, last;
    ASSERT_TRUE(PumpUntil([&] {
        last = ink;
        ink.clear();
        bool drawn = true;
        for (const px::ScreenItem& r : open[0]) {
            ink.push_back(InkColumns(xs->Dpy(), r));
            drawn = drawn && LastInk(ink.back()) > 20;
        }
        return drawn && ink == last;
    }));
    // Every key ends in one column, inside the row and left of the room for a cascade's arrow.
    const int end = LastInk(ink[0]);
    EXPECT_EQ(LastInk(ink[1]), end);
    EXPECT_EQ(LastInk(ink[3]), end);
    EXPECT_LT(end, open[0][0].width - 12);
    EXPECT_LT(LastInk(ink[2]), open[0][0].keyLeft - open[0][0].x) << "a row without a key stops at its caption";
    // The longest caption and its key stand apart: a blank gap of at least a few letters' width.
    int gap = 0, widest = 0;
    for (int i = LastInk(ink[1]); i >= 0; --i) {
        gap = ink[1][static_cast<size_t>(i)] ? 0 : gap + 1;
        widest = std::max(widest, gap);
    }
    EXPECT_GE(widest, 18);
    // The row answers to its caption alone.
    ASSERT_TRUE(ClickRow(0, "Short"));
    EXPECT_TRUE(PumpUntil([] { return g_deep.load() == 1 && px::OpenMenus().empty(); }));
}

TEST_F(X11App, MenuClicksRunCommandsThroughCascadesAndCloseOnEscapeOrOutside)
{
    TestMenus();
    ASSERT_TRUE(OpenCaption("File"));
    // A disabled row neither runs nor closes the menu.
    ASSERT_TRUE(ClickRow(0, "Disabled"));
    ASSERT_TRUE(ClickRow(0, "Plain"));
    ASSERT_TRUE(PumpUntil([] { return g_plain.load() == 1; }));
    EXPECT_TRUE(px::OpenMenus().empty());
    bool echoed = false;
    for (int i = 0; i < app->Lines(); ++i)
        echoed = echoed || app->Line(i).find("FilePlain") != std::string::npos;
    EXPECT_TRUE(echoed) << (app->Lines() > 0 ? app->Line(app->Lines() - 1) : std::string());

    ASSERT_TRUE(OpenCaption("Points"));
    ASSERT_TRUE(ClickRow(0, "Registration"));
    ASSERT_TRUE(PumpUntil([] { return px::OpenMenus().size() == 2; }));
    ASSERT_TRUE(ClickRow(1, "Deeper"));
    ASSERT_TRUE(PumpUntil([] { return px::OpenMenus().size() == 3; }));
    ASSERT_TRUE(ClickRow(2, "Deepest"));
    ASSERT_TRUE(PumpUntil([] { return g_deep.load() == 1 && px::OpenMenus().empty(); }));

    ASSERT_TRUE(OpenCaption("File"));
    xs->Tap("Escape");
    EXPECT_TRUE(PumpUntil([] { return px::OpenMenus().empty(); }));
    ASSERT_TRUE(OpenCaption("Points"));
    int cx = 0, cy = 0;
    ASSERT_TRUE(xs->RootPosition(px::DrawableOf(main), &cx, &cy));
    xs->MoveTo(cx + 600, cy + 500);
    xs->Click(1);
    EXPECT_TRUE(PumpUntil([] { return px::OpenMenus().empty(); }));
    EXPECT_EQ(g_plain.load(), 1);
    EXPECT_EQ(g_deep.load(), 1);
}

TEST_F(X11App, PointerRestingOnAToolBarButtonShowsItsTip)
{
    TestMenus();
    const pw::HWND bar = VUZ::Window.GetToolBar().GetHwnd();
    ASSERT_NE(px::XWindowOf(bar), 0u);
    pw::ToolBarCtrl tools;
    tools.m_hWnd = bar;
    ASSERT_GE(tools.GetButtonCount(), 1);
    pw::RECT r{};
    ASSERT_TRUE(tools.GetItemRect(0, &r));
    int bx = 0, by = 0;
    ASSERT_TRUE(PumpUntil([&] { return xs->RootPosition(px::XWindowOf(bar), &bx, &by) && pw::IsWindowVisible(bar); }));
    xs->MoveTo(bx + (r.left + r.right) / 2, by + (r.top + r.bottom) / 2);
    EXPECT_TRUE(PumpUntil([&] { return Shows("Plain tip"); }));
    // A click on it runs its command; leaving it takes the tip away.
    xs->Click(1);
    EXPECT_TRUE(PumpUntil([] { return g_plain.load() == 1; }));
    xs->MoveTo(bx + 400, by + 300);
    EXPECT_TRUE(PumpUntil([&] { return !Shows("Plain tip"); }));
}

TEST_F(X11App, APressGetsItsReleaseWhenReleasedOutsideOrWhenTheWindowIsIconified)
{
    int cx = 0, cy = 0;
    ASSERT_TRUE(xs->RootPosition(px::DrawableOf(main), &cx, &cy));
    auto pressed = [&] { return vuz_app.IsDragging() && pw::GetCapture() == main; };
    auto released = [&] { return !vuz_app.IsDragging() && !Viewport.IsPressOpen() && pw::GetCapture() == nullptr; };

    // Released above the view, over the menu strip: the grab brings it back, negative.
    xs->MoveTo(cx + 420, cy + 380);
    xs->Button(1, true);
    ASSERT_TRUE(PumpUntil(pressed));
    xs->MoveTo(cx + 420, cy - 5);
    xs->Button(1, false);
    EXPECT_TRUE(PumpUntil(released));

    // Iconified before the release: the lost grab gives the press back.
    xs->MoveTo(cx + 420, cy + 380);
    xs->Button(1, true);
    ASSERT_TRUE(PumpUntil(pressed));
    EXPECT_EQ(xs->Run({"xdotool", "windowminimize", std::to_string(frame)}), 0);
    EXPECT_TRUE(PumpUntil([&] { return released() && pw::IsIconic(main); }));
    xs->Button(1, false);
    XMapRaised(xs->Dpy(), frame);
    xs->Flush();
    EXPECT_TRUE(PumpUntil([&] { return !pw::IsIconic(main); }));
    EXPECT_TRUE(released());
}

TEST_F(X11App, MessageBoxFromAWorkerIsAnsweredOnTheDesktop)
{
    struct Case {
        uint32_t type;
        const char* key;
        int expected;
    } const cases[] = {{pw::MB_OKCANCEL, "Return", pw::IDOK},
                       {pw::MB_OKCANCEL, "Escape", pw::IDCANCEL},
                       {pw::MB_YESNO, "Return", pw::IDYES}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::atomic<int> answer{0};
        std::thread worker([&] { answer = pw::MessageBoxA(nullptr, "Go on?\nSecond line", "Question", c.type); });
        // The window thread is inside the box's own loop: the user acts from a thread of theirs.
        std::atomic<bool> seen{false};
        std::thread user([&] {
            seen = xs->WaitFor([&] {
                const unsigned long box = xs->FindClient("Question");
                return box != 0 && xs->HasFocus(box);
            });
            xs->Tap(seen ? c.key : "Escape"); // Escape lets the worker go when the box never showed
        });
        EXPECT_TRUE(PumpUntil([&] { return answer.load() != 0; }, 15000));
        user.join();
        worker.join();
        EXPECT_TRUE(seen.load());
        EXPECT_EQ(answer.load(), c.expected);
        EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Question") == 0; }));
    }
}

TEST_F(X11App, TimerOfTheWindowArrivesThroughTheDisplayLoop)
{
    // The loop sleeps in poll with the next timer's due time: ticks arrive without other input.
    int ticks = 0;
    constexpr uintptr_t kTimer = 0x7107;
    pw::SetTimer(main, kTimer, 100, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ticks < 10 && std::chrono::steady_clock::now() < deadline) {
        pw::MSG m;
        ASSERT_NE(pw::GetMessageA(&m, nullptr, 0, 0), 0);
        if (m.message == pw::WM_TIMER && m.wParam == kTimer)
            ++ticks;
        else {
            pw::TranslateMessage(&m);
            pw::DispatchMessageA(&m);
        }
    }
    pw::KillTimer(main, kTimer);
    EXPECT_EQ(ticks, 10);
}
