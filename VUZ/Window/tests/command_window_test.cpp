#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "platform/win/win_gdi.h"
#include "testing/expect_throw.h"

using namespace VUZ;
using shell_test::App;
namespace win = platform::win;

namespace {

CZPK_CommandWindow& CW()
{
    return Window.GetCommandWindow();
}

void Type(const char* text)
{
    for (const char* p = text; *p; ++p)
        platform::test::Char(static_cast<unsigned char>(*p), CW().GetHwnd());
    platform::test::RunUntilIdle();
}

} // namespace

TEST(CommandWindow, PrintSplitsLines)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one\ntwo\n", {"one", "two"}},
        {"\n", {""}},
        {"a\r\nb", {"a\r", "b"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CW().ClearHistory_Command();
        CW().PrintText(c.text);
        ASSERT_EQ(CW().GetHistoryCount_Command(), static_cast<int>(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(std::string(CW().GetHistory_Command(static_cast<int>(i)).GetString()), c.lines[i]);
    }
    // A lone backspace removes the newest command line, also while the debug history is shown.
    CW().PrintText("keep\ngone\n");
    CW().DebugText("dbg");
    CW().ToggleDisplayMode();
    CW().DebugText("\b");
    EXPECT_EQ(CW().GetHistoryCount_Command(), 1);
    EXPECT_EQ(CW().GetHistoryCount_Debug(), 1);
    CW().ToggleDisplayMode();
    CW().ClearHistory_Command();
    CW().PrintText("\b");
    EXPECT_EQ(CW().GetHistoryCount_Command(), 0);

    const auto thrown = vuz_test::Catch([] { CW().GetHistory_Command(5); });
    EXPECT_TRUE(thrown.thrown);
    EXPECT_EQ(thrown.reason, ZPK_INDEX_OUT_OF_RANGE);
}

// A long run's lines: the window keeps the newest, drops the oldest tenth past its bound, and
// says so once.
TEST(CommandWindow, TheHistoryKeepsItsNewestLines)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    const int bound = CZPK_CommandWindow::kHistoryLines;
    const int total = bound + bound / 10 + 7;
    for (int i = 0; i < total; ++i)
        CW().AddHistory_Command(("line " + std::to_string(i)).c_str());
    const int count = CW().GetHistoryCount_Command();
    EXPECT_LE(count, bound + 1);
    EXPECT_EQ(std::string(CW().GetHistory_Command(count - 1).GetString()), "line " + std::to_string(total - 1));
    int notes = 0;
    for (int i = 0; i < count; ++i)
        notes += std::string(CW().GetHistory_Command(i).GetString()).rfind("(The command window keeps its last", 0) ==
                 0;
    EXPECT_EQ(notes, 1);
    CW().ClearHistory_Command();
}

TEST(CommandWindow, TypedInput)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    Type("\r");
    ASSERT_EQ(CW().GetHistoryCount_Command(), 1);
    EXPECT_STREQ(CW().GetHistory_Command(0).GetString(), "Command: ");
    Type("abx\b");
    EXPECT_STREQ(CW().GetInputLine().GetString(), "ab");
    // Escape types nothing; the clipboard's keys cut, copy (nothing selected: the request's
    // help) and paste (nothing there), leaving the line alone.
    Type("\x1b\x18\x03\x16");
    EXPECT_STREQ(CW().GetInputLine().GetString(), "ab");
    CW().ClearHistory_Command();
    // Typing anywhere in the main window reaches the command window.
    platform::test::Char('c', app.Main());
    platform::test::RunUntilIdle();
    Type("\r");
    EXPECT_STREQ(CW().GetHistory_Command(0).GetString(), "Command: abc");
    EXPECT_STREQ(CW().GetInputLine().GetString(), "");
}

TEST(CommandWindow, ScrollingStopsAtTheEnds)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    CW().PrintText("1\n2\n3\n");
    win::HWND cw = CW().GetHwnd();
    auto scroll = [&](int code, int pos = 0) {
        platform::test::Scroll(cw, win::SB_VERT, code, pos);
        platform::test::RunUntilIdle();
        return CW().GetScrollOffset();
    };
    EXPECT_EQ(scroll(win::SB_LINEUP), 1);
    EXPECT_EQ(scroll(win::SB_LINEUP), 2);
    EXPECT_EQ(scroll(win::SB_LINEUP), 3);
    EXPECT_EQ(scroll(win::SB_LINEUP), 3);
    EXPECT_EQ(win::GetScrollPos(cw, win::SB_VERT), 0);
    EXPECT_EQ(scroll(win::SB_THUMBTRACK, 2), 1);
    EXPECT_EQ(scroll(win::SB_LINEDOWN), 0);
    EXPECT_EQ(scroll(win::SB_LINEDOWN), 0);
    scroll(win::SB_LINEUP);
    CW().PrintText("4");
    EXPECT_EQ(CW().GetScrollOffset(), 0);
    EXPECT_EQ(win::GetScrollPos(cw, win::SB_VERT), 4);
}

TEST(CommandWindow, DoubleClickWritesTheShownLines)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    CW().PrintText("first\nsecond");
    platform::test::Mouse(win::WM_LBUTTONDBLCLK, 1, 1, 0, CW().GetHwnd());
    platform::test::RunUntilIdle();
    EXPECT_EQ(app.home.Read("output.txt"), "first\r\nsecond\r\n");
    // The right click shows the debug history.
    CW().DebugText("d1");
    platform::test::Mouse(win::WM_RBUTTONDOWN, 1, 1, 0, CW().GetHwnd());
    platform::test::RunUntilIdle();
    EXPECT_EQ(CW().GetDisplayMode(), 1);
    platform::test::Mouse(win::WM_LBUTTONDBLCLK, 1, 1, 0, CW().GetHwnd());
    platform::test::RunUntilIdle();
    EXPECT_EQ(app.home.Read("output.txt"), "d1\r\n");
    CW().ToggleDisplayMode();
}

TEST(CommandWindow, PaintingPositions)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    for (int i = 0; i < 50; ++i)
        CW().PrintText(CZPK_String("line ") + i);
    win::RECT client;
    win::GetClientRect(CW().GetHwnd(), &client);
    const int left = client.left + 1, top = client.top + 2, bottom = client.bottom - 1;
    auto texts = [&] {
        std::vector<platform::gdi::DrawOp> out;
        for (const auto& op : platform::test::DrawOps(CW().GetHwnd()))
            if (op.kind == platform::gdi::DrawOp::Text)
                out.push_back(op);
        return out;
    };
    auto ops = texts();
    ASSERT_GE(ops.size(), 2u);
    EXPECT_EQ(ops[0].text, "Command: ");
    EXPECT_EQ(ops[0].x, left);
    EXPECT_EQ(ops[0].y, bottom - 16);
    // Newest line first, 18 apart, and only the lines that fit (one may start above the top).
    int y = bottom - 16;
    std::size_t shown = 0;
    for (std::size_t i = 1; i < ops.size(); ++i, ++shown) {
        y -= 18;
        EXPECT_EQ(ops[i].text, "line " + std::to_string(49 - static_cast<int>(i - 1)));
        EXPECT_EQ(ops[i].y, y);
        EXPECT_EQ(ops[i].x, left);
    }
    const std::size_t expected = static_cast<std::size_t>((bottom - 16 - top) / 18 + 1);
    EXPECT_EQ(shown, std::min<std::size_t>(expected, 50));

    CW().ToggleDisplayMode();
    CW().DebugText("dbg");
    ops = texts();
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.back().text, "DEBUG");
    EXPECT_EQ(ops.back().x, client.right - 1 - 50);
    EXPECT_EQ(ops.back().y, top);
    EXPECT_EQ(ops.back().bg, win::RGB(255, 50, 50));
    CW().ToggleDisplayMode();
}

TEST(CommandWindow, TabsAreDrawnAsColumnsOfEight)
{
    // The decimation's report, as the library writes it: tabs drawn as blanks up to the next
    // column of eight, while the history keeps the line as written.
    App app;
    ASSERT_EQ(app.Start(), 0);
    CW().ClearHistory_Command();
    const struct {
        const char* line;
        std::string drawn;
    } cases[] = {
        {"Time to decimate\t\t\t\t\t\t: 0.003000 seconds",
         "Time to decimate" + std::string(64 - 16, ' ') + ": 0.003000 seconds"},
        {"Number of Vertexes before decimation\t: 99602", "Number of Vertexes before decimation    : 99602"},
        {"\tx", "        x"},
        {"no tab", "no tab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        CW().PrintText(c.line);
        std::string newest;
        for (const auto& op : platform::test::DrawOps(CW().GetHwnd()))
            if (op.kind == platform::gdi::DrawOp::Text && op.text != "Command: " && newest.empty())
                newest = op.text;
        EXPECT_EQ(newest, c.drawn);
        EXPECT_EQ(std::string(CW().GetHistory_Command(CW().GetHistoryCount_Command() - 1).GetString()), c.line);
    }
}

TEST(CommandWindow, RectangleFollowsTheClientArea)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    struct Case {
        win::RECT client;
        win::RECT expected;
    } cases[] = {
        {{0, 0, 1000, 800}, {180, 700, 820, 765}},
        {{0, 0, 1001, 799}, {180, 699, 821, 765}},
        {{10, 20, 333, 157}, {68, 123, 275, 156}},
        {{0, 0, 50, 60}, {9, 34, 41, 62}},
    };
    for (const Case& c : cases) {
        win::RECT r;
        CW().GetSizeRect(c.client, &r);
        EXPECT_EQ(r.left, c.expected.left);
        EXPECT_EQ(r.top, c.expected.top);
        EXPECT_EQ(r.right, c.expected.right);
        EXPECT_EQ(r.bottom, c.expected.bottom);
    }
    // A resize of the main window places the command window by the same rule.
    win::MoveWindow(app.Main(), 0, 0, 1000, 800, false);
    platform::test::RunUntilIdle();
    win::RECT client, expected, actual;
    win::GetClientRect(app.Main(), &client);
    CW().GetSizeRect(client, &expected);
    win::GetWindowRect(CW().GetHwnd(), &actual);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(CommandWindow, GetStringOnTheWindowThreadAndOnAWorker)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    // Window thread: the nested loop takes the typed characters.
    for (const char* p = "12\r"; *p; ++p)
        platform::test::Char(static_cast<unsigned char>(*p), CW().GetHwnd());
    vuz_app.SetPromptActive(true);
    EXPECT_STREQ(CW().GetString("Number: ").GetString(), "12");
    EXPECT_FALSE(vuz_app.IsPromptActive());
    ASSERT_EQ(vuz_app.ArgumentCount(), 1);
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "12");

    // A worker polls while the window thread takes the input.
    CZPK_String answer;
    std::thread worker([&] {
        vuz_app.SetPromptActive(true);
        answer = CW().GetString("Name: ");
    });
    while (std::string(CW().GetPrompt().GetString()) != "Name: ")
        platform::win::Sleep(1);
    Type("abc\r");
    worker.join();
    EXPECT_STREQ(answer.GetString(), "abc");
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "abc");
}

TEST(CommandWindow, QuitEndsTheWaitAndTheApplication)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    win::PostQuitMessage(0);
    vuz_app.SetPromptActive(true);
    EXPECT_STREQ(CW().GetString("Value: ").GetString(), "");
    EXPECT_FALSE(vuz_app.IsPromptActive());
    EXPECT_STREQ(CW().GetPrompt().GetString(), "Command: ");
    EXPECT_STREQ(vuz_app.PopArgument().GetString(), "");
    // The quit was posted again: the loop ends on it.
    app.Run();
    EXPECT_FALSE(win::IsWindow(app.Main()));
}
