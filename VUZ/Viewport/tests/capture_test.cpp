/*
 * Checks how captures are sized, numbered, written as PNG files and compared with stored images.
 * The fixture swaps the frame reader for one that paints a known pattern and records the size it
 * was asked for, so both the request and the saved pixels can be verified without a real scene.
 * The reader is static and ViewportCapture is shared, so each fixture test sets them up first and
 * removes the reader afterwards. The last test leaves the reader alone and captures the view
 * itself.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Utils/VUZ_Image.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Viewport/VUZ_ViewportCapture.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_test.h"
#include "platform/win/win_window.h"
#include "testing/output_capture.h"

using namespace VUZ;
using shell_test::App;

namespace {

// Holds the size of the latest request and the number of requests since it was last cleared.
struct Asked {
    int width = 0, height = 0, calls = 0;
};
Asked g_asked;

// Each coordinate and channel has its own weight, so a flipped image or swapped channels would
// show. Pixel (33, 17) gives 84, 134 and 184; at (63, 39) the third channel is 280, which wraps to
// 24.
uint8_t Pattern(int x, int y, int k) { return static_cast<uint8_t>((x + 3 * y + 50 * k) & 0xFF); }

// Fills w * h pixels of three bytes each, row 0 first and with no padding between rows, so the
// buffer must hold 3 * w * h bytes.
bool PatternReader(int w, int h, unsigned char* rgb)
{
    g_asked.width = w;
    g_asked.height = h;
    ++g_asked.calls;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                rgb[3 * (y * w + x) + k] = Pattern(x, y, k);
    return true;
}

// Installs the pattern reader, clears the counter and leaves compare mode off afterwards.
struct CaptureFixture : ::testing::Test {
    App app;
    void SetUp() override
    {
        ASSERT_EQ(app.Start(), 0);
        g_asked = Asked();
        CViewport_Capture::SetFrameReader(&PatternReader);
        ViewportCapture.ResetCaptureCount();
        // Setting a scale also clears any fixed size left from an earlier test.
        ViewportCapture.SetCaptureScale(1.0f);
        ViewportCapture.SetCaptureFile(CZPK_String(""));
    }
    void TearDown() override
    {
        // Takes the pattern reader out again so that later captures draw the real view.
        CViewport_Capture::SetFrameReader(nullptr);
        vuz_app.SetCaptureCompare(false);
    }
    // Measures the client area only, without the window's frame.
    void Client(int* w, int* h)
    {
        platform::win::RECT r{};
        platform::win::GetClientRect(app.Main(), &r);
        *w = r.right - r.left;
        *h = r.bottom - r.top;
    }
};

} // namespace

// Must run while no viewport exists, hence the check at the start.
TEST(CaptureWithoutViewport, DoesNothing)
{
    ASSERT_FALSE(Viewport.ViewportExists());
    CViewport_Capture capture;
    capture.SetCaptureWH(640, 480);
    // The size request is ignored, and both values stay at -1.
    EXPECT_EQ(capture.GetCaptureWidth(), -1);
    EXPECT_EQ(capture.GetCaptureHeight(), -1);
    // A working reader is installed so that a wrongly started capture would be counted.
    CViewport_Capture::SetFrameReader(&PatternReader);
    g_asked = Asked();
    capture.Capture();
    EXPECT_EQ(g_asked.calls, 0);
    CViewport_Capture::SetFrameReader(nullptr);
}

TEST_F(CaptureFixture, SizeRules)
{
    struct Case {
        int fixedW, fixedH;
        float scale;
        int W, H, w, h;
    };
    // A fixed size wins, even over a smaller window. Scale 0.5 turns 1000 x 800 into 500 x 400.
    // Scale 1 takes 28 rows off the height, 800 to 772. Scale 0.3 of 101 x 99 is 30.3 x 29.7, cut
    // down to 30 x 29.
    const Case cases[] = {
        {640, 480, 0, 1000, 800, 640, 480}, {640, 480, 0, 320, 240, 640, 480}, {0, 0, 0.5f, 1000, 800, 500, 400},
        {0, 0, 1.0f, 1000, 800, 1000, 772}, {0, 0, 0.3f, 101, 99, 30, 29},
    };
    for (const Case& c : cases) {
        CViewport_Capture capture;
        if (c.fixedW)
            capture.SetCaptureWH(c.fixedW, c.fixedH);
        else
            capture.SetCaptureScale(c.scale);
        int w = 0, h = 0;
        capture.CaptureSize(c.W, c.H, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
    }
    CViewport_Capture capture;
    capture.SetCaptureWH(640, 480);
    EXPECT_EQ(capture.GetCaptureWidth(), 640);
    capture.SetCaptureScale(0.5f);
    // Fixed size and scale exclude each other: choosing a scale sets the fixed width and height
    // back to 0.
    EXPECT_EQ(capture.GetCaptureWidth(), 0);
    EXPECT_EQ(capture.GetCaptureHeight(), 0);

    // Oversized: one warning, the window size, then scale 1 again.
    vuz_test::OutputCapture out;
    // The first call returns the full 1000 x 800, without the 28 rows taken off; only the second
    // call, now at scale 1, gives 772.
    capture.SetCaptureScale(2.0f);
    int w = 0, h = 0;
    capture.CaptureSize(1000, 800, &w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 800);
    capture.CaptureSize(1000, 800, &w, &h);
    EXPECT_EQ(h, 772);
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Over sized image capture currently unsupported"});
}

TEST_F(CaptureFixture, NumberedCapturesWritePngFiles)
{
    int W = 0, H = 0;
    Client(&W, &H);
    // The expected height is H - 28, which has to stay positive.
    ASSERT_GT(H, 28);
    vuz_test::OutputCapture out;
    ViewportCapture.Capture();
    EXPECT_EQ(g_asked.width, W);
    // Scale 1 loses the 28 rows here as well, while the fixed 64 x 40 set next is used uncut.
    EXPECT_EQ(g_asked.height, H - 28);
    ViewportCapture.SetCaptureWH(64, 40);
    ViewportCapture.Capture();
    // Numbering starts at zero, so a count of 2 means files 0000 and 0001.
    EXPECT_EQ(ViewportCapture.GetCaptureCount(), 2);
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(out.shown, (std::vector<std::string>{"Image captured to file: " + cwd + "/capture-0000.png",
                                                   "Image captured to file: " + cwd + "/capture-0001.png"}));
    CImage image;
    ASSERT_TRUE(image.Load(app.home.File("capture-0001.png").c_str(), IMAGE_PNG));
    ASSERT_EQ(image.GetWidth(), 64);
    ASSERT_EQ(image.GetHeight(), 40);
    // Samples the corners, the edges and the middle. GetPixel keeps red in the lowest byte, then
    // green, then blue, and row 0 of the file is row 0 of the reader's buffer.
    for (int y : {0, 17, 39})
        for (int x : {0, 33, 63})
            EXPECT_EQ(image.GetPixel(x, y),
                      Pattern(x, y, 0) | (Pattern(x, y, 1) << 8) | (static_cast<uint32_t>(Pattern(x, y, 2)) << 16));

    // A named capture writes that file only and leaves the counter.
    out.Clear();
    ViewportCapture.CaptureScreen(CZPK_String("named.png"));
    EXPECT_TRUE(app.home.Exists("named.png"));
    EXPECT_FALSE(app.home.Exists("capture-0002.png"));
    EXPECT_EQ(ViewportCapture.GetCaptureCount(), 2);
    // A named capture that succeeds says nothing at all.
    EXPECT_EQ(out.Total(), 0u);

    // A file that cannot be written is reported as such.
    ViewportCapture.CaptureScreen(CZPK_String("no/such/folder/x.png"));
    EXPECT_EQ(out.errors, std::vector<std::string>{"Unable to write image file no/such/folder/x.png"});
    // The count is still 2, so this folder has the very name that the next numbered capture wants.
    std::filesystem::create_directory(app.home.File("capture-0002.png")); // a folder in the way
    out.Clear();
    ViewportCapture.Capture();
    // A failed write must not also report success.
    EXPECT_TRUE(out.shown.empty());
    EXPECT_EQ(out.errors, std::vector<std::string>{"Unable to write image file " + cwd + "/capture-0002.png"});
}

TEST_F(CaptureFixture, CompareMode)
{
    ViewportCapture.SetCaptureWH(32, 16);
    // Taken while compare mode is still off, so the file becomes the reference for the steps
    // below.
    ViewportCapture.Capture(); // capture-0000.png, the stored image
    ASSERT_TRUE(app.home.Exists("capture-0000.png"));
    const std::string stored = app.home.Read("capture-0000.png");
    vuz_app.SetCaptureCompare(true);

    vuz_test::OutputCapture out;
    // Each capture moves the number on, so it is set back to compare against capture-0000.png
    // again.
    ViewportCapture.ResetCaptureCount();
    ViewportCapture.Capture();
    // After a match the temporary comparison file is gone, and the result appears only in the
    // debug output.
    EXPECT_FALSE(app.home.Exists("capture-0000_compare.png"));
    EXPECT_EQ(out.debug, std::vector<std::string>{"Image comparison success - capture-0000.png."});
    EXPECT_TRUE(out.shown.empty());
    EXPECT_TRUE(platform::test::MessageBoxLog().empty());

    // Another length: the plain text and the note box; the comparison file stays.
    app.home.Write("capture-0000.png", stored + "x");
    ViewportCapture.ResetCaptureCount();
    out.Clear();
    ViewportCapture.Capture();
    EXPECT_EQ(out.shown, std::vector<std::string>{"File lengths differ capture-0000.png capture-0000_compare.png"});
    ASSERT_EQ(platform::test::MessageBoxLog().size(), 1u);
    EXPECT_EQ(platform::test::MessageBoxLog()[0].text, "Image comparison failure - see output window for details.");
    EXPECT_EQ(platform::test::MessageBoxLog()[0].caption, "Note");
    EXPECT_TRUE(app.home.Exists("capture-0000_compare.png"));

    // Same length, other bytes.
    std::string changed = stored;
    // Flipping one bit of the middle byte keeps the length, so only a comparison of the contents
    // can find it.
    changed[changed.size() / 2] ^= 1;
    app.home.Write("capture-0000.png", changed);
    ViewportCapture.ResetCaptureCount();
    out.Clear();
    ViewportCapture.Capture();
    EXPECT_EQ(out.shown, std::vector<std::string>{"File contents differ capture-0000.png capture-0000_compare.png"});

    // No stored file: the comparison fails, here capture-0001 has none.
    platform::test::ClearMessageBoxLog();
    out.Clear();
    // The count is not reset this time, so the number moves on to 0001.
    ViewportCapture.Capture();
    EXPECT_EQ(platform::test::MessageBoxLog().size(), 1u);
    EXPECT_TRUE(app.home.Exists("capture-0001_compare.png"));
    EXPECT_EQ(out.warnings, std::vector<std::string>{"Unable to open input file capture-0001.png"});
}

// Two unreadable files do not count as equal. Two warnings show that the second is tried even
// after the first has failed.
TEST(CompareFiles, MissingFilesNeverMatch)
{
    vuz_test::OutputCapture out;
    EXPECT_FALSE(CompareFiles(CZPK_String("/nonexistent/a"), CZPK_String("/nonexistent/b")));
    EXPECT_EQ(out.warnings.size(), 2u);
}

// The view's own frame reader draws the scene into a back buffer larger than the window.
TEST(CaptureOfTheView, EmptySceneFillsACaptureLargerThanTheWindow)
{
    App app;
    ASSERT_EQ(app.Start(), 0);
    platform::win::MoveWindow(app.Main(), 0, 0, 320, 240, true);
    platform::win::RECT r{};
    platform::win::GetClientRect(app.Main(), &r);
    // Confirms that the window really is smaller than the 640 x 480 capture, otherwise the test
    // would prove nothing.
    ASSERT_LE(r.right - r.left, 320);
    ASSERT_LE(r.bottom - r.top, 240);
    ViewportCapture.SetCaptureWH(640, 480);
    vuz_test::OutputCapture out;
    ViewportCapture.Capture();
    ViewportCapture.Capture();
    EXPECT_TRUE(out.errors.empty());
    // Clears the fixed size on the shared object so that it does not carry over.
    ViewportCapture.SetCaptureWH(0, 0);
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(out.shown, (std::vector<std::string>{"Image captured to file: " + cwd + "/capture-0000.png",
                                                   "Image captured to file: " + cwd + "/capture-0001.png"}));

    CImage image;
    ASSERT_TRUE(image.Load(app.home.File("capture-0000.png").c_str(), IMAGE_PNG));
    ASSERT_EQ(image.GetWidth(), 640);
    ASSERT_EQ(image.GetHeight(), 480);
    // Extracts one channel: k = 0 is red in the lowest byte, 1 is green and 2 is blue.
    auto channel = [&](int x, int y, int k) { return static_cast<int>((image.GetPixel(x, y) >> (8 * k)) & 0xFF); };
    // Faded background from bottom to top, and the red and green axes leaving the centre.
    for (int k = 0; k < 3; ++k) {
        // Column 5 is well away from the axes, so only the background is measured, dark in the top
        // row and lighter in the bottom one.
        EXPECT_NEAR(channel(5, 0, k), 26, 2);
        EXPECT_NEAR(channel(5, 479, k), 102, 2);
    }
    // The centre of a 480-row image lies between rows 239 and 240, so the axis may fall on either
    // and the larger value is taken. The grey background has equal channels and a difference near
    // 0. The green axis is sought the same way, 24 pixels below the centre.
    const int red = std::max(channel(344, 239, 0) - channel(344, 239, 1), channel(344, 240, 0) - channel(344, 240, 1));
    const int green = std::max(channel(319, 264, 1) - channel(319, 264, 0),
                               channel(320, 264, 1) - channel(320, 264, 0));
    EXPECT_GT(red, 200);
    EXPECT_GT(green, 200);
    // Counts nearly black pixels. The darkest background is about 26, so anything below 10 in all
    // channels was not drawn, such as an area beyond the window's own size.
    int undrawn = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            undrawn += channel(x, y, 0) < 10 && channel(x, y, 1) < 10 && channel(x, y, 2) < 10;
    EXPECT_EQ(undrawn, 0);
}
