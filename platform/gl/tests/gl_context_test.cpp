/*
 * Checks the GL context and font code by drawing real frames and reading the pixels back. The
 * fixture opens a host window, takes its DC and creates a context, once with "egl" and once with
 * "osmesa". Tests that need a given size move the window before MakeCurrent, since that call fits
 * the back buffer to the client area. The last test uses no window and passes only null handles.
 */
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_fonts.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/win/win_test.h"

namespace pg = platform::gl;
namespace pt = platform::test;
namespace pw = platform::win;

namespace {

// A window on a host thread, and the context made on its DC with the back-end of the parameter.
class GlContext : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Must be set before CreateContext, which picks the back-end; the BackendName check below
        // confirms the choice.
        setenv("VUZ_GL", GetParam(), 1);
        host = std::make_unique<pt::Host>("GlTestWindow", &pw::DefWindowProcA);
        window = host->Window();
        dc = pw::GetDC(window);
        ASSERT_NE(dc, nullptr);
        rc = pg::CreateContext(dc);
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(pg::BackendName(), std::string(GetParam()));
    }
    void TearDown() override
    {
        // Teardown runs in reverse: the context is released before it is deleted, and the DC
        // before the host that owns its window.
        pg::MakeCurrent(nullptr);
        EXPECT_TRUE(pg::DeleteContext(rc));
        pw::ReleaseDC(window, dc);
        host.reset();
        unsetenv("VUZ_GL");
    }

    // Clears the current back buffer and reads w x h back as RGB rows.
    static std::vector<uint8_t> ClearAndRead(int w, int h)
    {
        glViewport(0, 0, w, h);
        // As bytes these are 63.75, 127.5 and 191.25, hence the 64, 128 and 191 the tests expect.
        glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        pg::SelectBackBufferForRead();
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3, 0);
        // The default alignment of 4 would pad RGB rows and write past px: a width of 5 needs 15
        // bytes but would take 16.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    // stride is the bytes per pixel. The tolerance of 1 lets 127.5 round either way.
    static bool AllNear(const std::vector<uint8_t>& px, int stride, int r, int g, int b)
    {
        for (size_t i = 0; i + 2 < px.size(); i += stride)
            if (std::abs(px[i] - r) > 1 || std::abs(px[i + 1] - g) > 1 || std::abs(px[i + 2] - b) > 1)
                return false;
        return true;
    }

    std::unique_ptr<pt::Host> host;
    pw::HWND window = nullptr;
    pw::HDC dc = nullptr;
    pg::HGLRC rc = nullptr;
};

TEST_P(GlContext, ClearedFrameReadsBackEveryPixel)
{
    pg::PixelFormat got = pg::SetupPixelFormat(dc, pg::PixelFormat{});
    EXPECT_EQ(got.size, 40);
    EXPECT_TRUE(got.flags & pg::PFD_DOUBLEBUFFER);
    EXPECT_FALSE(got.flags & pg::PFD_NEED_PALETTE);
    EXPECT_EQ(got.pixelType, pg::PFD_TYPE_RGBA);
    EXPECT_EQ(got.colorBits, 24);
    // The request asks for 32 depth bits, but the result reports what the context has, so 24
    // passes too.
    EXPECT_TRUE(got.depthBits == 24 || got.depthBits == 32);

    ASSERT_TRUE(pg::MakeCurrent(dc, rc));
    pw::RECT r{};
    pw::GetClientRect(window, &r);
    auto px = ClearAndRead(r.right, r.bottom);
    EXPECT_TRUE(AllNear(px, 3, 64, 128, 191));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_P(GlContext, SizeSwapAndGrownBackBuffer)
{
    ASSERT_TRUE(pw::MoveWindow(window, 0, 0, 640, 480, false));
    ASSERT_TRUE(pg::MakeCurrent(dc, rc));
    int w = 0, h = 0;
    pt::BackBufferSize(window, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    auto px = ClearAndRead(640, 480);
    EXPECT_TRUE(AllNear(px, 3, 64, 128, 191));

    // A frame of two halves: the front image must match it byte for byte.
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor, so only the left half turns red and the
    // right keeps the earlier colour.
    glScissor(0, 0, 320, 480);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    pg::SelectBackBufferForRead();
    std::vector<uint8_t> frame(640 * 480 * 4);
    // Read before the swap, because GL does not promise the back buffer's contents afterwards.
    // RGBA rows are 2560 bytes, so no alignment pads them.
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    ASSERT_TRUE(pg::SwapBuffers(dc));
    pt::Image front = pt::FrontImage(window);
    EXPECT_EQ(front.width, 640);
    EXPECT_EQ(front.height, 480);
    EXPECT_EQ(front.rgba, frame);
    EXPECT_EQ(pt::FrameCount(window), 1);

    // Only the back buffer grows; the swap below must still deliver a 640 x 480 front image.
    ASSERT_TRUE(pg::EnsureBackBuffer(dc, 1600, 1200));
    auto big = ClearAndRead(1600, 1200);
    EXPECT_TRUE(AllNear(big, 3, 64, 128, 191));
    ASSERT_TRUE(pg::SwapBuffers(dc));
    front = pt::FrontImage(window);
    EXPECT_EQ(front.width, 640);
    EXPECT_EQ(front.height, 480);

    // The grown buffer stays until the client size changes; never below the client area.
    ASSERT_TRUE(pg::MakeCurrent(dc, rc));
    pt::BackBufferSize(window, &w, &h);
    EXPECT_EQ(w, 1600);
    // A smaller request succeeds without shrinking anything.
    EXPECT_TRUE(pg::EnsureBackBuffer(dc, 10, 10));
    pt::BackBufferSize(window, &w, &h);
    EXPECT_EQ(h, 1200);
}

TEST_P(GlContext, ContextMovesBetweenThreadsUnderOneLock)
{
    // A context can be current on one thread at a time, so the lock is held from MakeCurrent until
    // the context is released.
    std::recursive_mutex viewportLock;
    // A plain int is enough: the workers change it under the lock, and it is read after both
    // joins.
    int failures = 0;
    auto worker = [&](float shade) {
        for (int i = 0; i < 100; ++i) {
            std::lock_guard<std::recursive_mutex> g(viewportLock);
            if (!pg::MakeCurrent(dc, rc)) {
                ++failures;
                continue;
            }
            glClearColor(shade, shade, shade, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            uint8_t p[4] = {};
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
            // One worker clears to 0 and the other to 255, so a pixel left by the wrong thread
            // cannot pass.
            if (std::abs(p[0] - static_cast<int>(shade * 255 + 0.5f)) > 1)
                ++failures;
            if (!pg::MakeCurrent(nullptr))
                ++failures;
        }
    };
    std::thread a(worker, 0.0f), b(worker, 1.0f);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
}

TEST_P(GlContext, SelectionModeAndFeedback)
{
    ASSERT_TRUE(pw::MoveWindow(window, 0, 0, 200, 200, false));
    ASSERT_TRUE(pg::MakeCurrent(dc, rc));
    GLint viewport[4] = {0, 0, 200, 200};
    glViewport(0, 0, 200, 200);
    auto pick = [&](int x, int y, bool twoQuads) {
        // A hit record here takes four words: name count, minimum depth, maximum depth and one
        // name. Five words hold one record, and a second overflows, which glRenderMode reports as
        // -1.
        GLuint buffer[5] = {};
        glSelectBuffer(5, buffer);
        glRenderMode(GL_SELECT);
        glInitNames();
        // glLoadName replaces the top of the name stack and is an error on an empty one, so an
        // entry is pushed first.
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Must come before glOrtho so that it applies to the projected result, narrowing the view
        // to 5 x 5 pixels around the point. The quad covers pixels 80 to 120, so (100,100) hits
        // and (10,10) misses.
        gluPickMatrix(x, y, 5, 5, viewport);
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        for (int q = 0; q < (twoQuads ? 2 : 1); ++q) {
            glLoadName(q + 1);
            glBegin(GL_QUADS);
            glVertex2f(-0.2f, -0.2f);
            glVertex2f(0.2f, -0.2f);
            glVertex2f(0.2f, 0.2f);
            glVertex2f(-0.2f, 0.2f);
            glEnd();
        }
        return glRenderMode(GL_RENDER);
    };
    EXPECT_EQ(pick(100, 100, false), 1);
    EXPECT_EQ(pick(10, 10, false), 0);
    EXPECT_EQ(pick(100, 100, true), -1); // two hits need 8 words
    EXPECT_STREQ(reinterpret_cast<const char*>(gluErrorString(GL_INVALID_ENUM)), "invalid enumerant");

    GLfloat feedback[64] = {};
    glFeedbackBuffer(64, GL_3D_COLOR, feedback);
    glRenderMode(GL_FEEDBACK);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glBegin(GL_LINES);
    glColor3f(1, 0, 0);
    glVertex2f(-0.5f, 0);
    glColor3f(0, 0, 1);
    glVertex2f(0.5f, 0);
    glEnd();
    GLint n = glRenderMode(GL_RENDER);
    // token, then two vertices of x, y, z, r, g, b, a
    ASSERT_EQ(n, 15);
    EXPECT_TRUE(feedback[0] == GL_LINE_TOKEN || feedback[0] == GL_LINE_RESET_TOKEN);
    // Window x is (-0.5 + 1) / 2 * 200 = 50, and y = 0 maps to 100. The first vertex fills slots 1
    // to 7 and the second 8 to 14, so slot 4 is the first red and slot 13 the second blue.
    EXPECT_NEAR(feedback[1], 50, 0.01);
    EXPECT_NEAR(feedback[2], 100, 0.01);
    EXPECT_NEAR(feedback[4], 1, 0.01);
    EXPECT_NEAR(feedback[8], 150, 0.01);
    EXPECT_NEAR(feedback[13], 1, 0.01);
}

// Counts pixels that differ from the clear colour black, and the rows they span.
static int InkedPixels(int w, int h, int* lowRow = nullptr, int* highRow = nullptr)
{
    pg::SelectBackBufferForRead();
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    // With nothing drawn, lo stays h and hi stays -1. Only the red channel is tested, which
    // suffices for white text on black.
    int n = 0, lo = h, hi = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (px[(static_cast<size_t>(y) * w + x) * 3] > 128) {
                ++n;
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
    if (lowRow)
        *lowRow = lo;
    if (highRow)
        *highRow = hi;
    return n;
}

TEST_P(GlContext, BitmapAndOutlineFontLists)
{
    ASSERT_TRUE(pw::MoveWindow(window, 0, 0, 200, 200, false));
    ASSERT_TRUE(pg::MakeCurrent(dc, rc));
    glViewport(0, 0, 200, 200);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel, so positions and advances below read as pixels.
    glOrtho(0, 200, 0, 200, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const GLuint base = glGenLists(256);
    ASSERT_TRUE(pg::BuildBitmapFontLists("Sans", -12, base));
    for (GLuint code = 0; code < 256; ++code)
        EXPECT_TRUE(glIsList(base + code)) << code;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Must precede glRasterPos2i, which captures the current colour for the bitmaps that follow.
    glColor3f(1, 1, 1);
    glRasterPos2i(20, 20);
    // Each byte is added to the base, so "A" calls list base + 65.
    glListBase(base);
    glCallLists(1, GL_UNSIGNED_BYTE, "A");
    GLfloat afterA[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, afterA);
    EXPECT_GT(InkedPixels(200, 200), 10);
    EXPECT_GT(afterA[0], 25.0f); // the raster position moved by the glyph's advance

    EXPECT_EQ(pg::ResolveBitmapFontSize("Sans", -12).pixelSize, 12);
    // The scaled ascender and descender are rounded, so the cell may miss 24 by a pixel.
    EXPECT_NEAR(pg::ResolveBitmapFontSize("Sans", 24).cellHeight, 24, 1);
    EXPECT_GT(pg::ResolveBitmapFontSize("Sans", 0).pixelSize, 0);

    // An outline glyph is about one em unit high: scaled by 100 it spans 60 to 100 rows.
    std::vector<pg::GlyphMetricsFloat> metrics(256);
    // Compiling to the same names replaces the bitmap lists.
    ASSERT_TRUE(pg::BuildOutlineFontLists("Sans", base, metrics.data()));
    EXPECT_NEAR(metrics['H'].blackBoxY, 0.73, 0.1);
    EXPECT_GT(metrics['H'].cellIncX, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The modelview matrix is still the identity here, so the glyph starts at pixel (20,20), and a
    // height of 0.73 em becomes about 73 rows.
    glTranslatef(20, 20, 0);
    glScalef(100, 100, 1);
    glCallLists(1, GL_UNSIGNED_BYTE, "H");
    int lo = 0, hi = 0;
    EXPECT_GT(InkedPixels(200, 200, &lo, &hi), 1000); // filled, not just outlined
    EXPECT_NEAR(hi - lo, 73, 10);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    pt::FailFontLibrary(true);
    EXPECT_FALSE(pg::BuildBitmapFontLists("Sans", -12, base));
    EXPECT_FALSE(pg::BuildOutlineFontLists("Sans", base, nullptr));
    EXPECT_EQ(pg::ResolveBitmapFontSize("Sans", -12).pixelSize, 0);
    // The flag is global to the process; left set, it would fail the next back-end's run of this
    // test.
    pt::FailFontLibrary(false);
    glDeleteLists(base, 256);
}

INSTANTIATE_TEST_SUITE_P(Backends, GlContext, ::testing::Values("egl", "osmesa"));

TEST(GlContextNoWindow, BadDcsAreRefused)
{
    EXPECT_EQ(pg::CreateContext(nullptr), nullptr);
    EXPECT_EQ(pg::SetupPixelFormat(nullptr, pg::PixelFormat{}).size, 0);
    EXPECT_FALSE(pg::SwapBuffers(nullptr));
    // Picks the nullptr_t overload, which succeeds even when no context is current.
    EXPECT_TRUE(pg::MakeCurrent(nullptr));
}

} // namespace
