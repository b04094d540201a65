// A click's pick among n small entities: each entity is drawn once in selection mode.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <GL/gl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/Misc/VUZ_Info.h"
#include "VUZ/System/Globals.h"
#include "VUZ/VUZ_Base/Lists/VUZ_EntityLists.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/win/win_event.h"
#include "platform/win/win_test.h"

namespace {

using namespace VUZ;

// An entity that is a single point to the scene: centre, minimum and maximum are all m_p, so its
// box has no extent, while Render draws a right triangle with legs of 0.01 at z = 0.
class Dot : public CRealEntity {
public:
    explicit Dot(CPoint3f p) : m_p(p) {}
    void Transform(const CMatrix4& m) override { m_p = m_p * m; }
    CPoint3f GetCenMass() override { return m_p; }
    CPoint3f GetMin() override { return m_p; }
    CPoint3f GetMax() override { return m_p; }
    void Render() override
    {
        glBegin(GL_TRIANGLES);
        glVertex3f(m_p.x, m_p.y, 0.0f);
        glVertex3f(m_p.x + 0.01f, m_p.y, 0.0f);
        glVertex3f(m_p.x, m_p.y + 0.01f, 0.0f);
        glEnd();
    }
    void RenderMoving() override { Render(); }
    void ImportVUV(std::istream&, sVUV_IndexBlock&, int) override {}
    void ExportVUV(std::ostream&, CZPK_Array<sVUV_IndexBlock>*, int) override {}

private:
    CPoint3f m_p;
};

void BM_ClickPick(benchmark::State& state)
{
    // The process id in the folder's name keeps two runs at the same time from sharing a home.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("vuz_pick_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(home);
    Info.SetHomeDir(home.string().c_str());
    std::ofstream(home / "halvo.ini") << "[Application]\nMultiThread=0\n";
    platform::test::SetClientSize(800, 400);
    if (InitialiseApplication(nullptr, nullptr, "", 1) != 0) {
        state.SkipWithError("the application did not start");
        return;
    }
    std::vector<std::unique_ptr<Dot>> dots;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        // Columns are 0.03 apart from x = -1.5 and rows of a hundred are 0.018 apart from y =
        // -0.9. Dot 250 is in column 50 of row 2, at (0, -0.864).
        auto* d = new Dot(CPoint3f(-1.5f + 3.0f * (i % 100) / 100.0f, -0.9f + 1.8f * (i / 100 % 100) / 100.0f, 0.0f));
        d->UnlockIfCreator();
        dots.emplace_back(d);
    }
    for (auto _ : state) {
        // Both guards are taken anew in each iteration, so their cost is part of the time. The
        // pick at (400, 200) is the middle of the 800 x 400 client area.
        SectionGuard lock(Viewport.GetViewportLock());
        detail::EntityAccessGuard access;
        benchmark::DoNotOptimize(Viewport.ProcessSelection(400, 200, 5, 5, false));
    }
    state.counters["entities"] = n;
    {
        // The dots are destroyed while the viewport is locked, and the block releases the lock
        // before the window is destroyed.
        SectionGuard lock(Viewport.GetViewportLock());
        dots.clear();
    }
    platform::win::DestroyWindow(vuz_app.GetMainHwnd());
    RunApplication();
    std::error_code ec;
    // The process leaves the home folder before deleting it. The error_code overloads report a
    // failed cleanup through ec instead of throwing.
    std::filesystem::current_path(oldCwd, ec);
    std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_ClickPick)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
