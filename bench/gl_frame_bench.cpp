// Clear, draw and read back one 1000 x 800 frame on the headless context, as a viewport
// capture does; the back buffer is sized once.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "platform/gl/gl_context.h"
#include "platform/win/win_test.h"

namespace pg = platform::gl;
namespace pw = platform::win;

// Times whole frames of 2000 immediate-mode triangles, with the window, context and pixel buffer
// made once before the loop; reading the pixels into client memory makes each iteration wait for
// its drawing to finish.
static void BM_FrameClearDrawReadBack(benchmark::State& state)
{
    platform::test::Host host("GlBenchWindow", &pw::DefWindowProcA);
    pw::HWND window = host.Window();
    pw::MoveWindow(window, 0, 0, 1000, 800, false);
    pw::HDC dc = pw::GetDC(window);
    pg::HGLRC rc = pg::CreateContext(dc);
    if (rc == nullptr || !pg::MakeCurrent(dc, rc)) {
        state.SkipWithError("no GL context");
        return;
    }
    std::vector<unsigned char> pixels(1000 * 800 * 3);
    for (auto _ : state) {
        glViewport(0, 0, 1000, 800);
        glClearColor(0.1f, 0.1f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glBegin(GL_TRIANGLES);
        for (int i = 0; i < 2000; ++i) {
            // 50 columns by 40 rows just fill clip space: i = 1999 gives x = 49/25 - 1 = 0.96 and
            // y = 39/20 - 1 = 0.95, so the legs of 0.04 and 0.05 end at 1.
            const float x = (i % 50) / 25.0f - 1, y = (i / 50) / 20.0f - 1;
            glColor3f(x, y, 0.5f);
            glVertex3f(x, y, 0);
            glVertex3f(x + 0.04f, y, 0);
            glVertex3f(x, y + 0.05f, 0);
        }
        glEnd();
        pg::SelectBackBufferForRead();
        // Rows are packed without padding, at 3000 bytes each, to match the size of pixels.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 1000, 800, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    // Unbound first, so that the context is no longer current when it is deleted.
    pg::MakeCurrent(nullptr);
    pg::DeleteContext(rc);
    pw::ReleaseDC(window, dc);
}
BENCHMARK(BM_FrameClearDrawReadBack)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
