#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Window/VUZ_Timers.h"
#include "VUZ/Window/tests/probe_operation.h"
#include "platform/win/win_controls.h"
#include "testing/expect_throw.h"

using namespace VUZ;
using shell_test::App;
namespace win = platform::win;

namespace {

struct SizedApp : App {
    SizedApp(int width, int height)
    {
        platform::test::SetClientSize(width, height);
        EXPECT_EQ(Start(), 0);
    }
    ~SizedApp()
    {
        End();
        platform::test::SetClientSize(1024, 768);
    }
};

std::vector<int> Edges(int width)
{
    const CZPK_Array<int> edges = CZPK_StatusBar::PaneEdges(width);
    std::vector<int> out;
    for (int i = 0; i < edges.Count(); ++i)
        out.push_back(edges[i]);
    return out;
}

std::atomic<int> g_scrolled{-100};
std::atomic<int> g_calls{0};
void OnScroll(int position)
{
    g_scrolled = position;
    ++g_calls;
}

} // namespace

TEST(StatusBar, PanesTextsAndProgress)
{
    EXPECT_EQ(Edges(1200), (std::vector<int>{100, 200, 300, 880, 960, 1040, 1120, 1160, 1200}));
    EXPECT_EQ(Edges(640), (std::vector<int>{100, 200, 300, 320, 400, 480, 560, 600, 640}));

    SizedApp app(1200, 800);
    CZPK_StatusBar& bar = Window.GetStatusBar();
    win::StatusBarCtrl control;
    control.m_hWnd = bar.GetHwnd();
    ASSERT_EQ(control.GetParts(), 9);
    win::RECT pane;
    ASSERT_TRUE(control.GetRect(3, &pane));
    EXPECT_EQ(pane.left, 300);
    EXPECT_EQ(pane.right, 880);

    std::thread worker([&] { bar.SetPane2("Layer-007"); });
    worker.join();
    EXPECT_EQ(platform::test::StatusText(bar.GetHwnd(), 1), "Layer-007");
    bar.SetCoordZ("1.5");
    EXPECT_EQ(platform::test::StatusText(bar.GetHwnd(), 6), "1.5");

    bar.ShowProgressBar(0, 10, 2);
    win::ProgressCtrl progress;
    progress.m_hWnd = bar.GetProgressHwnd();
    ASSERT_NE(progress.m_hWnd, nullptr);
    bar.ShowProgressBar(0, 100, 5); // ignored
    EXPECT_EQ(bar.GetProgressHwnd(), progress.m_hWnd);
    int low = -1, high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(high, 10);
    bar.StepProgressBar();
    EXPECT_EQ(progress.GetPos(), 2);
    bar.RemoveProgressBar();
    EXPECT_EQ(bar.GetProgressHwnd(), nullptr);
    EXPECT_FALSE(win::IsWindow(progress.m_hWnd));
    bar.StepProgressBar(); // nothing to step
}

TEST(ToolBar, SeparatorsNeverFollowEachOther)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    {
        CZPK_ToolBar fresh;
        fresh.Initialise();
        fresh.AddSeparator();
        EXPECT_EQ(platform::test::ToolbarDump(fresh.GetHwnd()), "separator\n");
    }
    // The command table's construction removed every button, the first separator too: the
    // standard menus' first button stands first.
    CZPK_ToolBar& bar = Window.GetToolBar();
    auto dump = [&] { return platform::test::ToolbarDump(bar.GetHwnd()); };
    EXPECT_EQ(dump().rfind("button id=1000 image=66", 0), 0u) << dump();
    bar.RemoveAllButtons();
    EXPECT_EQ(dump(), ""); // the tool tips went with their buttons
    bar.AddButton(1000, 3, "Tip");
    bar.AddSeparator();
    bar.AddSeparator();
    EXPECT_EQ(dump().rfind("button id=1000 image=3 state=0x4\nseparator\ntool \"Tip\" id=1000", 0), 0u) << dump();
    bar.RemoveAllButtons();
    bar.AddSeparator();
    EXPECT_EQ(dump().find("separator"), std::string::npos) << dump();
}

TEST(ScrollBars, PlacementRequestsAndThreads)
{
    const win::RECT client{0, 0, 1000, 800};
    const auto h0 = CZPK_ScrollBars::Placement(CZPK_ScrollBars::H0, client);
    const auto h1 = CZPK_ScrollBars::Placement(CZPK_ScrollBars::H1, client);
    const auto v0 = CZPK_ScrollBars::Placement(CZPK_ScrollBars::V0, client);
    const auto v1 = CZPK_ScrollBars::Placement(CZPK_ScrollBars::V1, client);
    EXPECT_EQ((std::vector<int>{h0.left, h0.top, h0.right, h0.bottom}), (std::vector<int>{30, 35, 875, 20}));
    EXPECT_EQ((std::vector<int>{h1.left, h1.top, h1.right, h1.bottom}), (std::vector<int>{30, 65, 875, 20}));
    EXPECT_EQ((std::vector<int>{v0.left, v0.top, v0.right, v0.bottom}), (std::vector<int>{970, 60, 20, 690}));
    EXPECT_EQ((std::vector<int>{v1.left, v1.top, v1.right, v1.bottom}), (std::vector<int>{940, 60, 20, 690}));

    SizedApp app(1000, 800);
    CZPK_ScrollBars& bars = Window.GetScrollBars();
    EXPECT_EQ(bars.GetV1ScrollPos(), -1);
    bars.CreateH0Scroll(); // on the window thread: made at once
    EXPECT_EQ(bars.GetH0ScrollPos(), 500);
    win::HWND h0Bar = bars.GetHwnd(CZPK_ScrollBars::H0);
    win::RECT placed;
    ASSERT_TRUE(win::GetWindowRect(h0Bar, &placed));
    EXPECT_EQ((std::vector<int>{placed.left, placed.top, placed.right, placed.bottom}),
              (std::vector<int>{30, 35, 905, 55}));

    bars.InstallH0CallBack(&OnScroll);
    bars.InstallV0CallBack(&OnScroll);
    bars.RemoveV0CallBack();
    auto request = [&](int code, int position = 0) {
        g_scrolled = -100;
        g_calls = 0;
        platform::test::Scroll(h0Bar, code, position);
        platform::test::RunUntilIdle();
        return g_scrolled.load();
    };
    bars.SetH0ScrollPos(7);
    EXPECT_EQ(request(win::SB_PAGEUP), 0);
    EXPECT_EQ(request(win::SB_LINEUP), 6);
    EXPECT_EQ(bars.GetH0ScrollPos(), 7); // the callback decides the position
    bars.SetH0ScrollPos(1000);
    EXPECT_EQ(request(win::SB_LINEDOWN), 1000);
    EXPECT_EQ(request(win::SB_PAGEDOWN), 1000);
    EXPECT_EQ(request(win::SB_THUMBTRACK, 250), 250);
    EXPECT_EQ(request(win::SB_THUMBPOSITION, 321), -100);
    EXPECT_EQ(g_calls.load(), 0);
    EXPECT_EQ(bars.GetH0ScrollPos(), 321);
    EXPECT_EQ(request(win::SB_ENDSCROLL), -100);

    // From a worker: made on the window thread while it pumps.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        bars.CreateV0Scroll();
        done = true;
    });
    while (!done.load()) {
        platform::test::RunUntilIdle();
        win::Sleep(1);
    }
    worker.join();
    EXPECT_EQ(bars.GetV0ScrollPos(), 500);
    EXPECT_EQ(win::GetWindowThreadId(bars.GetHwnd(CZPK_ScrollBars::V0)), win::GetCurrentThreadId());

    // Deletion is posted; bar and callback are gone at once.
    bars.DeleteH0Scroll();
    EXPECT_EQ(bars.GetH0ScrollPos(), -1);
    platform::test::RunUntilIdle();
    EXPECT_FALSE(win::IsWindow(h0Bar));
    bars.DeleteV0Scroll();
}

TEST(Timers, RefusedIdsAndDelivery)
{
    const auto low = vuz_test::Catch([] { CZPK_Timers::SetTimer(100, 999); });
    EXPECT_EQ(low.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_EQ(low.Param(), "ID");
    EXPECT_TRUE(low.Says("Parameter out of range"));
    EXPECT_TRUE(low.Says("VUZ::CZPK_Timers::SetTimer"));
    const auto kill = vuz_test::Catch([] { CZPK_Timers::KillTimer(-5); });
    EXPECT_EQ(kill.reason, ZPK_PARAMETER_OUT_OF_RANGE);
    EXPECT_TRUE(kill.Says("VUZ::CZPK_Timers::KillTimer"));

    platform::test::Clock clock;
    App app;
    ASSERT_EQ(app.Start(), 0);
    shell_test::ProbeCounts counts;
    COperation::Launch<shell_test::ProbeOp>(counts);
    auto* op = &counts;
    CZPK_Timers::SetTimer(100, 1000);
    platform::test::RunUntilIdle();
    clock.Advance(99);
    platform::test::RunUntilIdle();
    EXPECT_EQ(op->timers, 0);
    clock.Advance(1);
    platform::test::RunUntilIdle();
    EXPECT_EQ(op->timers, 1);
    EXPECT_EQ(op->lastTimer, 1000u);
    clock.Advance(100);
    platform::test::RunUntilIdle();
    EXPECT_EQ(op->timers, 2);
    CZPK_Timers::KillTimer(1000);
    platform::test::RunUntilIdle();
    clock.Advance(300);
    platform::test::RunUntilIdle();
    EXPECT_EQ(op->timers, 2);
    COperation::DestroyCurrent();
}
