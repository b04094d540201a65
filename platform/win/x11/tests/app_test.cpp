// The application on the desktop, driven with XTest: menus and their cascades, tool tips, the
// release rule of the pointer grab, message boxes asked from workers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Entities/VUZ_Layer.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Window/VUZ_AboutDlg.h"
#include "VUZ/Window/VUZ_ManageLayersDlg.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Window/VUZ_Input.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_ToolBar.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/clipboard/clipboard.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_controls.h"
#include "platform/win/win_dialogs.h"
#include "platform/win/win_event.h"
#include "platform/win/win_input.h"
#include "platform/win/x11/tests/x_session.h"
#include "platform/win/x11/x11_display.h"

using namespace VUZ;
namespace pw = platform::win;
namespace px = platform::win::x11;
using shell_test::LayerNamed;

namespace {

std::atomic<int> g_plain{0};
std::atomic<int> g_deep{0};
void Plain() { ++g_plain; }
void Deep() { ++g_deep; }

class X11App : public ::testing::Test {
protected:
    void SetUp() override
    {
        X_TEST_SESSION(x);
        xs = &x;
        ASSERT_TRUE(x_test::UseDesktop());
        g_plain = 0;
        g_deep = 0;
        app = std::make_unique<shell_test::App>();
        ASSERT_EQ(app->Start(), 0);
        main = app->Main();
        frame = px::FrameOf(main);
        ASSERT_NE(frame, 0u);
        ASSERT_TRUE(PumpUntil([&] {
            return xs->HasFocus(frame) && Maximised() && !px::MenuCaptions(main).empty();
        }, 20000)); // a loaded machine's window manager may take its time
    }

    // The window manager has maximised the frame and the application has taken the new size in,
    // so the view projects with the size its window has on the screen.
    bool Maximised()
    {
        const std::vector<long> extents = xs->Cardinals(frame, "_NET_FRAME_EXTENTS");
        const std::vector<long> area = xs->Cardinals(DefaultRootWindow(xs->Dpy()), "_NET_WORKAREA");
        int fw = 0, fh = 0, dw = 0, dh = 0;
        pw::RECT client{};
        return extents.size() == 4 && area.size() >= 4 && xs->Size(frame, &fw, &fh) &&
               xs->Size(px::DrawableOf(main), &dw, &dh) && fw + extents[0] + extents[1] == area[2] &&
               fh + extents[2] + extents[3] == area[3] && dw == fw && pw::GetClientRect(main, &client) &&
               client.right - client.left == dw && client.bottom - client.top == dh;
    }
    void TearDown() override { app.reset(); }

    // Serves the window thread's messages until the condition holds; a short timer keeps it looking.
    bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        constexpr uintptr_t kLook = 0x5EE1;
        pw::SetTimer(main, kLook, 20, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        bool ok = condition();
        while (!ok && std::chrono::steady_clock::now() < deadline) {
            pw::MSG m;
            if (pw::GetMessageA(&m, nullptr, 0, 0) == 0) {
                pw::PostQuitMessage(static_cast<int>(m.wParam));
                break;
            }
            if (!(m.message == pw::WM_TIMER && m.wParam == kLook)) {
                pw::TranslateMessage(&m);
                pw::DispatchMessageA(&m);
            }
            ok = condition();
        }
        pw::KillTimer(main, kLook);
        return ok;
    }

    void ClickAt(const px::ScreenItem& item)
    {
        xs->MoveTo(item.x + item.width / 2, item.y + item.height / 2);
        xs->Click(1);
    }

    bool Find(const std::vector<px::ScreenItem>& items, const std::string& text, px::ScreenItem* out)
    {
        for (const px::ScreenItem& i : items)
            if (i.text == text) {
                *out = i;
                return true;
            }
        return false;
    }

    bool OpenCaption(const std::string& text)
    {
        px::ScreenItem caption;
        if (!Find(px::MenuCaptions(main), text, &caption))
            return false;
        const size_t before = px::OpenMenus().size();
        ClickAt(caption);
        return before == 0 && PumpUntil([&] { return px::OpenMenus().size() == 1; });
    }

    bool ClickRow(size_t level, const std::string& text)
    {
        std::vector<std::vector<px::ScreenItem>> open = px::OpenMenus();
        px::ScreenItem row;
        if (open.size() <= level || !Find(open[level], text, &row))
            return false;
        ClickAt(row);
        return true;
    }

    // A viewable window on the screen named so (menus and tips are not managed: searched by name).
    bool Shows(const std::string& name)
    {
        Display* d = xs->Dpy();
        ::Window rootReturn = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        bool found = false;
        if (XQueryTree(d, DefaultRootWindow(d), &rootReturn, &parent, &children, &count) == 0)
            return false;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* n = nullptr;
            XWindowAttributes a{};
            if (XFetchName(d, children[i], &n) && n != nullptr) {
                found = name == n && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable;
                XFree(n);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // The middle of a window on the screen.
    bool Centre(pw::HWND window, int* x, int* y)
    {
        int w = 0, h = 0;
        if (!xs->RootPosition(px::XWindowOf(window), x, y) || !xs->Size(px::XWindowOf(window), &w, &h))
            return false;
        *x += w / 2;
        *y += h / 2;
        return true;
    }
    void ClickOn(pw::HWND window)
    {
        int x = 0, y = 0;
        ASSERT_TRUE(Centre(window, &x, &y));
        xs->MoveTo(x, y);
        xs->Click(1);
    }

    x_test::Session* xs = nullptr;
    std::unique_ptr<shell_test::App> app;
    pw::HWND main = nullptr;
    unsigned long frame = 0;
};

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

} // namespace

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

namespace {

int RowOf(const pw::ListCtrl& list, const char* name)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0) == name)
            return row;
    return -1;
}

} // namespace

TEST_F(X11App, LayerManagerWindowListsSelectsHidesRenamesAndCloses)
{
    using Dlg = CManageLayersDlg;
    CManageLayersDlgWrapper::ShowDialog();
    const pw::HWND dlg = CManageLayersDlgWrapper::GetDialogWindow();
    ASSERT_NE(dlg, nullptr);
    const pw::ListCtrl list(pw::GetDlgItem(dlg, Dlg::kList));
    ASSERT_TRUE(PumpUntil([&] { return xs->HasFocus(px::FrameOf(dlg)); }));
    EXPECT_EQ(xs->Utf8(px::FrameOf(dlg), "_NET_WM_NAME"), "Manage Layers");

    ClickOn(pw::GetDlgItem(dlg, Dlg::kNew));
    ASSERT_TRUE(PumpUntil([&] { return RowOf(list, "Layer-002") >= 0; }));
    int lx = 0, ly = 0;
    ASSERT_TRUE(xs->RootPosition(px::XWindowOf(list.m_hWnd), &lx, &ly));
    const int rowHeight = px::ListRowHeight();
    auto clickRow = [&](const char* name, const char* modifier) {
        const int row = RowOf(list, name);
        ASSERT_GE(row, 0) << name;
        if (modifier)
            xs->Key(modifier, true);
        xs->MoveTo(lx + 20, ly + (row + 1) * rowHeight + rowHeight / 2);
        xs->Click(1);
        if (modifier)
            xs->Key(modifier, false);
    };
    // Click, Ctrl-click and Shift-click select rows as the list's owner is told.
    // (No row is clicked twice in a row: that would be a double click.)
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "recycler")); }));
    clickRow("Layer-002", "Control_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 2; }));
    clickRow("Layer-001", "Control_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 3; }));
    clickRow("Layer-002", "Control_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 2 && !list.IsItemSelected(RowOf(list, "Layer-002")); }));
    clickRow("Layer-001", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1; }));
    clickRow("Layer-002", "Shift_L");
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 2 && !list.IsItemSelected(RowOf(list, "recycler")); }));
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1; }));

    clickRow("Layer-002", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "Layer-002")); }));
    ClickOn(pw::GetDlgItem(dlg, Dlg::kHide));
    ASSERT_TRUE(PumpUntil([] { return LayerNamed("Layer-002") && !LayerNamed("Layer-002")->IsVisible(); }));

    // F2, a new name and Enter rename the row's layer; Escape leaves the name as it was.
    // Each click waits for the one before, so no click lands on a row that has since moved.
    auto onlySelected = [&](const char* name) {
        return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, name));
    };
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return onlySelected("recycler"); }));
    clickRow("Layer-002", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "Layer-002")); }));
    xs->Tap("F2");
    xs->Tap("BackSpace");
    xs->Type("9");
    xs->Tap("Return");
    ASSERT_TRUE(PumpUntil([&] { return LayerNamed("Layer-009") != nullptr && RowOf(list, "Layer-009") >= 0; }));
    clickRow("recycler", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return onlySelected("recycler"); }));
    clickRow("Layer-009", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return list.GetSelectedCount() == 1 && list.IsItemSelected(RowOf(list, "Layer-009")); }));
    xs->Tap("F2");
    xs->Type("77");
    xs->Tap("Escape");
    xs->Tap("F12"); // a key the dialog ignores marks the end of the edit's keys
    EXPECT_FALSE(PumpUntil([] { return LayerNamed("Layer-00977") != nullptr; }, 500));
    EXPECT_NE(LayerNamed("Layer-009"), nullptr);
    EXPECT_EQ(CManageLayersDlgWrapper::GetDialogWindow(), dlg); // Escape ended the edit, not the dialog

    ClickOn(pw::GetDlgItem(dlg, pw::IDOK));
    EXPECT_TRUE(PumpUntil([] { return CManageLayersDlgWrapper::GetDialogWindow() == nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Manage Layers") == 0; }));
}

TEST_F(X11App, AboutBoxShowsTheApplicationNameAndClosesWithOk)
{
    const std::string name = Info.GetApplicationName();
    CAboutDlg about;
    std::atomic<bool> clicked{false};
    // The box runs its own loop on this thread: the user acts from a thread of theirs.
    std::thread user([&] {
        unsigned long box = 0;
        int x = 0, y = 0;
        if (!xs->WaitFor([&] { return (box = xs->FindClient(name, frame)) != 0 && xs->HasFocus(box); }) ||
            !Centre(about.GetDlgItem(pw::IDOK), &x, &y)) {
            pw::PostMessageA(about.GetSafeHwnd(), pw::WM_COMMAND, pw::IDCANCEL, 0); // end it anyway
            return;
        }
        xs->MoveTo(x, y);
        xs->Click(1);
        clicked = true;
    });
    about.Run();
    user.join();
    EXPECT_TRUE(clicked.load());
    EXPECT_EQ(about.GetSafeHwnd() == nullptr || !pw::IsWindow(about.GetSafeHwnd()), true);
}

namespace {

namespace pc = platform::clip;

// What a Paste gives on this thread: the block's bytes, or none.
bool Paste(uint32_t format, std::vector<uint8_t>* out)
{
    if (!pc::OpenClipboard(nullptr))
        return false;
    pc::HGLOBAL block = pc::GetClipboardData(format);
    if (block != nullptr) {
        const auto* p = static_cast<const uint8_t*>(pc::GlobalLock(block));
        out->assign(p, p + pc::GlobalSize(block));
        pc::GlobalUnlock(block);
    }
    pc::CloseClipboard();
    return block != nullptr;
}

void Copy(const std::vector<std::pair<uint32_t, std::vector<uint8_t>>>& formats)
{
    ASSERT_TRUE(pc::OpenClipboard(nullptr));
    pc::EmptyClipboard();
    for (const auto& [format, bytes] : formats) {
        pc::HGLOBAL block = pc::GlobalAlloc(pc::GMEM_MOVEABLE, bytes.size());
        std::memcpy(pc::GlobalLock(block), bytes.data(), bytes.size());
        pc::GlobalUnlock(block);
        pc::SetClipboardData(format, block);
    }
    pc::CloseClipboard();
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST_F(X11App, ClipboardCarriesTextAndLargeBlocksBetweenClientsAndSurvivesASilentOwner)
{
    const uint32_t vuv = pc::RegisterClipboardFormatA("TavimoreClipboardVUV");
    const Atom clipboard = XInternAtom(xs->Dpy(), "CLIPBOARD", False);
    const std::string dir = std::filesystem::temp_directory_path() / ("vuz_clip_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> big(300 * 1024);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<uint8_t>((i * 7919) >> 3);
    std::ofstream(dir + "/big", std::ios::binary).write(reinterpret_cast<const char*>(big.data()), big.size());

    // Runs a program while this thread serves the window thread's messages.
    auto runServing = [&](const std::vector<std::string>& argv) {
        std::atomic<int> code{-2};
        std::thread t([&] { code = xs->Run(argv); });
        PumpUntil([&] { return code.load() != -2; }, 15000);
        t.join();
        return code.load();
    };
    // Pastes on a worker while this thread serves: the window thread is never blocked by it.
    auto pasteOnWorker = [&](uint32_t format, std::vector<uint8_t>* out) {
        std::atomic<int> got{-1};
        std::thread t([&] { got = Paste(format, out) ? 1 : 0; });
        EXPECT_TRUE(PumpUntil([&] { return got.load() != -1; }, 10000));
        t.join();
        return got.load() == 1;
    };

    // Text another client put on the clipboard.
    ASSERT_EQ(runServing({"sh", "-c", "printf 'from xclip' | xclip -selection clipboard"}), 0);
    ASSERT_TRUE(PumpUntil([&] {
        const ::Window owner = XGetSelectionOwner(xs->Dpy(), clipboard);
        return owner != None && owner != frame;
    }));
    std::vector<uint8_t> text;
    ASSERT_TRUE(pasteOnWorker(pc::CF_TEXT, &text));
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string("from xclip", 11)); // with its terminator

    // Our copy: text and a block larger than one request, which goes in pieces.
    Copy({{pc::CF_TEXT, {'o', 'u', 'r', 's', 0}}, {vuv, big}});
    EXPECT_EQ(runServing({"sh", "-c", "xclip -o -selection clipboard > " + dir + "/text"}), 0);
    EXPECT_EQ(ReadFile(dir + "/text"), "ours");
    EXPECT_EQ(runServing({"sh", "-c", "xclip -o -selection clipboard -t TavimoreClipboardVUV > " + dir + "/out"}), 0);
    EXPECT_EQ(ReadFile(dir + "/out"), ReadFile(dir + "/big"));

    // The same large block from another client.
    ASSERT_EQ(runServing({"sh", "-c", "xclip -selection clipboard -t TavimoreClipboardVUV < " + dir + "/big"}), 0);
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(xs->Dpy(), clipboard) != frame; }));
    std::vector<uint8_t> back;
    ASSERT_TRUE(pasteOnWorker(vuv, &back));
    EXPECT_EQ(back, big);

    // An owner that never answers: the paste gives nothing after its time-out.
    const ::Window silent = XCreateSimpleWindow(xs->Dpy(), DefaultRootWindow(xs->Dpy()), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(xs->Dpy(), clipboard, silent, CurrentTime);
    xs->Flush();
    ASSERT_TRUE(PumpUntil([&] { return XGetSelectionOwner(xs->Dpy(), clipboard) == silent; }));
    std::vector<uint8_t> none;
    EXPECT_FALSE(pasteOnWorker(pc::CF_TEXT, &none));
    EXPECT_TRUE(none.empty());
    XDestroyWindow(xs->Dpy(), silent);
    xs->Flush();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(X11App, FilesDroppedByAnotherClientReachTheDropHandlerAsPaths)
{
    Display* d = xs->Dpy();
    auto atom = [&](const char* name) { return XInternAtom(d, name, False); };
    const ::Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, atom("XdndSelection"), source, CurrentTime);
    auto send = [&](const char* type, long l1, long l2, long l3, long l4) {
        px::SendClientMessage(d, frame, atom(type), {static_cast<long>(source), l1, l2, l3, l4});
    };
    const std::string list = "file:///tmp/some%20dir/a%23b.stl\r\n# a comment\r\nhttp://example.com/x.stl\r\n";
    bool accepted = false;
    bool finished = false;
    // The drag source's side: the target's status and finish, and its request for the list.
    auto serve = [&] {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && e.xclient.message_type == atom("XdndStatus"))
                accepted = (e.xclient.data.l[1] & 1) != 0;
            else if (e.type == ClientMessage && e.xclient.message_type == atom("XdndFinished"))
                finished = true;
            else if (e.type == SelectionRequest) {
                const XSelectionRequestEvent& r = e.xselectionrequest;
                XChangeProperty(d, r.requestor, r.property, r.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                XEvent n{};
                n.xselection.type = SelectionNotify;
                n.xselection.requestor = r.requestor;
                n.xselection.selection = r.selection;
                n.xselection.target = r.target;
                n.xselection.property = r.property;
                n.xselection.time = r.time;
                XSendEvent(d, r.requestor, False, NoEventMask, &n);
                XFlush(d);
            }
        }
    };
    // Each dropped entry reaches the import as one name; neither file exists here.
    auto reported = [&](const std::string& name) {
        for (int i = 0; i < app->Lines(); ++i)
            if (app->Line(i).find("Cannot read file " + name) != std::string::npos)
                return true;
        return false;
    };
    send("XdndEnter", 5L << 24, static_cast<long>(atom("text/uri-list")), 0, 0);
    send("XdndPosition", 0, (100L << 16) | 100L, CurrentTime, static_cast<long>(atom("XdndActionCopy")));
    ASSERT_TRUE(PumpUntil([&] { serve(); return accepted; }));
    send("XdndDrop", 0, CurrentTime, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { serve(); return finished && reported("http://example.com/x.stl"); }));
    EXPECT_TRUE(reported("/tmp/some dir/a#b.stl"));
    XDestroyWindow(d, source);
    xs->Flush();
}

TEST(X11Drop, UriListEntriesBecomePaths)
{
    struct Case {
        const char* list;
        std::vector<std::string> paths;
    } const cases[] = {
        {"file:///a/b.stl\r\n", {"/a/b.stl"}},
        {"file://host/a%20b/c%2Fd.vuv", {"/a b/c/d.vuv"}},
        {"file:///x%zz%4", {"/x%zz%4"}},            // broken escapes stay as they are
        {"file:///nul%00here", {"/nul%00here"}},    // no zero inside a path
        {"# only a comment\r\n\r\n", {}},
        {"file://nohost", {"file://nohost"}},
        {"ftp://h/f\nfile:///g", {"ftp://h/f", "/g"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(px::DroppedPaths(c.list), c.paths) << c.list;
}

namespace {

double Dot(const CQuaternion& a, const CQuaternion& b)
{
    double dot = 0.0;
    for (int i = 0; i < 4; ++i)
        dot += a.GetArray()[i] * b.GetArray()[i];
    return dot;
}

} // namespace

TEST_F(X11App, ClickWheelAndHeldF1DriveTheViewThroughTheDesktop)
{
    CViewport_Orientation& view = Viewport.GetOrientation();
    std::unique_ptr<input_test::Patch> patch;
    {
        SectionGuard lock(Viewport.GetViewportLock());
        patch = std::make_unique<input_test::Patch>(CPoint3f(0.0f, 0.0f, 0.0f), 0.2f);
        patch->Unlock();
    }
    int px0 = 0, py0 = 0, cx = 0, cy = 0;
    view.GetXYfromPoint(patch->GetCenMass(), &px0, &py0);
    ASSERT_TRUE(xs->RootPosition(px::DrawableOf(main), &cx, &cy));

    // A click on the entity selects it, and the next frame draws it again (in its selected colour).
    const int drawn = patch->renders;
    xs->MoveTo(cx + px0, cy + py0);
    xs->Click(1);
    EXPECT_TRUE(PumpUntil([&] { return patch->IsSelected() && !vuz_app.IsDragging(); }));
    vuz_app.Invalidate();
    EXPECT_TRUE(PumpUntil([&] { return patch->renders > drawn; }));

    // One wheel notch away from the user zooms in by the increment.
    const double zoom = view.ZoomGetZoom();
    xs->Click(4);
    ASSERT_TRUE(PumpUntil([&] { return view.ZoomGetZoom() != zoom; }));
    EXPECT_NEAR(view.ZoomGetZoom() / zoom, 0.91, 1e-6);

    // F1 held while the pointer moves tumbles the view; its release ends the tumble.
    const CQuaternion before = view.GetQuaternion();
    xs->MoveTo(cx + px0 - 100, cy + py0 - 60);
    xs->Key("F1", true);
    ASSERT_TRUE(PumpUntil([&] { return pw::GetCapture() == main; }));
    for (int step = 1; step <= 5; ++step)
        xs->MoveTo(cx + px0 - 100 + 20 * step, cy + py0 - 60 + 10 * step);
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(Dot(before, view.GetQuaternion())) < 0.9999; }));
    xs->Key("F1", false);
    EXPECT_TRUE(PumpUntil([&] { return pw::GetCapture() == nullptr; }));
    const CQuaternion after = view.GetQuaternion();
    xs->MoveTo(cx + px0, cy + py0);
    PumpUntil([] { return false; }, 200); // the move after the release reaches the view
    EXPECT_NEAR(std::fabs(Dot(after, view.GetQuaternion())), 1.0, 1e-12);

    SectionGuard lock(Viewport.GetViewportLock());
    patch.reset();
}

TEST_F(X11App, TypedAnswerReachesAWaitingPromptAndPasteFillsTheInputLine)
{
    CZPK_CommandWindow& console = VUZ::Window.GetCommandWindow();
    // The prompt runs its own loop on this thread: the user types from a thread of theirs.
    std::atomic<bool> typed{false};
    std::thread user([&] {
        if (xs->WaitFor([&] { return vuz_app.IsPromptActive(); }, 10000)) {
            xs->Type("20");
            xs->Tap("Return");
            typed = true;
        } else {
            pw::PostMessageA(console.GetHwnd(), pw::WM_CHAR, 13, 0); // let the prompt go
        }
    });
    const int answer = Input.GetInt("Iterations");
    user.join();
    EXPECT_TRUE(typed.load());
    EXPECT_EQ(answer, 20);
    EXPECT_EQ(app->Line(app->Lines() - 1), "Iterations: 20");

    // Text another client put on the clipboard arrives in the input line with Ctrl+V.
    std::atomic<int> code{-2};
    std::thread clip([&] { code = xs->Run({"sh", "-c", "printf 'pasted text' | xclip -selection clipboard"}); });
    ASSERT_TRUE(PumpUntil([&] { return code.load() != -2; }, 15000));
    clip.join();
    ASSERT_EQ(code.load(), 0);
    const Atom clipboard = XInternAtom(xs->Dpy(), "CLIPBOARD", False);
    ASSERT_TRUE(PumpUntil([&] {
        const ::Window owner = XGetSelectionOwner(xs->Dpy(), clipboard);
        return owner != None && owner != frame;
    }));
    xs->Key("Control_L", true);
    xs->Tap("v");
    xs->Key("Control_L", false);
    EXPECT_TRUE(PumpUntil([&] { return std::string(console.GetInputLine().GetString()) == "pasted text"; }, 10000))
        << console.GetInputLine().GetString();
}

namespace {

// A binary STL of one triangle.
void WriteTriangle(const std::string& path, float shift)
{
    std::ofstream out(path, std::ios::binary);
    const char header[80] = {};
    out.write(header, sizeof header);
    const uint32_t count = 1;
    out.write(reinterpret_cast<const char*>(&count), 4);
    const float values[12] = {0, 0, 1, shift, 0, 0, shift + 1, 0, 0, shift, 1, 0};
    out.write(reinterpret_cast<const char*>(values), sizeof values);
    const uint16_t attributes = 0;
    out.write(reinterpret_cast<const char*>(&attributes), 2);
}

int RealEntityCount()
{
    CEntityListAll<CRealEntity> all;
    return all.Size();
}

} // namespace

TEST_F(X11App, EntitiesCopiedInAnotherInstancePasteHere)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("vuz_two_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    WriteTriangle(dir + "/a.stl", 0.0f);
    WriteTriangle(dir + "/b.stl", 5.0f);
    std::ofstream(dir + "/copy.csf") << "SetSleepInterval 0\nFileImport " << dir << "/a.stl\nFileImport " << dir
                                     << "/b.stl\nEditSelectAllEntities\n";
    const std::string title = Info.GetApplicationName();
    const pid_t other = xs->Spawn({"env", "HOME=" + dir, VUZ_HOST_PROGRAM, "--x11", dir + "/copy.csf"}, dir);
    ASSERT_GT(other, 0);
    unsigned long second = 0;
    ASSERT_TRUE(PumpUntil([&] { return (second = xs->FindClient(title, frame)) != 0; }, 20000));

    // Ctrl+C in the other instance once it has its two triangulations selected; it then owns the clipboard.
    const Atom clipboard = XInternAtom(xs->Dpy(), "CLIPBOARD", False);
    const std::string id = std::to_string(second);
    bool owned = false;
    for (int attempt = 0; attempt < 20 && !owned; ++attempt) {
        xs->Run({"xdotool", "windowactivate", "--sync", id});
        if (!PumpUntil([&] { return xs->HasFocus(second); }, 2000))
            continue;
        xs->Key("Control_L", true);
        xs->Tap("c");
        xs->Key("Control_L", false);
        owned = PumpUntil([&] { return XGetSelectionOwner(xs->Dpy(), clipboard) == second; }, 1000);
    }
    ASSERT_TRUE(owned);

    // Ctrl+V here makes the two entities of the other instance.
    const int before = RealEntityCount();
    xs->Run({"xdotool", "windowactivate", "--sync", std::to_string(frame)});
    ASSERT_TRUE(PumpUntil([&] { return xs->HasFocus(frame); }));
    xs->Key("Control_L", true);
    xs->Tap("v");
    xs->Key("Control_L", false);
    EXPECT_TRUE(PumpUntil([&] { return RealEntityCount() == before + 2; }, 10000)) << RealEntityCount() - before;

    xs->Run({"wmctrl", "-i", "-c", id});
    EXPECT_EQ(x_test::WaitExit(other, 20000), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

namespace {

// Share of the window's pixels in the root image that have the colour.
double ShareOf(XImage* root, int x0, int y0, int width, int height, unsigned long rgb)
{
    int same = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
            same += (XGetPixel(root, x, y) & 0xFFFFFF) == rgb;
    return width * height > 0 ? static_cast<double>(same) / (width * height) : 0.0;
}

} // namespace

TEST_F(X11App, RootScreenshotShowsTheMenuStripViewCommandWindowToolBarAndStatusBar)
{
    CCommandTranslator& table = *vuz_app.GetMenu();
    const int zoomAll = table.FindCommand("ViewZoomAll");
    ASSERT_GE(zoomAll, 0);
    table.Execute(zoomAll);
    ASSERT_TRUE(PumpUntil([] { return platform::test::StatusText(VUZ::Window.GetStatusBar().GetHwnd(), 0) == "Ready"; }));
    std::vector<std::string> captions;
    for (const px::ScreenItem& c : px::MenuCaptions(main))
        captions.push_back(c.text);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.front(), "File");
    EXPECT_EQ(captions.back(), "Help");
    vuz_app.Invalidate();
    PumpUntil([] { return false; }, 300); // the frame and the 2-D parts are drawn

    // The desktop's own tools take the picture (kept where VUZ_X11_SCREENSHOT names a file).
    const char* keep = std::getenv("VUZ_X11_SCREENSHOT");
    const std::string png = keep ? keep : std::filesystem::temp_directory_path() / ("vuz_root_" + std::to_string(getpid()) + ".png");
    std::atomic<int> code{-2};
    std::thread shot([&] { code = xs->Run({"sh", "-c", "xwd -root -silent | convert xwd:- '" + png + "'"}); });
    ASSERT_TRUE(PumpUntil([&] { return code.load() != -2; }, 20000));
    shot.join();
    ASSERT_EQ(code.load(), 0);
    EXPECT_GT(std::filesystem::file_size(png), 1000u);

    Display* d = xs->Dpy();
    const int width = DisplayWidth(d, DefaultScreen(d)), height = DisplayHeight(d, DefaultScreen(d));
    XImage* root = XGetImage(d, DefaultRootWindow(d), 0, 0, width, height, AllPlanes, ZPixmap);
    ASSERT_NE(root, nullptr);
    auto area = [&](pw::HWND window, int* x, int* y, int* w, int* h) {
        return xs->RootPosition(px::XWindowOf(window), x, y) && xs->Size(px::XWindowOf(window), w, h) && *w > 0 && *h > 0;
    };
    int x = 0, y = 0, w = 0, h = 0;
    // The command window is grey behind its text.
    ASSERT_TRUE(area(VUZ::Window.GetCommandWindow().GetHwnd(), &x, &y, &w, &h));
    EXPECT_GT(ShareOf(root, x, y, w, h, 0xC0C0C0), 0.5);
    // The tool bar and the status bar are on the screen.
    ASSERT_TRUE(area(VUZ::Window.GetToolBar().GetHwnd(), &x, &y, &w, &h));
    ASSERT_TRUE(area(VUZ::Window.GetStatusBar().GetHwnd(), &x, &y, &w, &h));
    // The view fades from top to bottom.
    ASSERT_TRUE(xs->RootPosition(px::DrawableOf(main), &x, &y));
    ASSERT_TRUE(xs->Size(px::DrawableOf(main), &w, &h));
    EXPECT_NE(XGetPixel(root, x + w - 5, y + 2) & 0xFFFFFF, XGetPixel(root, x + w - 5, y + h / 2) & 0xFFFFFF);
    XDestroyImage(root);
    if (!keep) {
        std::error_code ec;
        std::filesystem::remove(png, ec);
    }
}

TEST_F(X11App, FileDialogAsksForAPathOnTheDesktop)
{
    const std::string dir = std::filesystem::temp_directory_path() / ("vuz_dlg_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        bool open;
        const char* title;
        std::vector<const char*> keys; // typed into the box, then Return; "Escape" alone cancels
        int result;
        std::string path;
    } const cases[] = {
        {true, "Import", {"p", "a", "r", "t"}, pw::IDOK, dir + "/part.stl"},  // relative, default extension
        {false, "Export", {"slash", "t", "m", "p", "slash", "x", "period", "d", "a", "t"}, pw::IDOK, "/tmp/x.dat"},
        {true, "Import", {"Escape"}, pw::IDCANCEL, ""},
        {true, "Import", {"space", "BackSpace"}, pw::IDCANCEL, ""}, // nothing typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::to_string(c.keys.size()));
        pw::FileDialog dlg(c.open, "stl", nullptr, 0, "STL files (*.stl)|*.stl|Point files (*.dat)|*.dat||");
        dlg.m_title = c.title;
        dlg.m_initialFolder = dir;
        std::atomic<int> result{0};
        std::thread worker([&] { result = dlg.DoModal(); });
        std::vector<std::string> text;
        std::thread user([&] {
            unsigned long box = 0;
            if (!xs->WaitFor([&] { return (box = xs->FindClient(c.title, frame)) != 0 && xs->HasFocus(box); })) {
                xs->Tap("Escape");
                return;
            }
            text = px::OpenBoxText();
            for (const char* k : c.keys)
                xs->Tap(k);
            if (std::strcmp(c.keys.back(), "Escape") != 0)
                xs->Tap("Return");
        });
        EXPECT_TRUE(PumpUntil([&] { return result.load() != 0; }, 15000));
        user.join();
        worker.join();
        EXPECT_EQ(result.load(), c.result);
        EXPECT_EQ(dlg.GetPathName(), c.path);
        ASSERT_EQ(text.size(), 4u);
        EXPECT_EQ(text[0], "Files of type: STL files (*.stl), Point files (*.dat)");
        EXPECT_EQ(text[1], "Look in: " + dir);
        EXPECT_TRUE(PumpUntil([&] { return xs->FindClient(c.title, frame) == 0; }));
    }

    // With zenity installed it asks instead; its answer is split into the chosen paths.
    std::ofstream(dir + "/zenity") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << dir << "/args\n"
                                   << "printf '/picked/a.stl\\t/picked/b.stl\\n'\n";
    std::filesystem::permissions(dir + "/zenity", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + oldPath).c_str(), 1);
    pw::FileDialog many(true, nullptr, nullptr, pw::OFN_ALLOWMULTISELECT, "STL files|*.stl;*.tri||");
    many.m_title = "Import";
    many.m_initialFolder = dir;
    const int picked = many.DoModal();
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_EQ(picked, pw::IDOK);
    pw::FileDialog::POSITION at = many.GetStartPosition();
    std::vector<std::string> paths;
    while (at != 0)
        paths.push_back(many.GetNextPathName(at));
    EXPECT_EQ(paths, (std::vector<std::string>{"/picked/a.stl", "/picked/b.stl"}));
    EXPECT_EQ(ReadFile(dir + "/args"), "--file-selection\n--title=Import\n--filename=" + dir +
                                           "/\n--multiple\n--separator=\t\n--file-filter=STL files | *.stl *.tri\n");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

TEST_F(X11App, CommandWindowScrollsByItsBarAndDumpsItsTextOnADoubleClick)
{
    CZPK_CommandWindow& console = VUZ::Window.GetCommandWindow();
    for (int i = 0; i < 60; ++i)
        Output.ShowText("line %d", i);
    const pw::HWND hwnd = console.GetHwnd();
    // The window manager may still be sizing the main window: wait until the console stays put.
    int x = 0, y = 0, w = 0, h = 0;
    auto since = std::chrono::steady_clock::now();
    auto settled = [&] {
        int x2 = 0, y2 = 0, w2 = 0, h2 = 0;
        if (!xs->RootPosition(px::XWindowOf(hwnd), &x2, &y2) || !xs->Size(px::XWindowOf(hwnd), &w2, &h2))
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (x2 != x || y2 != y || w2 != w || h2 != h) {
            x = x2, y = y2, w = w2, h = h2;
            since = now;
        }
        return now - since > std::chrono::milliseconds(300);
    };
    ASSERT_TRUE(PumpUntil(settled, 10000));
    const int bottom = pw::GetScrollPos(hwnd, pw::SB_VERT);
    ASSERT_GT(bottom, 20);

    // The bar's upper arrow scrolls one line back.
    xs->MoveTo(x + w - 4, y + 4);
    xs->Click(1);
    ASSERT_TRUE(PumpUntil([&] { return pw::GetScrollPos(hwnd, pw::SB_VERT) == bottom - 1; }))
        << bottom << " " << pw::GetScrollPos(hwnd, pw::SB_VERT) << " at " << x << "," << y << " " << w << "x" << h;
    // Its thumb dragged to the top shows the first lines.
    pw::SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = pw::SIF_ALL;
    ASSERT_TRUE(pw::GetScrollInfo(hwnd, pw::SB_VERT, &info));
    const int travel = h - 3 * 12;
    const int thumb = 12 + (info.nPos - info.nMin) * travel / std::max(info.nMax - info.nMin, 1);
    xs->MoveTo(x + w - 4, y + thumb + 6);
    xs->Button(1, true);
    for (int step = 1; step <= 4; ++step) {
        xs->MoveTo(x + w - 4, y + thumb + 6 - step * (thumb + 6) / 4);
        PumpUntil([] { return false; }, 50); // each move taken as a move of its own
    }
    xs->Button(1, false);
    EXPECT_TRUE(PumpUntil([&] { return pw::GetScrollPos(hwnd, pw::SB_VERT) < bottom / 4; }))
        << pw::GetScrollPos(hwnd, pw::SB_VERT);

    // A double click on the text writes it out and opens it in the editor; a single click does not.
    const std::string opened = app->home.File("opened.txt");
    const std::string editor = app->home.File("editor.sh");
    std::ofstream(editor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << "'\n";
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    const char* oldVisual = std::getenv("VISUAL");
    const std::string keep = oldVisual ? oldVisual : "";
    setenv("VISUAL", editor.c_str(), 1);
    xs->MoveTo(x + w / 2, y + h / 2);
    xs->Click(1);
    PumpUntil([] { return false; }, 700); // past the double-click time
    EXPECT_FALSE(std::filesystem::exists(opened));
    // A loaded server may stamp the two presses further apart than the double-click time: try again.
    bool dumped = false;
    for (int attempt = 0; attempt < 3 && !dumped; ++attempt) {
        xs->Click(1);
        xs->Click(1);
        dumped = PumpUntil([&] { return std::filesystem::exists(opened) && ReadFile(opened) == "output.txt"; }, 4000);
    }
    EXPECT_TRUE(dumped);
    EXPECT_NE(ReadFile(app->home.File("output.txt")).find("line 59"), std::string::npos);
    if (oldVisual)
        setenv("VISUAL", keep.c_str(), 1);
    else
        unsetenv("VISUAL");
}

TEST_F(X11App, ColourDialogTakesTheTypedColourOnTheDesktop)
{
    struct Case {
        const char* typed; // then Return; null: Escape
        int result;
        pw::COLORREF colour;
    } const cases[] = {
        {"255 0 0", pw::IDOK, pw::RGB(255, 0, 0)},
        {"12,34,56", pw::IDOK, pw::RGB(12, 34, 56)},
        {"300 0 0", pw::IDCANCEL, pw::RGB(1, 2, 3)}, // no colour: nothing changes
        {nullptr, pw::IDCANCEL, pw::RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Escape");
        pw::ColorDialog dlg(pw::RGB(1, 2, 3));
        std::atomic<int> result{0};
        std::thread worker([&] { result = dlg.DoModal(); });
        std::vector<std::string> text;
        std::thread user([&] {
            unsigned long box = 0;
            if (!xs->WaitFor([&] { return (box = xs->FindClient("Color", frame)) != 0 && xs->HasFocus(box); })) {
                xs->Tap("Escape");
                return;
            }
            text = px::OpenBoxText();
            if (c.typed != nullptr) {
                xs->Type(c.typed);
                xs->Tap("Return");
            } else {
                xs->Tap("Escape");
            }
        });
        EXPECT_TRUE(PumpUntil([&] { return result.load() != 0; }, 15000));
        user.join();
        worker.join();
        EXPECT_EQ(result.load(), c.result);
        EXPECT_EQ(dlg.GetColor(), c.colour);
        ASSERT_EQ(text.size(), 3u);
        EXPECT_EQ(text[1], "Now: 1 2 3");
        EXPECT_TRUE(PumpUntil([&] { return xs->FindClient("Color", frame) == 0; }));
    }
}

TEST_F(X11App, WindowZoomBandIsDrawnOnTheScreenAndZoomsToItsArea)
{
    CViewport_Orientation& view = Viewport.GetOrientation();
    int cx = 0, cy = 0;
    ASSERT_TRUE(xs->RootPosition(px::DrawableOf(main), &cx, &cy));
    Display* d = xs->Dpy();
    // A short run of the row: a dotted edge leaves gaps.
    auto pixel = [&](int x, int y) {
        std::vector<unsigned long> run;
        XImage* part = XGetImage(d, DefaultRootWindow(d), x, y, 12, 1, AllPlanes, ZPixmap);
        for (int i = 0; part && i < 12; ++i)
            run.push_back(XGetPixel(part, i, 0) & 0xFFFFFF);
        if (part)
            XDestroyImage(part);
        return run;
    };
    const double zoom = view.ZoomGetZoom();
    const int edgeX = cx + 200, edgeY = cy + 100; // on the band's upper edge
    const std::vector<unsigned long> before = pixel(edgeX, edgeY);
    Viewport.StartWindowZoom();
    xs->MoveTo(cx + 100, cy + 100);
    xs->Button(1, true);
    ASSERT_TRUE(PumpUntil([] { return vuz_app.IsDragging(); }));
    xs->MoveTo(cx + 300, cy + 200);
    // The band is drawn over the view as it follows the pointer.
    EXPECT_TRUE(PumpUntil([&] { return pixel(edgeX, edgeY) != before; }));
    xs->Button(1, false);
    EXPECT_TRUE(PumpUntil([&] { return !Viewport.GetState().get_zoom_window() && view.ZoomGetZoom() != zoom; }));
    EXPECT_GT(view.ZoomGetZoom(), zoom);
    EXPECT_FALSE(vuz_app.IsDragging());
}
