// The level-set surface of a dense point cloud on a sphere.
#include <benchmark/benchmark.h>

#include "VUZ/Entities/PointSet/PointSet.h"
#include "VUZ/Entities/Triangulation/Create/Triangulation_Create_LevelSet.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"

#include <cmath>
#include <numbers>

static void BM_LevelSetSphere(benchmark::State& state)
{
    using namespace VUZ;
    const int n = static_cast<int>(state.range(0));
    CPointSet points(static_cast<CParallelLinkListHeader<CPointSet>*>(nullptr));
    // The golden angle, about 2.4 radians. Turning by it from point to point spreads the points
    // evenly without lining them up in columns.
    const double golden = std::numbers::pi * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < n; ++i) {
        // Equal steps in y cut the sphere into bands of equal area, one point to each. The half
        // step keeps y strictly between -1 and 1, so r never reaches 0 and no point falls on a
        // pole.
        const double y = 1.0 - 2.0 * (i + 0.5) / n, r = std::sqrt(1.0 - y * y), a = golden * i;
        points.Modify.AddPoint(CPoint3f(static_cast<float>(5 * r * std::cos(a)), static_cast<float>(5 * y),
                                        static_cast<float>(5 * r * std::sin(a))),
                               i == 0);
    }
    for (auto _ : state) {
        CTrisLevelSet ls(points);
        ls.SetThreshold(0.5f);
        ls.SetCellSize(0.1f);
        // The cloud has radius 5, so this seed lies inside it, 0.5 from the surface, the same
        // distance as the threshold.
        ls.SetSeedPoint(CPoint3f(4.5f, 0, 0));
        CTriangulation tris(static_cast<CParallelLinkListHeader<CTriangulation>*>(nullptr));
        ls.Construct(&tris);
        benchmark::DoNotOptimize(tris.GetNumTris());
    }
}
BENCHMARK(BM_LevelSetSphere)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
