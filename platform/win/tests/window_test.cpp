/*
 * Drives the window layer through its public calls and injected input, then checks what the
 * recording window procedure heard. Input and posted messages wait in a queue until RunUntilIdle
 * handles them, so the tests inject first, run the loop, and read the Recorder afterwards. The
 * Recorder is shared by the tests, which is why the fixture empties it on both sides of each one.
 * Tests that change process-wide state, such as the client size or DISPLAY, put it back before
 * they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/platform_init.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_input.h"
#include "platform/win/win_test.h"
#include "recorder.h"

using namespace wintest;
namespace pt = platform::test;

namespace {

class Windows : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Get().Clear(); }
    void TearDown() override
    {
        // Messages still queued are handled before the log is emptied; otherwise they could turn
        // up in the next test's counts.
        pt::RunUntilIdle();
        Recorder::Get().Clear();
    }
};

} // namespace

TEST_F(Windows, CreateShowCloseDestroy)
{
    // Counts are compared with this starting value, so windows that already exist do not disturb
    // the test.
    const int before = pw::GetLiveWindowCount();
    pw::HWND w = CreateTestWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Recorder::Get().Of(pw::WM_CREATE).size(), 1u);
    EXPECT_STREQ(pw::GetClassNameOf(w), "TestMain");
    // Class names match without regard to case: "testmain" finds the class registered as
    // "TestMain".
    EXPECT_EQ(pw::FindWindowA("testmain", nullptr), w);

    pw::ShowWindow(w, pw::SW_SHOWMAXIMIZED);
    auto sizes = Recorder::Get().Of(pw::WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, pw::SIZE_MAXIMIZED);
    // A maximized window takes the whole client size of the headless screen, 1024x768 here; lParam
    // carries the width in its low word and the height in its high word.
    EXPECT_EQ(pw::GetXLParam(sizes[0].lParam), 1024);
    EXPECT_EQ(pw::GetYLParam(sizes[0].lParam), 768);
    pw::RECT r;
    ASSERT_TRUE(pw::GetClientRect(w, &r));
    EXPECT_EQ(r.right, 1024);
    EXPECT_TRUE(pw::IsWindowVisible(w));

    pw::ShowWindow(w, pw::SW_MINIMIZE);
    EXPECT_TRUE(pw::IsIconic(w));
    pw::ShowWindow(w, pw::SW_RESTORE);
    EXPECT_FALSE(pw::IsIconic(w));
    EXPECT_TRUE(pw::SetForegroundWindow(w));
    EXPECT_EQ(pw::GetForegroundWindow(), w);

    // A child goes with its parent, after the parent's WM_DESTROY.
    pw::HWND child = pw::CreateWindowExA(0, "BUTTON", "b", pw::WS_CHILD | pw::WS_VISIBLE, 10, 20, 30, 40, w, 7, nullptr,
                                         nullptr);
    ASSERT_NE(child, nullptr);
    // The child sits at 10,20 in its parent, so its client point 1,2 becomes 11,22 on the screen.
    pw::POINT p{1, 2};
    ASSERT_TRUE(pw::ClientToScreen(child, &p));
    EXPECT_EQ(p.x, 11);
    EXPECT_EQ(p.y, 22);
    EXPECT_EQ(pw::GetDlgItem(w, 7), child);

    // WM_CLOSE reaches DefWindowProcA, which destroys the window: WM_DESTROY exactly once.
    pw::PostMessageA(w, pw::WM_CLOSE, 0, 0);
    pt::RunUntilIdle();
    EXPECT_FALSE(pw::IsWindow(w));
    EXPECT_FALSE(pw::IsWindow(child));
    // Destroying a dead handle fails and sends nothing, which the single WM_DESTROY below
    // confirms.
    EXPECT_FALSE(pw::DestroyWindow(w));
    EXPECT_EQ(Recorder::Get().Of(pw::WM_DESTROY).size(), 1u);
    EXPECT_EQ(pw::GetLiveWindowCount(), before);
    EXPECT_EQ(pw::FindWindowA("TestMain", nullptr), nullptr);

    // Unknown classes, dead parents and failed registrations are refused.
    EXPECT_EQ(pw::CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr), nullptr);
    EXPECT_EQ(pw::CreateWindowExA(0, "BUTTON", "", pw::WS_CHILD, 0, 0, 1, 1, w, 0, nullptr, nullptr), nullptr);
    // The injected failure is spent by one call: the first registration returns 0, the second
    // succeeds, and the third fails because the name is in use.
    pt::FailNextRegisterClass();
    pw::WNDCLASSEXA c;
    c.lpszClassName = "Injected";
    c.lpfnWndProc = &RecordingProc;
    EXPECT_EQ(pw::RegisterClassExA(&c), 0);
    EXPECT_NE(pw::RegisterClassExA(&c), 0);
    EXPECT_EQ(pw::RegisterClassExA(&c), 0); // taken
    EXPECT_TRUE(pw::UnregisterClassA("Injected"));
}

// A handle made without a class still counts as a live window, but no window procedure hears of
// its end, so no WM_DESTROY is recorded.
TEST_F(Windows, WindowlessHandlesOfEntities)
{
    const int before = pw::GetLiveWindowCount();
    pw::HWND h = pw::CreateWindowHandle();
    EXPECT_TRUE(pw::IsWindow(h));
    EXPECT_EQ(pw::GetLiveWindowCount(), before + 1);
    bool closed = false;
    // The join comes before closed is read, so the other thread's write is complete by then.
    std::thread([&] { closed = pw::DestroyWindow(h); }).join(); // any thread may close it
    EXPECT_TRUE(closed);
    EXPECT_FALSE(pw::IsWindow(h));
    EXPECT_FALSE(pw::DestroyWindow(h));
    EXPECT_FALSE(pw::DestroyWindow(nullptr));
    EXPECT_EQ(pw::GetLiveWindowCount(), before);
    EXPECT_TRUE(Recorder::Get().Of(pw::WM_DESTROY).empty());
}

TEST_F(Windows, InputReachesTheMainWindow)
{
    pw::HWND w = CreateTestWindow();
    // Negative coordinates must survive the packing into 16-bit halves: -5 travels as 0xFFFB and
    // has to be sign-extended when it is read back.
    ASSERT_TRUE(pt::Mouse(pw::WM_MOUSEMOVE, -5, -20, pw::MK_LBUTTON));
    ASSERT_TRUE(pt::Wheel(-120, 3, 4));
    ASSERT_TRUE(pt::Key(pw::VK_SHIFT, true));
    ASSERT_TRUE(pt::Key('A', true));
    ASSERT_TRUE(pt::Key('A', false));
    ASSERT_TRUE(pt::Key(pw::VK_SHIFT, false));
    pt::RunUntilIdle();

    auto moves = Recorder::Get().Of(pw::WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(pw::GetXLParam(moves[0].lParam), -5);
    EXPECT_EQ(pw::GetYLParam(moves[0].lParam), -20);
    EXPECT_EQ(moves[0].wParam, pw::MK_LBUTTON);
    auto wheels = Recorder::Get().Of(pw::WM_MOUSEWHEEL);
    ASSERT_EQ(wheels.size(), 1u);
    // The wheel delta is the signed high word of wParam, so -120 must come back negative.
    EXPECT_EQ(pw::GetWheelDelta(wheels[0].wParam), -120);
    EXPECT_EQ(pw::GetXLParam(wheels[0].lParam), 3);

    // The translated character follows its key-down, before the key-up.
    std::vector<uint32_t> order;
    for (const auto& r : Recorder::Get().All())
        if (r.message == pw::WM_KEYDOWN || r.message == pw::WM_KEYUP || r.message == pw::WM_CHAR)
            order.push_back(r.message);
    // The sequence is Shift down, A down, the character, A up, Shift up. Shift itself yields no
    // character.
    EXPECT_EQ(order, (std::vector<uint32_t>{pw::WM_KEYDOWN, pw::WM_KEYDOWN, pw::WM_CHAR, pw::WM_KEYUP, pw::WM_KEYUP}));
    // Shift was down when the key was translated, so the character is the capital letter.
    EXPECT_EQ(Recorder::Get().Of(pw::WM_CHAR)[0].wParam, static_cast<uintptr_t>('A'));
    // GetKeyState sets the sign bit while a key is held, so a value of zero or more means that it
    // is up.
    EXPECT_GE(pw::GetKeyState(pw::VK_SHIFT), 0); // up again

    // Dropped files: count, names, cut names.
    ASSERT_TRUE(pt::DropFiles({"/data/one.stl", "/data/two.igs"}));
    pt::RunUntilIdle();
    auto drops = Recorder::Get().Of(pw::WM_DROPFILES);
    ASSERT_EQ(drops.size(), 1u);
    auto drop = reinterpret_cast<pw::HDROP>(drops[0].wParam);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(pw::DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 2u);
    char name[8];
    // Eight bytes hold seven characters and the terminator, so "/data/two.igs" is cut to
    // "/data/t". With a null buffer the call returns the full length, 13, without the terminator.
    EXPECT_EQ(pw::DragQueryFileA(drop, 1, name, sizeof name), 7u);
    EXPECT_STREQ(name, "/data/t");
    EXPECT_EQ(pw::DragQueryFileA(drop, 1, nullptr, 0), 13u);
    EXPECT_EQ(pw::DragQueryFileA(drop, 2, name, sizeof name), 0u);
    pw::DragFinish(drop);
    // DragFinish ends the drop, so the same handle then reports no files.
    EXPECT_EQ(pw::DragQueryFileA(drop, 0xFFFFFFFFu, nullptr, 0), 0u);

    // Capture and cursors.
    EXPECT_EQ(pw::SetCapture(w), nullptr);
    EXPECT_EQ(pw::GetCapture(), w);
    pw::ReleaseCapture();
    EXPECT_EQ(pw::GetCapture(), nullptr);
    for (uintptr_t id : {111u, 113u, 156u, 1025u, 1045u})
        EXPECT_EQ(pw::ResourceIdOf(pw::LoadCursorA(nullptr, id)), id);
    EXPECT_EQ(pw::LoadCursorA(nullptr, 999), nullptr);
    pw::HCURSOR arrow = pw::LoadCursorA(nullptr, pw::IDC_ARROW);
    pw::SetCursor(arrow);
    EXPECT_EQ(pw::GetCursor(), arrow);
    EXPECT_EQ(pw::BitmapImageCount(pw::LoadBitmapA(nullptr, 106)), 19);
    EXPECT_NE(pw::LoadIconA(nullptr, 106), nullptr);
    pw::DestroyWindow(w);
}

TEST_F(Windows, PaintingIsRecorded)
{
    pw::HWND w = CreateTestWindow();
    // The hook paints from within WM_PAINT, between BeginPaint and EndPaint, as a real window
    // procedure would; the other messages just get 0.
    Recorder::Get().hook = [](pw::HWND h, uint32_t m, uintptr_t, intptr_t) -> intptr_t {
        if (m != pw::WM_PAINT)
            return 0;
        pw::PAINTSTRUCT ps;
        pw::HDC dc = pw::BeginPaint(h, &ps);
        pw::HBRUSH grey = pw::CreateSolidBrush(pw::RGB(192, 192, 192));
        pw::HFONT font = pw::CreateFontA(16, 6, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        pw::HGDIOBJ old = pw::SelectObject(dc, font);
        pw::FillRect(dc, &ps.rcPaint, grey);
        pw::SetBkColor(dc, pw::RGB(192, 192, 192));
        pw::TextOutA(dc, 1, 2, "Command: ", 9);
        pw::CRectTracker band(pw::RECT{5, 6, 7, 8}, pw::CRectTracker::dottedLine);
        band.Draw(dc);
        // A negative height means rows stored from the top down. The call returns the number of
        // rows, 3, and adds no entry to the recorded operations, which stay at three.
        EXPECT_EQ(pw::StretchDIBits(dc, 0, 0, 4, 4, 0, 0, 4, -3, nullptr, nullptr, 0, 0), 3);
        // The old font is selected back before the new one is deleted, so the device context is
        // not left holding a deleted object.
        pw::SelectObject(dc, old);
        pw::DeleteObject(font);
        pw::DeleteObject(grey);
        pw::EndPaint(h, &ps);
        return 0;
    };
    pw::InvalidateRect(w, nullptr, false);
    pt::RunUntilIdle();
    const auto ops = pt::DrawOps(w);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, platform::gdi::DrawOp::Fill);
    EXPECT_EQ(ops[0].colour, pw::RGB(192, 192, 192));
    // Invalidating with a null rectangle marks the whole client area, so rcPaint reaches the full
    // width of 1024.
    EXPECT_EQ(ops[0].rect.right, 1024);
    EXPECT_EQ(ops[1].kind, platform::gdi::DrawOp::Text);
    EXPECT_EQ(ops[1].text, "Command: ");
    EXPECT_EQ(ops[1].bg, pw::RGB(192, 192, 192));
    // No text colour was set, so the text takes the device context's default, black.
    EXPECT_EQ(ops[1].fg, pw::RGB(0, 0, 0));
    EXPECT_EQ(ops[2].kind, platform::gdi::DrawOp::Frame);
    EXPECT_TRUE(ops[2].dotted);
    EXPECT_EQ(Recorder::Get().Of(pw::WM_PAINT).size(), 1u);
    pt::RunUntilIdle();
    EXPECT_EQ(Recorder::Get().Of(pw::WM_PAINT).size(), 1u); // once per invalidation
    // The hook is removed before the window is destroyed, so the messages of its destruction do
    // not reach it.
    Recorder::Get().hook = nullptr;
    pw::DestroyWindow(w);
    EXPECT_FALSE(pw::FillRect(nullptr, nullptr, nullptr));
}

TEST_F(Windows, ForcedDesktopWithoutADisplayStaysHeadlessAndSaysSo)
{
    const char* argv[] = {"prog", "--x11", "file.stl"};
    const platform::Options o = platform::ParseOptions(3, argv);
    EXPECT_TRUE(o.x11);
    EXPECT_FALSE(o.headless);
    const char* old = std::getenv("DISPLAY");
    // The value is copied because the pointer from getenv may no longer be valid once the variable
    // is unset.
    const std::string saved = old ? old : "";
    unsetenv("DISPLAY");
    bool ok = true;
    // The forced desktop falls back to headless, and the flag alone tells the caller that the
    // request was not met.
    EXPECT_EQ(platform::Init(o, &ok), platform::Backend::Headless);
    EXPECT_FALSE(ok);
    // Without --x11 a missing display is no failure.
    EXPECT_EQ(platform::Init(platform::Options{}, &ok), platform::Backend::Headless);
    EXPECT_TRUE(ok);
    if (old)
        setenv("DISPLAY", saved.c_str(), 1);
}

TEST_F(Windows, OptionsPickHeadlessAndSize)
{
    const char* argv[] = {"prog", "--headless", "--size", "800x600", "file.stl"};
    const platform::Options o = platform::ParseOptions(5, argv);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(platform::Init(o), platform::Backend::Headless);
    pw::HWND w = CreateTestWindow();
    pw::ShowWindow(w, pw::SW_SHOWMAXIMIZED);
    auto sizes = Recorder::Get().Of(pw::WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(pw::GetXLParam(sizes[0].lParam), 800);
    EXPECT_EQ(pw::GetYLParam(sizes[0].lParam), 600);
    pw::DestroyWindow(w);
    // The size set by --size outlives this window, so the 1024x768 that other tests expect is
    // restored.
    pt::SetClientSize(1024, 768);
}

// The host's window belongs to another thread. DestroyWindow returns when that thread has done the
// work, so the handle is already dead on the next line, and the recorded thread id shows who ran
// WM_DESTROY.
TEST_F(Windows, DestructionAskedByAnotherThreadRunsOnTheOwner)
{
    pt::Host host("OtherOwner", &RecordingProc);
    pw::HWND w = host.Window();
    ASSERT_TRUE(pw::IsWindow(w));
    EXPECT_TRUE(pw::DestroyWindow(w));
    EXPECT_FALSE(pw::IsWindow(w));
    EXPECT_FALSE(pw::DestroyWindow(w));
    const auto destroyed = Recorder::Get().Of(pw::WM_DESTROY);
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].thread, host.ThreadId());
    EXPECT_EQ(pw::SendMessageA(w, pw::WM_USER, 0, 0), 0); // a dead handle: failure only
    EXPECT_FALSE(pw::PostMessageA(w, pw::WM_USER, 0, 0));
}

TEST_F(Windows, LosingTheCaptureIsAnnounced)
{
    pw::HWND first = CreateTestWindow();
    pw::HWND second = CreateTestWindow();
    // Asks the Recorder anew on each call, so each check sees the messages that have arrived by
    // then.
    auto changes = [] { return Recorder::Get().Of(pw::WM_CAPTURECHANGED); };

    pw::SetCapture(first);
    pw::SetCapture(first); // no change, no message
    EXPECT_TRUE(changes().empty());
    pw::SetCapture(second);
    ASSERT_EQ(changes().size(), 1u);
    EXPECT_EQ(changes()[0].window, first);
    // The message goes to the window that loses the capture, and lParam names the one that gains
    // it, or is 0 after a plain release.
    EXPECT_EQ(changes()[0].lParam, reinterpret_cast<intptr_t>(second));
    pw::ReleaseCapture();
    ASSERT_EQ(changes().size(), 2u);
    EXPECT_EQ(changes()[1].window, second);
    EXPECT_EQ(changes()[1].lParam, 0);
    pw::ReleaseCapture(); // nobody holds it
    EXPECT_EQ(changes().size(), 2u);

    // Taken by the system, and by the holder's destruction (heard before WM_DESTROY).
    EXPECT_FALSE(pt::LoseCapture());
    pw::SetCapture(first);
    EXPECT_TRUE(pt::LoseCapture());
    EXPECT_EQ(pw::GetCapture(), nullptr);
    ASSERT_EQ(changes().size(), 3u);
    EXPECT_EQ(changes()[2].window, first);
    pw::SetCapture(second);
    // The log is emptied after the capture is set, so the destruction's messages start at index 0.
    Recorder::Get().Clear();
    pw::DestroyWindow(second);
    const std::vector<Received> all = Recorder::Get().All();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].message, pw::WM_CAPTURECHANGED);
    EXPECT_EQ(all[1].message, pw::WM_DESTROY);
    EXPECT_EQ(pw::GetCapture(), nullptr);
    pw::DestroyWindow(first);
}
