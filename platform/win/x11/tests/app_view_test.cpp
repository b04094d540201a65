// The application's main window on the screen, driven with XTest: clicks, the wheel and held keys
// that move the view, what a root screenshot shows of the window's parts, the command window's
// scroll bar and text dump, and the zoom band.
#include "platform/win/x11/tests/app_fixture.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <memory>
#include <thread>

#include "VUZ/Commands/VUZ_CommandTranslator.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/Globals.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/tests/input_fixture.h"
#include "VUZ/Window/VUZ_CommandWindow.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Window/VUZ_ToolBar.h"
#include "VUZ/Window/VUZ_Window.h"
#include "platform/win/platform_init.h"
#include "platform/win/win_controls.h"

using namespace VUZ;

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
    ASSERT_TRUE(
        PumpUntil([] { return platform::test::StatusText(VUZ::Window.GetStatusBar().GetHwnd(), 0) == "Ready"; }));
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
    const std::string png = keep ? keep
                                 : std::filesystem::temp_directory_path() /
                                       ("vuz_root_" + std::to_string(getpid()) + ".png");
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
        return xs->RootPosition(px::XWindowOf(window), x, y) && xs->Size(px::XWindowOf(window), w, h) && *w > 0 &&
               *h > 0;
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
    // The editor starts as its own process: give a slow start a second double click.
    bool dumped = false;
    for (int attempt = 0; attempt < 3 && !dumped; ++attempt) {
        xs->DoubleClick(1);
        dumped = PumpUntil([&] { return std::filesystem::exists(opened) && ReadFile(opened) == "output.txt"; }, 4000);
    }
    EXPECT_TRUE(dumped);
    EXPECT_NE(ReadFile(app->home.File("output.txt")).find("line 59"), std::string::npos);
    if (oldVisual)
        setenv("VISUAL", keep.c_str(), 1);
    else
        unsetenv("VISUAL");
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
