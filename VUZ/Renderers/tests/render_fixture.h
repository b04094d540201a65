// A running application with the viewport's rendering context current on the test thread, and OpenGL feedback
// read back as primitives. The projection maps world coordinates one to one onto window
// coordinates, so feedback vertices read as the coordinates that were drawn.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/gl/gl_context.h"
#include "platform/win/win_gdi.h"
#include "platform/win/win_window.h"

namespace render_test {

struct FbVertex {
    float x, y, z, r, g, b, a;
};

struct FbPrim {
    enum Kind { POINT, LINE, POLYGON, BITMAP, OTHER } kind;
    bool reset = false; // a line that starts a new strip or loop
    std::vector<FbVertex> v;
};

constexpr float kExtent = 1000.0f;

inline std::vector<FbPrim> Parse(const std::vector<float>& b, int n)
{
    std::vector<FbPrim> out;
    auto vertex = [&](int& i) {
        FbVertex v{b[i], b[i + 1], b[i + 2], b[i + 3], b[i + 4], b[i + 5], b[i + 6]};
        i += 7;
        return v;
    };
    for (int i = 0; i < n;) {
        const int token = static_cast<int>(b[i++]);
        FbPrim p{FbPrim::OTHER, false, {}};
        if (token == GL_POINT_TOKEN) {
            p.kind = FbPrim::POINT;
            p.v.push_back(vertex(i));
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            p.kind = FbPrim::LINE;
            p.reset = token == GL_LINE_RESET_TOKEN;
            p.v.push_back(vertex(i));
            p.v.push_back(vertex(i));
        } else if (token == GL_POLYGON_TOKEN) {
            p.kind = FbPrim::POLYGON;
            const int k = static_cast<int>(b[i++]);
            for (int j = 0; j < k; ++j)
                p.v.push_back(vertex(i));
        } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN || token == GL_COPY_PIXEL_TOKEN) {
            p.kind = FbPrim::BITMAP;
            p.v.push_back(vertex(i));
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        } else {
            ADD_FAILURE() << "unknown feedback token " << token;
            break;
        }
        out.push_back(p);
    }
    return out;
}

inline std::vector<FbPrim> Only(const std::vector<FbPrim>& all, FbPrim::Kind kind)
{
    std::vector<FbPrim> out;
    for (const FbPrim& p : all)
        if (p.kind == kind)
            out.push_back(p);
    return out;
}

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(app.Start(), 0);
        SetClientSize(200, 200);
        dc = platform::win::GetDC(app.Main());
        ASSERT_NE(dc, nullptr);
        // The viewport's own context, held from its render thread for the test's length: the back
        // buffer of the window belongs to that context.
        VUZ::EnterCriticalSection(VUZ::Viewport.GetViewportLock());
        locked = true;
        rc = VUZ::CZPK_Viewport::GetRenderingContext();
        ASSERT_NE(rc, nullptr);
        ASSERT_TRUE(platform::gl::MakeCurrent(dc, rc));
        ResetState();
    }
    void TearDown() override
    {
        platform::gl::MakeCurrent(nullptr);
        if (locked)
            VUZ::LeaveCriticalSection(VUZ::Viewport.GetViewportLock());
        if (dc)
            platform::win::ReleaseDC(app.Main(), dc);
    }

    // The viewport's resize draws with its context and gives it up: take it back for the test.
    void SetClientSize(int w, int h)
    {
        platform::win::MoveWindow(VUZ::vuz_app.GetMainHwnd(), 0, 0, w, h, false);
        VUZ::Viewport.OnSize();
        if (dc && rc) {
            platform::gl::MakeCurrent(dc, rc);
            ResetState();
        }
    }

    static void ResetState()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glViewport(static_cast<GLint>(-kExtent), static_cast<GLint>(-kExtent), static_cast<GLsizei>(2 * kExtent),
                   static_cast<GLsizei>(2 * kExtent));
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glColor3f(1.0f, 1.0f, 1.0f);
    }

    // A 200 x 200 view of the square -1 to 1, cleared to black, for reading pixels back.
    static void UnitSquareView()
    {
        glViewport(0, 0, 200, 200);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The colour of a pixel of the back buffer once what was drawn is finished.
    static std::array<int, 3> Pixel(int x, int y)
    {
        glFinish();
        platform::gl::SelectBackBufferForRead();
        uint8_t p[3];
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
        return std::array<int, 3>{p[0], p[1], p[2]};
    }

    // The primitives the call draws; size is the feedback buffer's length in floats.
    static std::vector<FbPrim> Capture(const std::function<void()>& draw, int size = 1 << 20)
    {
        std::vector<float> buffer(static_cast<size_t>(size));
        glFeedbackBuffer(size, GL_3D_COLOR, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        const int n = glRenderMode(GL_RENDER);
        EXPECT_GE(n, 0) << "feedback buffer too small";
        return Parse(buffer, n < 0 ? 0 : n);
    }

    shell_test::App app;
    platform::win::HDC dc = nullptr;
    platform::gl::HGLRC rc = nullptr;
    bool locked = false;
};

inline void ExpectColour(const FbVertex& v, float r, float g, float b, float tol = 1e-3f)
{
    EXPECT_NEAR(v.r, r, tol);
    EXPECT_NEAR(v.g, g, tol);
    EXPECT_NEAR(v.b, b, tol);
}

inline void ExpectAt(const FbVertex& v, float x, float y, float tol = 1e-3f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

} // namespace render_test
