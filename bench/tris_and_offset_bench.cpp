// The wave-front offset triangulation of a 10 x 10 mm shallow cap of scan points.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_TrisAndOffset.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

static void Quiet(VUZ::CZPK_String) {}

static void BM_TrisAndOffsetCap(benchmark::State& state)
{
    using namespace VUZ;
    // Benchmark arguments are whole numbers, so the size is passed in hundredths: Arg(15) gives
    // 0.15f.
    const float size = static_cast<float>(state.range(0)) / 100.0f;
    Output.InstallCallback_ShowText(&Quiet);
    Output.InstallCallback_Warning(&Quiet);
    CPointSet points(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    for (int j = -100; j <= 100; ++j)
        for (int i = -100; i <= 100; ++i) {
            const float x = 0.05f * i, y = 0.05f * j;
            // The loops give 201 x 201 = 40,401 points, 0.05 apart from -5 to 5 on both axes. The
            // cap is 0 in the middle and sinks to -0.02 * (25 + 25) = -1 at the corners. The flag
            // is true for the first point only.
            points.Modify.AddPoint(CPoint3f(x, y, -0.02f * (x * x + y * y)), i == -100 && j == -100);
        }
    int tris = 0;
    for (auto _ : state) {
        CTriangulation out(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        {
            // The inner block destroys t before the triangles are counted, so its destructor is
            // timed with the triangulation.
            CTrisAndOffset t(&points, 0.5f, size, 500000);
            t.Triangulate(&out, nullptr, nullptr, nullptr, true);
        }
        tris = out.GetNumTris();
        benchmark::DoNotOptimize(tris);
    }
    state.counters["triangles"] = tris;
    Output.InstallCallback_ShowText(nullptr);
    Output.InstallCallback_Warning(nullptr);
}
BENCHMARK(BM_TrisAndOffsetCap)->Arg(15)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
