// The planar collapse pass on ever larger fills: a pass costs about its mesh's size (it used to
// walk every pool before each interior collapse, the square of it). Compare the time per half-edge
// across the sizes, or the fitted complexity.
#include "VUZ/Entities/TriMesh/VUZ_TriMesh.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using VUZ::CParallelLinkListHeader;
using VUZ::CTriMesh;

// A flat side x side grid whose edges are split twice near one end: many short edges, each of them
// a candidate for a flip or a collapse.
std::unique_ptr<CTriMesh> FineFill(int side)
{
    std::vector<float> xyz;
    std::vector<int32_t> tris;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i)
            xyz.insert(xyz.end(), {static_cast<float>(i), static_cast<float>(j), 0.0f});
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
            tris.insert(tris.end(), {a, b, d, a, d, c});
        }
    std::unique_ptr<CTriMesh> m(new CTriMesh(static_cast<CParallelLinkListHeader<CTriMesh>*>(nullptr)));
    m->ScratchPopulate(xyz.data(), side * side, tris.data(), static_cast<int32_t>(tris.size() / 3));
    m->SplitAllEdges(false, 0.125f);
    m->SplitAllEdges(false, 0.25f);
    return m;
}

void BM_EdgeCollapse2DPass(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    int halfEdges = 0;
    int32_t handled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto m = FineFill(side);
        halfEdges = m->GetNumHalfEdges();
        state.ResumeTiming();
        handled = m->EdgeCollapse2D(0.2f, false);
        benchmark::DoNotOptimize(handled);
    }
    state.SetComplexityN(halfEdges);
    state.counters["half-edges"] = halfEdges;
    state.counters["handled"] = handled;
}
BENCHMARK(BM_EdgeCollapse2DPass)->RangeMultiplier(2)->Range(16, 128)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
