// The application program in its window with the sample scan, as a new user first sees it: the
// entity list's label drawn with every stroke of every glyph, the tool bar across the whole width.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/Renderers/VUZ_FontVector.h"
#include "platform/win/x11/tests/x_session.h"
#include "testing/beside_test.h"

namespace {

constexpr unsigned long kLabelGrey = 0xCCCCCC; // unselected entity names: grey 0.8
constexpr unsigned long kBarFace = 0xC0C0C0;

struct sScreen {
    XImage* image = nullptr;
    int x = 0, y = 0, w = 0, h = 0; // the client window on the root
    unsigned long At(int px, int py) const { return XGetPixel(image, x + px, y + py) & 0xFFFFFF; }
};

// Ink of a text in font units, the glyph centre lines found as the font lays them out.
struct sInk {
    float xmin = 1e9f, xmax = -1e9f, ymin = 1e9f, ymax = -1e9f;
    std::vector<float> centres;
};

sInk InkOf(const VUZ::CFont_Vector& font, const std::string& text)
{
    sInk ink;
    float origin = 0.0f;
    for (const char c : text) {
        const VUZ::CFontGlyph* g = font.GetGlyph(c);
        const float centre = origin - g->m_fLeft;
        ink.centres.push_back(centre);
        for (int i = 0; i + 1 < g->m_iCount; i += 2) {
            const float a = g->m_Strokes[i], b = g->m_Strokes[i + 1];
            if (a == -64.0f || b == -64.0f)
                continue;
            ink.xmin = std::min(ink.xmin, centre + a);
            ink.xmax = std::max(ink.xmax, centre + a);
            ink.ymin = std::min(ink.ymin, b);
            ink.ymax = std::max(ink.ymax, b);
        }
        origin += g->m_fRight - g->m_fLeft;
    }
    return ink;
}

} // namespace

TEST(X11FirstRun, SampleScanLabelHasEveryStrokeAndTheToolBarSpansTheWindow)
{
    X_TEST_SESSION(x);
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("vuz_x11_first_run_" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    ASSERT_EQ(x.Run({suite_testing::BesideTest(VUZ_SAMPLE_SCAN_PROGRAM), (home / "sample_die.stl").string()}), 0);
    const pid_t pid = x.Spawn({"env", "HOME=" + home.string(), "VUZ_HOME=" + home.string(),
                               suite_testing::BesideTest(VUZ_HOST_PROGRAM), "--x11", "sample_die.stl"},
                              home.string());
    ASSERT_GT(pid, 0);
    const std::string title = VUZ::Info.GetApplicationName();
    unsigned long window = 0;
    ASSERT_TRUE(x.WaitFor([&] { return (window = x.FindClient(title)) != 0; }, 20000));

    Display* d = x.Dpy();
    sScreen s;
    // The label sits in the left third, below the bars; wait until the scan's import drew it.
    int lx0 = 0, lx1 = -1, ly0 = 0, ly1 = -1;
    const bool drawn = x.WaitFor(
        [&] {
            if (s.image)
                XDestroyImage(s.image);
            s.image = nullptr;
            if (!x.RootPosition(window, &s.x, &s.y) || !x.Size(window, &s.w, &s.h) || s.w < 1000)
                return false;
            s.image = XGetImage(d, DefaultRootWindow(d), 0, 0, DisplayWidth(d, 0), DisplayHeight(d, 0), AllPlanes,
                                ZPixmap);
            if (!s.image)
                return false;
            lx0 = s.w, lx1 = -1, ly0 = s.h, ly1 = -1;
            for (int py = 60; py < s.h * 3 / 4; ++py)
                for (int px = 0; px < s.w / 3; ++px)
                    if (s.At(px, py) == kLabelGrey) {
                        lx0 = std::min(lx0, px), lx1 = std::max(lx1, px);
                        ly0 = std::min(ly0, py), ly1 = std::max(ly1, py);
                    }
            return lx1 - lx0 > 40;
        },
        30000);
    ASSERT_TRUE(drawn) << "no entity label in the window";

    // The middle of every segment of every stroke of every glyph, placed by the label's extent,
    // has ink within a pixel (a line leaves its last pixel out, so the ends are not asked).
    VUZ::CFont_Vector font;
    font.LoadFontDefault();
    const std::string text = "Triangulation-000";
    const sInk ink = InkOf(font, text);
    const float sx = static_cast<float>(lx1 - lx0) / (ink.xmax - ink.xmin);
    const float sy = static_cast<float>(ly1 - ly0) / (ink.ymax - ink.ymin);
    const auto inkAt = [&](float u, float v) {
        const int px = lx0 + static_cast<int>(std::lround((u - ink.xmin) * sx));
        const int py = ly0 + static_cast<int>(std::lround((ink.ymax - v) * sy));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (s.At(px + dx, py + dy) == kLabelGrey)
                    return true;
        return false;
    };
    std::string missing;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const VUZ::CFontGlyph* g = font.GetGlyph(text[k]);
        bool whole = true;
        for (int i = 0; i + 3 < g->m_iCount && whole; i += 2) {
            const float a = g->m_Strokes[i], b = g->m_Strokes[i + 1];
            const float c = g->m_Strokes[i + 2], e = g->m_Strokes[i + 3];
            if (a != -64.0f && b != -64.0f && c != -64.0f && e != -64.0f)
                whole = inkAt(ink.centres[k] + (a + c) / 2, (b + e) / 2);
        }
        if (!whole)
            missing += text[k];
    }
    EXPECT_EQ(missing, "") << "glyphs with strokes missing from the label";

    // Every row of the bars' face at the window's left edge goes on to its right edge.
    int barRows = 0;
    for (int py = 0; py < 80; ++py)
        if (s.At(1, py) == kBarFace) {
            ++barRows;
            EXPECT_EQ(s.At(s.w - 3, py), kBarFace) << "row " << py;
        }
    EXPECT_GT(barRows, 10);
    XDestroyImage(s.image);

    EXPECT_EQ(x.Run({"wmctrl", "-c", title}), 0);
    if (x_test::WaitExit(pid, 20000) != 0)
        kill(pid, SIGKILL);
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
}
