// The application in an 800 x 400 window with flat square patches to pick and move.
#pragma once

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/tests/shell_app.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "VUZ/Window/VUZ_Operation.h"
#include "platform/win/win_input.h"
#include "platform/win/win_sync.h"
#include "platform/win/win_test.h"

namespace input_test {

using namespace VUZ;
namespace pw = platform::win;

// A square of side 2 * half in the plane z = centre.z; transforms move its centre and corners.
class Patch : public CRealEntity {
public:
    Patch(CPoint3f centre, float half)
    {
        for (int i = 0; i < 4; ++i)
            m_corner[i] = centre + CPoint3f(i == 1 || i == 2 ? half : -half, i >= 2 ? half : -half, 0.0f);
    }
    void Transform(const CMatrix4& m) override
    {
        for (CPoint3f& c : m_corner)
            c = c * m;
        ++transforms;
    }
    CPoint3f GetCenMass() override { return (m_corner[0] + m_corner[2]) * 0.5f; }
    CPoint3f GetMin() override { return m_corner[0]; }
    CPoint3f GetMax() override { return m_corner[2]; }
    void Render() override
    {
        ++renders;
        glBegin(GL_QUADS);
        for (const CPoint3f& c : m_corner)
            glVertex3f(c.x, c.y, c.z);
        glEnd();
    }
    void RenderMoving() override
    {
        ++moving;
        Render();
    }
    void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}
    CPoint3f Corner(int i) const { return m_corner[i]; }

    // Counted on the render thread, read by the test's thread.
    std::atomic<int> transforms{0};
    std::atomic<int> renders{0};
    std::atomic<int> moving{0};

private:
    CPoint3f m_corner[4];
};

// At zoom 1 without rotation or pan, in 800 x 400: the world point of a client pixel.
inline CPoint3f AtPixel(int x, int y) { return CPoint3f((x - 400) / 200.0f, (200 - y) / 200.0f, 0.0f); }

struct Fixture {
    shell_test::App app;
    std::vector<std::unique_ptr<CRealEntity>> entities;
    CZPK_String script = Info.GetScriptFilename();

    Fixture()
    {
        platform::test::SetClientSize(800, 400);
        EXPECT_EQ(app.Start(), 0);
        Viewport.GetSwitches().m_UCS.SwitchOff();
        Info.SetScriptFilename(CZPK_String(app.home.File("script.csf").c_str()));
    }
    ~Fixture()
    {
        {
            SectionGuard lock(Viewport.GetViewportLock());
            entities.clear();
        }
        app.End();
        platform::test::SetClientSize(1024, 768);
        Info.SetScriptFilename(script);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    Patch* Add(int x, int y, const char* name = "", float half = 0.05f)
    {
        auto* p = new Patch(AtPixel(x, y), half);
        if (*name != '\0')
            p->SetName(name);
        p->Unlock();
        entities.emplace_back(p);
        return p;
    }
    // Posts the messages a user would make and lets the window procedure take them.
    void Post(uint32_t message, int x, int y, uintptr_t flags = 0)
    {
        platform::test::Mouse(message, x, y, flags);
        platform::test::RunUntilIdle();
    }
    void Click(int x, int y, uintptr_t flags = 0)
    {
        Post(pw::WM_LBUTTONDOWN, x, y, flags | pw::MK_LBUTTON);
        Post(pw::WM_LBUTTONUP, x, y, flags);
    }
    void Key(uint32_t key, bool down)
    {
        platform::test::Key(key, down);
        platform::test::RunUntilIdle();
    }
    std::vector<std::string> ScriptLines() const
    {
        std::istringstream in(app.home.Read("script.csf"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

// Whether the entity's creator still holds it; a frame's snapshot may hold it for a moment.
using shell_test::HeldByCreator;

// Whether another thread can take the viewport lock (a held lock keeps it waiting).
inline bool ViewportLockIsFree()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> taken = done->get_future();
    // Detached: a lock that stays held must fail the check, not hang it.
    std::thread([done] {
        SectionGuard lock(Viewport.GetViewportLock());
        done->set_value();
    }).detach();
    return taken.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

} // namespace input_test
