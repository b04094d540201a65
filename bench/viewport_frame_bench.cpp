// One frame of the viewport at 1000 x 800, drawn and read back as a capture does, in a running
// application (empty scene, and a scene of a hundred entities that draw nothing themselves).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VUZ/Entities/VUZ_RealEntity.h"
#include "VUZ/System/Globals.h"
#include "testing/inert_entity.h"
#include "testing/shell_home.h"
#include "VUZ/Viewport/VUZ_Viewport.h"
#include "platform/win/win_window.h"

namespace {

using Quiet = vuz_test::Inert<VUZ::CRealEntity>;

void Frames(benchmark::State& state, int entities)
{
    shell_test::ShellHome home;
    home.Write("halvo.ini", "[Application]\nMultiThread=0\n");
    if (VUZ::InitialiseApplication(nullptr, nullptr, "", 1) != 0) {
        state.SkipWithError("application did not start");
        return;
    }
    std::vector<std::unique_ptr<Quiet>> scene;
    for (int i = 0; i < entities; ++i) {
        scene.emplace_back(new Quiet);
        scene.back()->SetName(VUZ::CZPK_String("entity"));
        scene.back()->UnlockIfCreator();
    }
    std::vector<unsigned char> rgb(1000 * 800 * 3);
    for (auto _ : state) {
        if (!VUZ::Viewport.ReadFrame(1000, 800, rgb.data())) {
            state.SkipWithError("no frame");
            break;
        }
        benchmark::DoNotOptimize(rgb.data());
    }
    {
        VUZ::SectionGuard lock(VUZ::Viewport.GetViewportLock());
        scene.clear();
    }
    platform::win::DestroyWindow(VUZ::vuz_app.GetMainHwnd());
    VUZ::RunApplication();
}

void BM_ViewportFrameEmpty(benchmark::State& state) { Frames(state, 0); }
void BM_ViewportFrameHundredEntities(benchmark::State& state) { Frames(state, 100); }

} // namespace

BENCHMARK(BM_ViewportFrameEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewportFrameHundredEntities)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
