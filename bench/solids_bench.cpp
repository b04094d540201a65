// Generated solids at the sizes the modelling commands ask for: the sphere's subdivision passes
// dominate; the disc is linear in its output.
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "VUZ/Misc/VUZ_Output.h"

#include <benchmark/benchmark.h>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

// The connectivity rebuild reports its phase times.
void Quiet(VUZ::CZPK_String) {}

void BM_Sphere(benchmark::State& state)
{
    Header list;
    VUZ::CTriangulation t(&list);
    for (auto _ : state) {
        t.Create.Sphere(VUZ::CPoint3f(1, 2, 3), 5.0f, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(t.GetNumTris());
    }
    state.counters["triangles"] = t.GetNumTris();
}
BENCHMARK(BM_Sphere)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_Disc(benchmark::State& state)
{
    VUZ::Output.InstallCallback_ShowText(&Quiet);
    Header list;
    VUZ::CTriangulation t(&list);
    const float size = 1.0f / static_cast<float>(state.range(0));
    for (auto _ : state) {
        t.Create.Circle(VUZ::CPoint3f(0, 0, 0), VUZ::CPoint3f(0, 0, 1), 1.0f, size, nullptr);
        benchmark::DoNotOptimize(t.GetNumTris());
    }
    state.counters["triangles"] = t.GetNumTris();
}
BENCHMARK(BM_Disc)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
