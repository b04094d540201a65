// The fixture of the application tests on the desktop: a test session's X server and window
// manager, the shell application started on it with its main window maximised and its menu strip
// shown, and the steps the tests take through XTest (clicks on menu captions and rows, on windows,
// serving the window thread until a condition holds). The two counters count the runs of the
// test menus' commands; each test starts them at zero.
#pragma once
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/System/tests/shell_app.h"
#include "platform/win/win_event.h"
#include "platform/win/win_input.h"
#include "platform/win/x11/tests/x_session.h"
#include "platform/win/x11/x11_display.h"

namespace pw = platform::win;
namespace px = platform::win::x11;

inline std::atomic<int> g_plain{0};
inline std::atomic<int> g_deep{0};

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
        ASSERT_TRUE(PumpUntil([&] { return xs->HasFocus(frame) && Maximised() && !px::MenuCaptions(main).empty(); },
                              20000)); // a loaded machine's window manager may take its time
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

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
