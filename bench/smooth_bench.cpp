// The smoothings on the 199k-triangle sample die, with the guard that holds back a move that would
// fold the mesh: the neighbourhood ones, three passes at depth 2, and the average of triangle
// centres, three passes plain and through the guard (what Smooth All does). Then one guarded pass,
// as the scan job asks, on the die as imported at the scan sizes, with the digest of its points.
#include "VUZ/Entities/Triangulation/Modify/Triangulation_Modify.h"
#include "VUZ/Entities/Triangulation/VUZ_Triangulation.h"
#include "bench/die_sizes.h"
#include "examples/sample_die_mesh.h"
#include "testing/mesh_digest.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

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

// One pass through the guard on a fresh copy of the imported die: the median of the rounds, the
// digest of the mesh it left and how many points it held.
void BM_SmoothHoldingOnceScan(benchmark::State& state)
{
    const int levels = static_cast<int>(state.range(0));
    std::vector<double> seconds;
    uint64_t digest = 0;
    int tris = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<VUZ::CTriangulation>(static_cast<Header*>(nullptr));
        t->Copy(bench_die::ImportedDie(levels));
        tris = t->GetNumTris();
        state.ResumeTiming();
        int held = 0;
        seconds.push_back(bench_die::Seconds([&] { held = t->Modify.SmoothHoldingFolds(1, false); }));
        state.PauseTiming();
        digest = vuz_test::TriangulationDigest(*t);
        state.counters["held"] = held;
        state.ResumeTiming();
    }
    bench_die::SGrowth growth;
    growth.Record(state, levels, tris, seconds, {}, digest);
}
BENCHMARK(BM_SmoothHoldingOnceScan)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
