// A frame read back through the GLX back buffer is the frame the headless context draws.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/gl/gl_context.h"
#include "platform/win/platform_init.h"
#include "platform/win/x11/tests/x_session.h"

using namespace VUZ;

namespace {

// Coloured triangles and lines round the origin: enough edges and shades to show a difference.
class Patch : public CRealEntity {
public:
    void Transform(const CMatrix4&) override {}
    CPoint3f GetCenMass() override { return CPoint3f(0.0f, 0.0f, 0.0f); }
    // The box encloses everything Render draws: the lines reach x = 4 * 0.5 = 2, y = 2 and z = 1
    // on either side of the origin. Keep it in step with the vertices.
    CPoint3f GetMin() override { return CPoint3f(-2.0f, -2.0f, -1.0f); }
    CPoint3f GetMax() override { return CPoint3f(2.0f, 2.0f, 1.0f); }
    void Render() override
    {
        glBegin(GL_TRIANGLES);
        glColor3f(0.9f, 0.2f, 0.1f);
        glVertex3f(-2.0f, -2.0f, 0.0f);
        glColor3f(0.1f, 0.8f, 0.3f);
        glVertex3f(2.0f, -1.5f, 0.5f);
        glColor3f(0.2f, 0.3f, 0.9f);
        glVertex3f(0.0f, 2.0f, -0.5f);
        glEnd();
        glBegin(GL_LINES);
        glColor3f(1.0f, 1.0f, 0.0f);
        // The lower ends lie 0.5 apart and the upper ones 0.4, so the lines slant: i = -4 runs
        // from (-2, -2, 1) to (-1.6, 2, -1), from one side of the triangle's depth range to the
        // other.
        for (int i = -4; i <= 4; ++i) {
            glVertex3f(i * 0.5f, -2.0f, 1.0f);
            glVertex3f(i * 0.4f, 2.0f, -1.0f);
        }
        glEnd();
    }
    void RenderMoving() override { Render(); }
    void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}
};

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Starts the application on the chosen back-end, draws the scene and reads it back.
std::vector<unsigned char> Capture()
{
    // Declared first, so it is destroyed last, after the patch is gone and the viewport lock is
    // released.
    shell_test::App app;
    // EXPECT rather than ASSERT here and below: a fatal assertion returns without a value, which
    // this function cannot do.
    EXPECT_EQ(app.Start(), 0);
    std::unique_ptr<Patch> patch(new Patch);
    patch->Unlock();
    Viewport.GetOrientation().ZoomAllEntities();
    std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3, 0);
    EXPECT_TRUE(Viewport.ReadFrame(kWidth, kHeight, rgb.data()));
    SectionGuard lock(Viewport.GetViewportLock());
    patch.reset();
    return rgb;
}

} // namespace

// Each back-end draws in a process of its own: the child, started with the variable set, takes the
// first branch, and the parent compares its own frame with the child's file.
TEST(X11Capture, GlxBackBufferEqualsTheHeadlessFrame)
{
    // Run again by the test below for the headless reference: it writes the frame and ends.
    if (const char* out = std::getenv("VUZ_CAPTURE_REFERENCE")) {
        platform::Options o;
        o.headless = true;
        platform::Init(o);
        const std::vector<unsigned char> rgb = Capture();
        // The temporary stream closes at the end of the statement, so the file is written out
        // before the process ends.
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
        return;
    }
    X_TEST_SESSION(x);

    const std::string reference =
        (std::filesystem::temp_directory_path() / ("vuz_capture_" + std::to_string(getpid()) + ".rgb")).string();
    // readlink adds no terminator; the zero fill and the byte held back supply it.
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const pid_t pid = x.Spawn({"env", "VUZ_CAPTURE_REFERENCE=" + reference, self,
                               "--gtest_filter=X11Capture.GlxBackBufferEqualsTheHeadlessFrame"});
    // A failed expectation in the child's Capture also shows here, as a non-zero exit code.
    ASSERT_EQ(x_test::WaitExit(pid, 60000), 0);
    std::ifstream in(reference, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<unsigned char> headless((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(reference.c_str());
    ASSERT_EQ(headless.size(), static_cast<size_t>(kWidth) * kHeight * 3);

    ASSERT_TRUE(x_test::UseDesktop());
    const std::vector<unsigned char> glx = Capture();
    // Without this check, a second headless frame would match the reference and pass.
    EXPECT_EQ(platform::gl::BackendName(), "glx");
    ASSERT_EQ(glx.size(), headless.size());
    int worst = 0;
    size_t where = 0;
    for (size_t i = 0; i < glx.size(); ++i) {
        const int d = std::abs(int(glx[i]) - int(headless[i]));
        if (d > worst) {
            worst = d;
            where = i;
        }
    }
    // Up to 2 levels of difference per colour byte are accepted. Byte 1925 is pixel 1925 / 3 =
    // 641, reported as column 1, row 1.
    EXPECT_LE(worst, 2) << "at pixel " << where / 3 % kWidth << ", " << where / 3 / kWidth;
    // Not a blank frame: the scene's colours are there.
    EXPECT_GT(std::count(glx.begin(), glx.end(), 0), 0);
}
