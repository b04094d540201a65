// The neighbourhood smoothings on the 199k-triangle sample die, with the guard that holds back a
// move that would fold the mesh (on the die it holds none): three passes at depth 2.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "examples/sample_die_mesh.h"

#include <benchmark/benchmark.h>

namespace {

using Header = VUZ::CParallelLinkListHeader<VUZ::CTriangulation>;

const VUZ::CTriangulation& Die()
{
    static const VUZ::CTriangulation* die = [] {
        auto* t = new VUZ::CTriangulation(static_cast<Header*>(nullptr));
        sample_die::Build(*t);
        t->Modify.ReComputeAdjacency();
        return t;
    }();
    return *die;
}

void BM_SmoothDie(benchmark::State& state)
{
    const bool onlyOuter = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation t(static_cast<Header*>(nullptr));
        t.Copy(Die());
        state.ResumeTiming();
        if (onlyOuter)
            t.Modify.SmoothUsingOnlyRecursionDepth(3, 2);
        else
            t.Modify.SmoothUsingRecursionDepth(3, 2);
        benchmark::DoNotOptimize(t.get_Pts());
    }
}
BENCHMARK(BM_SmoothDie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
