// Ballooning of the synthetic die (radius 3, about 20 000 grid nodes) with the default tool
// radius, and of the die with a 0.3 mm groove in its dome, where the ball has to bridge.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Dental/Ballooning.h"
#include "testing/meshes/dental_fixtures.h"

#include <benchmark/benchmark.h>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

void Quiet(VUZ::CZPK_String) {}

void Run(benchmark::State& state, const dental_test::RingDieShape& o)
{
    VUZ::Output.InstallCallback_DebugOut(&Quiet);
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    VUZ::CTriangulation die(static_cast<Header*>(nullptr));
    dental_test::MakeRingDie(die, o);
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation work(static_cast<Header*>(nullptr));
        work.Copy(die);
        work.AllocPtx();
        for (int i = 0; i < work.GetNumPts(); ++i)
            work.get_Ptx(i).f1 = 100.0f;
        state.ResumeTiming();
        VUZ::CBallooning b(&work, 0.44f);
        b.Balloon();
        benchmark::DoNotOptimize(work.get_Pts(0));
    }
    VUZ::Output.InstallCallback_DebugOut(nullptr);
    VUZ::Output.InstallCallback_ShowText(nullptr);
}

void BM_BalloonDie(benchmark::State& state) { Run(state, {}); }

void BM_BalloonGroovedDie(benchmark::State& state)
{
    dental_test::RingDieShape o;
    o.grooveInner = 1.35f;
    o.grooveOuter = 1.65f;
    o.grooveDepth = 0.5f;
    Run(state, o);
}

} // namespace

BENCHMARK(BM_BalloonDie)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalloonGroovedDie)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
