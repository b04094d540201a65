// The smoothings on the 199k-triangle sample die, with the guard that holds back a move that would
// fold the mesh: the neighbourhood ones, three passes at depth 2, and the average of triangle
// centres, three passes plain and through the guard (what Smooth All does).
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

// Each iteration smooths a fresh copy of the die; only the smoothing is timed.
template <class Smooth>
void SmoothCopies(benchmark::State& state, Smooth smooth)
{
    for (auto _ : state) {
        state.PauseTiming();
        VUZ::CTriangulation t(static_cast<Header*>(nullptr));
        t.Copy(Die());
        state.ResumeTiming();
        smooth(t.Modify);
        benchmark::DoNotOptimize(t.get_Pts());
    }
}

void BM_SmoothDie(benchmark::State& state)
{
    const bool onlyOuter = state.range(0) != 0;
    SmoothCopies(state, [onlyOuter](const VUZ::CTriangulation_Modify& m) {
        benchmark::DoNotOptimize(onlyOuter ? m.SmoothUsingOnlyRecursionDepth(3, 2) : m.SmoothUsingRecursionDepth(3, 2));
    });
}
BENCHMARK(BM_SmoothDie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SmoothCentresDie(benchmark::State& state)
{
    const bool guarded = state.range(0) != 0;
    SmoothCopies(state, [guarded](const VUZ::CTriangulation_Modify& m) {
        if (guarded)
            benchmark::DoNotOptimize(m.SmoothHoldingFolds(3, false));
        else
            m.Smooth(3, false);
    });
}
BENCHMARK(BM_SmoothCentresDie)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
