// Cost of a point change: outside any tracked array it pays the record's bounds test only.
#include "VUZ/Types/VUZ_ValueArrays.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPoints = 2000000;

struct CountCalls : VUZ::ICallBack_Void {
    void Invoke() override { ++calls; }
    long calls = 0;
};

// A plain array: every set_x misses the record.
void BM_SetXPlainArray(benchmark::State& state)
{
    std::vector<VUZ::CPoint3f> points(kPoints);
    // A registered tracked array elsewhere, so the record's bounds are set.
    VUZ::CZPK_Array_Internal<VUZ::CPoint3f> other;
    other.CheckSpace(1000);
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            points[i].set_x(static_cast<float>(i));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SetXPlainArray)->Unit(benchmark::kMillisecond);

// A tracked array: every set_x finds the array (last hit) and runs its callback.
void BM_SetXTrackedArray(benchmark::State& state)
{
    VUZ::CZPK_Array_Internal<VUZ::CPoint3f> points;
    points.CheckSpace(kPoints);
    auto* counter = new CountCalls;
    points.SetOnModifiedCallback(counter);
    VUZ::CPoint3f* p = points.GetArray();
    for (auto _ : state) {
        for (int i = 0; i < kPoints; ++i)
            p[i].set_x(static_cast<float>(i));
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counter->calls);
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_SetXTrackedArray)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
