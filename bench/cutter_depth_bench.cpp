// The depth map of a 500k-point scan (708 x 708 points over 10 x 10, a dome of height 3) with a
// ball-end tool of radius 1 on a 0.05 grid (a 41 x 41 tool), and 1M depth queries.
#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Misc/VUZ_Output.h"
#include "VUZ/Support/Externals/Machining/CutterDepth.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

void Quiet(VUZ::CZPK_String) {}

// The scan is built on the first call and shared by both benchmarks, which call this before or
// outside their timed loops.
VUZ::CPointSet& Scan()
{
    static std::unique_ptr<VUZ::CPointSet> scan;
    if (!scan) {
        VUZ::Output.InstallCallback_ShowText(&Quiet);
        scan = std::make_unique<VUZ::CPointSet>(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
        const int n = 708;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const float x = 10.0f * i / (n - 1), y = 10.0f * j / (n - 1);
                // r2 is 0 at the centre and 2 at the corners, so the height falls from 3 to 0. The
                // fmax keeps rounding at the corners from passing a negative number to sqrt.
                const float r2 = ((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 25.0f;
                // A true flag at j == 0 starts a new section for each row, giving 708 sections of
                // 708 points.
                scan->Modify.AddPoint(VUZ::CPoint3f(x, y, 3.0f * std::sqrt(std::fmax(0.0f, 1.0f - 0.5f * r2))), j == 0);
            }
    }
    return *scan;
}

void BM_CutterDepthBuild(benchmark::State& state)
{
    VUZ::CPointSet& scan = Scan();
    for (auto _ : state) {
        VUZ::CCutterDepth map(&scan, 1.0f, 1.0f, 0.05f, nullptr);
        benchmark::DoNotOptimize(map.GetDefaultDepth());
    }
    state.counters["points"] = scan.GetNumPts();
}
BENCHMARK(BM_CutterDepthBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CutterDepthQueries(benchmark::State& state)
{
    // Being static, the map is built once even if the library calls this function several times to
    // settle the iteration count.
    static const VUZ::CCutterDepth map(&Scan(), 1.0f, 1.0f, 0.05f, nullptr);
    for (auto _ : state) {
        float sum = 0.0f;
        // The queries run from 0 to 9.99 on both axes, inside the scan, with a step of a fifth of
        // the 0.05 grid.
        for (int i = 0; i < 1000; ++i)
            for (int j = 0; j < 1000; ++j)
                sum += map.GetDepth(VUZ::CPoint3f(0.01f * i, 0.01f * j, 0.0f));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CutterDepthQueries)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
