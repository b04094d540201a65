// The session reset and the end-of-run check over many entities: each destroys its entities one
// by one, so both should grow with the entity count alone.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/System/Globals.h"
#include "VUZ/System/VUZ_AppUtils.h"
#include "VUZ/System/VUZ_Core.h"

#include <benchmark/benchmark.h>

namespace {

void MakePoints(int n)
{
    for (int i = 0; i < n; ++i)
        (new VUZ::CPointSet())->UnlockIfCreator();
}

void BM_NewSession(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    VUZ::vuz_app.SetScriptRunning(true); // no question asked
    for (auto _ : state) {
        state.PauseTiming();
        MakePoints(n);
        state.ResumeTiming();
        VUZ::CAppUtils().New();
    }
    VUZ::vuz_app.SetScriptRunning(false);
    state.SetComplexityN(n);
}
BENCHMARK(BM_NewSession)->RangeMultiplier(4)->Range(625, 10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CheckMemoryStatus(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        MakePoints(n);
        state.ResumeTiming();
        VUZ::vuz_core.CheckMemoryStatus("");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CheckMemoryStatus)->RangeMultiplier(4)->Range(625, 10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
