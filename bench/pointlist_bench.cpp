// Thinning and densifying a section through a point list is linear in its points plus the
// inserted ones: the item rate stays flat as the section grows. Loop removal is quadratic.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Structures/PointSet/PointList/VUZ_PointList.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_PointListThinAndFill(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        VUZ::CPointList list;
        // Points 0.05 apart with a gap of 2.5 after every tenth.
        float x = 0.0f;
        for (int i = 0; i < n; ++i) {
            x += i % 10 == 0 ? 2.5f : 0.05f;
            list.PushBack(VUZ::CPoint3f(x, 0.0f, 0.0f));
        }
        list.CheckMaxDist(0.1f);
        list.CheckMinDist(0.1f);
        benchmark::DoNotOptimize(list.Count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PointListThinAndFill)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMicrosecond);

void BM_RemoveSelfIntersections(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CPointSet ps(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        // An open spiral: no crossing, so every segment is tested against every later one.
        for (int i = 0; i < n; ++i) {
            const float a = 0.05f * static_cast<float>(i), r = 1.0f + 0.01f * static_cast<float>(i);
            ps.Modify.AddPoint(VUZ::CPoint3f(r * std::cos(a), r * std::sin(a), 0.0f), false);
        }
        state.ResumeTiming();
        ps.Modify.RemoveSelfIntersections();
        benchmark::DoNotOptimize(ps.GetNumPts());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RemoveSelfIntersections)
    ->RangeMultiplier(2)
    ->Range(256, 2048)
    ->Complexity(benchmark::oNSquared)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
