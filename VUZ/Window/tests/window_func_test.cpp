#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/tests/probe_operation.h"
#include "platform/win/win_input.h"

// A namespace of this file's own: the folder builds as one unity translation unit.
namespace window_func_test {

using namespace VUZ;
using namespace shell_test;
namespace win = platform::win;

namespace {

std::atomic<int> g_runs[3];
std::atomic<bool> g_block{false};

void Row0() { ++g_runs[0]; }
void Row1() { ++g_runs[1]; }
void Row2()
{
    ++g_runs[2];
    while (g_block.load())
        win::Sleep(1);
}

// Only these rows, at indices 0 to 2: the standard ones are cleared first.
void BuildMenu(CCommandTranslator& t)
{
    t.ResetMenuStart();
    t.StartPopup("&File");
    t.Item("&New", 1, true, 0, nullptr, &Row0);
    t.Item("E&xit", 1, true, 0, nullptr, &Row1);
    t.Item("Slow", 1, true, 0, nullptr, &Row2);
    t.EndPopup();
}

struct MenuApp : App {
    explicit MenuApp(const std::string& ini = "[Application]\nMultiThread=0\n") : App(ini)
    {
        for (auto& r : g_runs)
            r = 0;
        CCommandTranslator::SetStandardMenuBuilder(&BuildMenu);
    }
};

win::LPARAM At(int x, int y) { return win::MakeLParam(x, y); }

} // namespace

TEST(WindowFunc, KeysReachTheOperationOrTheViewport)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    ProbeCounts c;
    COperation::Launch<ProbeOp>(c);
    const int before = Viewport.GetLastInput().count;
    for (win::WPARAM key : {win::VK_UP, win::VK_DOWN, win::VK_LEFT, win::VK_RIGHT, win::VK_INSERT})
        app.Send(win::WM_KEYDOWN, key);
    EXPECT_EQ(c.keys, 4);
    EXPECT_EQ(Viewport.GetLastInput().count, before);
    app.Send(win::WM_KEYDOWN, 'A');
    EXPECT_EQ(Viewport.GetLastInput().count, before + 1);
    EXPECT_EQ(Viewport.GetLastInput().flags, static_cast<uintptr_t>('A'));

    app.Send(win::WM_TIMER, 7);
    EXPECT_EQ(c.lastTimer, 7u);
    const int lines = app.Lines();
    app.Send(win::WM_KEYDOWN, win::VK_ESCAPE);
    EXPECT_EQ(c.cancels, 1);
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(app.Line(lines), "Operation cancelled");
    EXPECT_EQ(COperation::GetCurrent(), nullptr);
    // Arrows without an operation do nothing at all; a second Escape ends nothing.
    const int after = Viewport.GetLastInput().count;
    app.Send(win::WM_KEYDOWN, win::VK_UP);
    app.Send(win::WM_KEYDOWN, win::VK_ESCAPE);
    EXPECT_EQ(Viewport.GetLastInput().count, after);
    EXPECT_EQ(c.cancels, 1);
}

TEST(WindowFunc, MouseGoesThroughTheOperationGate)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    app.Send(win::WM_MOUSEMOVE, win::MK_LBUTTON, At(-5, -20));
    sViewportInput in = Viewport.GetLastInput();
    EXPECT_EQ(in.message, win::WM_MOUSEMOVE);
    EXPECT_EQ(in.x, -5);
    EXPECT_EQ(in.y, -20);
    EXPECT_EQ(in.flags, win::MK_LBUTTON);

    ProbeCounts c;
    c.mousePasses = false;
    COperation::Launch<ProbeOp>(c);
    const int count = Viewport.GetLastInput().count;
    for (uint32_t m : {win::WM_MOUSEMOVE, win::WM_LBUTTONDOWN, win::WM_LBUTTONUP})
        app.Send(m, 0, At(3, -4));
    EXPECT_EQ(c.mouse, 3);
    EXPECT_EQ(c.lastY, -4);
    EXPECT_EQ(Viewport.GetLastInput().count, count);
    // The wheel never asks the operation.
    app.Send(win::WM_MOUSEWHEEL, win::MakeWParam(0, 120), At(1, 2));
    EXPECT_EQ(c.mouse, 3);
    EXPECT_EQ(Viewport.GetLastInput().message, win::WM_MOUSEWHEEL);
    c.mousePasses = true;
    app.Send(win::WM_LBUTTONDOWN, 0, At(8, 9));
    EXPECT_EQ(Viewport.GetLastInput().message, win::WM_LBUTTONDOWN);
    // A right press completes on a worker and reaches neither the viewport nor the menu.
    const int beforeRight = Viewport.GetLastInput().count;
    app.Send(win::WM_RBUTTONDOWN, 0, At(3, 4));
    app.Send(win::WM_RBUTTONUP, 0, At(3, 4));
    while (COperation::GetLiveCompletionCount() > 0)
        win::Sleep(1);
    EXPECT_EQ(c.completes, 1);
    EXPECT_EQ(c.destroyed, 1);
    EXPECT_EQ(Viewport.GetLastInput().count, beforeRight);
}

TEST(WindowFunc, MenuCommandsAndTheRightClick)
{
    MenuApp app;
    ASSERT_EQ(app.Start(), 0);
    CCommandTranslator* t = vuz_app.GetMenu();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->FindCommand("FileExit"), 1);

    // Right click right after the start repeats nothing.
    app.Send(win::WM_RBUTTONDOWN, 0, At(1, 1));
    EXPECT_EQ(g_runs[0] + g_runs[1] + g_runs[2], 0);

    // A notification code cancels the operation and runs nothing.
    ProbeCounts c;
    COperation::Launch<ProbeOp>(c);
    app.Send(win::WM_COMMAND, win::MakeWParam(1001, 1));
    EXPECT_EQ(c.cancels, 1);
    EXPECT_EQ(g_runs[1].load(), 0);

    const int lines = app.Lines();
    app.Send(win::WM_COMMAND, 1001);
    EXPECT_EQ(g_runs[1].load(), 1);
    EXPECT_EQ(app.Line(lines), "FileExit");
    EXPECT_EQ(GetLastCommandIndex(), 1);
    EXPECT_EQ(vuz_app.GetBusyCount(), 0);
    app.Send(win::WM_RBUTTONDOWN, 0, At(1, 1));
    EXPECT_EQ(g_runs[1].load(), 2);
    EXPECT_EQ(app.Line(lines + 1), "FileExit");
    EXPECT_EQ(Viewport.GetLastInput().message, win::WM_RBUTTONDOWN);

    // Index 0 is never repeated.
    app.Send(win::WM_COMMAND, 1000);
    app.Send(win::WM_RBUTTONDOWN, 0, At(1, 1));
    EXPECT_EQ(g_runs[0].load(), 1);
}

TEST(WindowFunc, OneCommandWorkerAtATime)
{
    MenuApp app("[Application]\nMultiThread=1\n");
    ASSERT_EQ(app.Start(), 0);
    g_block = true;
    app.Send(win::WM_COMMAND, 1002);
    while (g_runs[2].load() == 0)
        win::Sleep(1);
    EXPECT_EQ(GetLiveCommandWorkerCount(), 1);
    app.Send(win::WM_COMMAND, 1000);
    EXPECT_EQ(app.Line(app.Lines() - 1), "Warning - Command ignored - another command is still running");
    g_block = false;
    while (GetLiveCommandWorkerCount() > 0)
        win::Sleep(1);
    app.Send(win::WM_COMMAND, 1000);
    while (g_runs[0].load() == 0)
        win::Sleep(1);
    app.End();
    EXPECT_EQ(GetLiveCommandWorkerCount(), 0);
}

TEST(WindowFunc, DeleteKeyRecords)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    Info.SetScriptFilename("script.csf");
    app.Send(win::WM_KEYDOWN, win::VK_DELETE);
    EXPECT_FALSE(app.home.Exists("script.csf"));
    Viewport.SetRecording(true);
    app.Send(win::WM_KEYDOWN, win::VK_DELETE);
    ProbeCounts c;
    c.deletePasses = false;
    COperation::Launch<ProbeOp>(c);
    app.Send(win::WM_KEYDOWN, win::VK_DELETE); // the operation keeps the key
    COperation::DestroyCurrent();
    Viewport.SetRecording(false);
    EXPECT_EQ(app.home.Read("script.csf"), "EditDelete\n");
}

namespace {

int LinesEqual(const App& app, const std::string& line)
{
    int n = 0;
    for (int i = 0; i < app.Lines(); ++i)
        n += app.Line(i) == line;
    return n;
}

} // namespace

TEST(WindowFunc, DroppedFilesAndHandOvers)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    app.home.Write("a.dat", "1 2 3\n4 5 6\n");
    app.home.Write("b.csf", "Pause\n");
    app.home.Write("c.dat", "7 8 9\n");
    const std::string names[] = {app.home.File("a.dat"), app.home.File("b.csf"), app.home.File("c.dat")};
    // One object per file: the script's belongs to its thread, the others are gone at once.
    platform::test::DropFiles({names[0], names[1], names[2]}, app.Main());
    platform::test::RunUntilIdle();
    for (const std::string& name : names)
        EXPECT_EQ(LinesEqual(app, "Reading file: " + name), 1) << name;
    EXPECT_EQ(CImport::LiveCount(), 1);
    EXPECT_EQ(CImport::LiveDeleteWhenDoneCount(), 1);
    EXPECT_EQ(platform::win::GetForegroundWindow(), app.Main());

    const char text[] = "model.stl";
    const std::string refused = "Error - nothing was imported from model.stl: its name gives no folder; the job stops";
    win::COPYDATASTRUCT data;
    data.dwData = 100;
    data.cbData = sizeof text;
    data.lpData = text;
    // While an import object lives, the hand-over is dropped.
    app.Send(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
    EXPECT_EQ(LinesEqual(app, refused), 0);
    CImport::StopAll();
    while (CImport::LiveCount() > 0 || vuz_app.IsScriptRunning())
        win::Sleep(1);

    data.dwData = 101;
    app.Send(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
    // Not NUL-terminated within its length: refused.
    data.dwData = 100;
    data.cbData = 5;
    app.Send(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
    EXPECT_EQ(LinesEqual(app, refused), 0);
    // A hand-over imports through the file door: a name without a folder is refused, the object gone.
    data.cbData = sizeof text;
    app.Send(win::WM_COPYDATA, 0, reinterpret_cast<win::LPARAM>(&data));
    EXPECT_EQ(LinesEqual(app, refused), 1);
    EXPECT_EQ(CImport::LiveCount(), 0);
}

} // namespace window_func_test
