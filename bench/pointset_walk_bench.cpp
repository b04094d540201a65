// A walk over a point set by global index costs O(1) per step: 2M points in 2000 sections.
#include "VUZ/Entities/PointSet/PointSet.h"

#include <benchmark/benchmark.h>

namespace {

// Together 2000 * 1000 = 2,000,000 points, so a global index runs from 0 to 1,999,999 and fits an
// int.
constexpr int kSections = 2000;
constexpr int kPerSection = 1000;

// The caller owns the returned set and deletes it after its timing loop.
VUZ::CPointSet* MakeSet()
{
    // The typed null selects the constructor that takes a list header.
    auto* ps = new VUZ::CPointSet(static_cast<VUZ::CParallelLinkListHeader<VUZ::CPointSet>*>(nullptr));
    ps->CheckSpace(kSections, kPerSection, 0);
    return ps;
}

void BM_WalkUp(benchmark::State& state)
{
    VUZ::CPointSet* ps = MakeSet();
    // Read once before timing, so the loop's cost is the indexed reads and the additions.
    const int n = ps->GetNumPts();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int g = 0; g < n; ++g)
            sum += ps->get_Pts(g).x;
        // Without this use of the sum the compiler could drop the whole walk.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
    delete ps;
}
BENCHMARK(BM_WalkUp)->Unit(benchmark::kMillisecond);

void BM_WalkDown(benchmark::State& state)
{
    VUZ::CPointSet* ps = MakeSet();
    const int n = ps->GetNumPts();
    for (auto _ : state) {
        float sum = 0.0f;
        // The index must stay signed: g >= 0 ends the loop when g reaches -1.
        for (int g = n - 1; g >= 0; --g)
            sum += ps->get_Pts(g).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
    delete ps;
}
BENCHMARK(BM_WalkDown)->Unit(benchmark::kMillisecond);

// The same points through the sections directly, for comparison.
void BM_WalkSections(benchmark::State& state)
{
    VUZ::CPointSet* ps = MakeSet();
    for (auto _ : state) {
        float sum = 0.0f;
        for (int s = 0; s < ps->GetNumSec(); ++s) {
            const VUZ::CPointSet_Section& section = ps->GetSection(s);
            // Fetched once per section; the inner loop then steps a plain pointer with no global
            // index to resolve.
            const VUZ::CPoint3f* p = section.get_Pts();
            for (int i = 0; i < section.GetNumPts(); ++i)
                sum += p[i].x;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * ps->GetNumPts());
    delete ps;
}
BENCHMARK(BM_WalkSections)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
