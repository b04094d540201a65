// Growth and checked access of the library's array on scan sizes.
#include <benchmark/benchmark.h>

#include "VUZ/VUZ_Base/Containers/Array/VUZ_Array.h"

#include <cstring>

namespace {

struct Point {
    float x, y, z;
};

} // namespace

VUZ_DECLARE_TYPE_NAME(Point, "class VUZ::CPoint3f")

static void BM_PushBackPoints(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Constructed inside the timed loop, so each iteration starts from an empty array and pays
        // for its growth and destruction again.
        VUZ::CZPK_Array<Point> a;
        for (int i = 0; i < n; ++i)
            a.PushBack(Point{float(i), 0.0f, 0.0f});
        benchmark::DoNotOptimize(a.GetArray());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PushBackPoints)->Arg(100000)->Arg(3000000)->Unit(benchmark::kMillisecond);

static void BM_CheckedAccess(benchmark::State& state)
{
    // Built once before the loop, so allocation stays out of the timing; Count() is read in the
    // loop condition and is timed with the element access.
    VUZ::CZPK_Array<double> a(1000000);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < a.Count(); ++i)
            sum += a[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * a.Count());
}
BENCHMARK(BM_CheckedAccess)->Unit(benchmark::kMillisecond);

// A mesh-sized block (100 MB) grown by a few records and read through once, as a merge does.
static void BM_GrowLargeBlock(benchmark::State& state)
{
    const int n = 100 << 20;
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CZPK_Array<char> a(n);
        // Writing the whole block while the clock is paused keeps the cost of first touching its
        // memory out of the measured growth.
        std::memset(a.GetArray(), 1, n);
        state.ResumeTiming();
        a.CheckSpace(n + 300000);
        long sum = 0;
        // Reads one byte in 4096, 104857600 / 4096 = 25600 reads; GetArray() is called after
        // CheckSpace because growing may move the block.
        for (int i = 0; i < n; i += 4096)
            sum += a.GetArray()[i];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_GrowLargeBlock)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
